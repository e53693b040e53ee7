/*
 * Builds a fixed-size window of two labels whose texts are looked up by string key. A
 * function-local static holds the single instance: Shared fills it, Existing only reads it and
 * Destroy empties it, so a later Shared builds a new window and centres it afresh.
 */
#include "OMOrvaneAboutDialog.h"

#include "OMStringConversion.h"
#include "OMWindowController.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace {

std::unique_ptr<OMOrvaneAboutDialog>& AboutDialogHolder()
{
    static std::unique_ptr<OMOrvaneAboutDialog> sDialog;
    return sDialog;
}

QString AboutText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

} // namespace

OMOrvaneAboutDialog::OMOrvaneAboutDialog() : mWindow(std::make_unique<OMWindowController>())
{
    mWindow->setWindowTitle(AboutText("kMenuAbout"));
    auto* name = new QLabel(AboutText("kAboutProductName"));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // One and a half times the label's default size: 12 points become 18.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.5);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignHCenter);
    mVersionField = new QLabel(AboutText("kAboutVersion"));
    mVersionField->setObjectName(QStringLiteral("versionField"));
    mVersionField->setAlignment(Qt::AlignHCenter);
    mVersionField->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Installed on the window, the layout makes both labels its children. The window deletes them,
    // so mVersionField is valid only as long as mWindow.
    auto* layout = new QVBoxLayout(mWindow.get());
    layout->setContentsMargins(40, 24, 40, 24);
    layout->addWidget(name);
    layout->addWidget(mVersionField);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Defaulted here because unique_ptr needs the complete OMWindowController to delete it, and the
// header only declares that class.
OMOrvaneAboutDialog::~OMOrvaneAboutDialog() = default;

OMOrvaneAboutDialog& OMOrvaneAboutDialog::Shared()
{
    std::unique_ptr<OMOrvaneAboutDialog>& holder = AboutDialogHolder();
    if (!holder)
        holder.reset(new OMOrvaneAboutDialog());
    return *holder;
}

OMOrvaneAboutDialog* OMOrvaneAboutDialog::Existing()
{
    return AboutDialogHolder().get();
}

void OMOrvaneAboutDialog::Destroy()
{
    AboutDialogHolder().reset();
}

void OMOrvaneAboutDialog::ShowWindow()
{
    mWindow->ShowWindow();
    if (!mCentred) {
        // Once shown, when its size and the frame around it are known.
        mWindow->CentreOnScreen();
        mCentred = true;
    }
}
