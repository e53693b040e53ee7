/*
 * Paints the button in its colour and keeps at most one colour dialog, opened by a click, whose
 * accepted colour comes back through SetColor.
 */
#include "OMColorWell.h"

#include "OMColorConversion.h"

#include <QColorDialog>

OMColorWell::OMColorWell(QWidget* parent) : QPushButton(parent)
{
    setMinimumWidth(64);
    connect(this, &QPushButton::clicked, this, [this] { OpenColorDialog(); });
    SetColor(OVColor::Black());
}

OMColorWell::~OMColorWell()
{
    // The dialog is a child of the window, not of the button, so it would otherwise stay open
    // after the button is gone.
    CloseColorDialog();
}

void OMColorWell::SetColor(const OVColor& color)
{
    mColor = color;
    setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(color).name()));
}

QColorDialog* OMColorWell::GetColorDialog() const
{
    return mColorDialog;
}

void OMColorWell::OpenColorDialog()
{
    // Closing destroys the dialog and the QPointer then turns null, so a later click builds a new
    // one.
    if (!mColorDialog) {
        mColorDialog = new QColorDialog(window());
        mColorDialog->setAttribute(Qt::WA_DeleteOnClose);
        mColorDialog->setObjectName(QStringLiteral("ColorPanel"));
        connect(mColorDialog, &QColorDialog::colorSelected, this,
                [this](const QColor& color) { SetColor(FromQColor(color)); });
    }
    // Done on each click, so a dialog already open goes back to the button's present colour.
    mColorDialog->setCurrentColor(ToQColor(mColor));
    mColorDialog->show();
}

void OMColorWell::CloseColorDialog()
{
    if (mColorDialog)
        mColorDialog->close();
}
