/*
 * Builds the warning and runs Setup within the constructor, so DoModal only centres the window,
 * runs it and maps the answer. The check box writes mDontShowAgain on each toggle, so a tick
 * counts even when the window is closed without OK.
 */
#include "OMDeprecatedFileWarningDialog.h"

#include "OMStringConversion.h"
#include "OMWindowController.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OMDeprecatedFileWarningDialog::OMDeprecatedFileWarningDialog(const std::string& message,
                                                             const std::string& title)
    : OVDeprecatedFileWarningDlgImp(message, title),
      mDialog(std::make_unique<OMWindowController>()), mMessageLabel(new QLabel),
      mDontShowAgainBox(new QCheckBox(QStringLiteral("Don't show again")))
{
    mMessageLabel->setTextFormat(Qt::PlainText);
    mMessageLabel->setWordWrap(true);
    QObject::connect(mDontShowAgainBox, &QCheckBox::toggled,
                     [this](bool checked) { mDontShowAgain = checked; });

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    // There is no reject button, so only accepted is connected; any exec code other than Accepted
    // becomes kOther in DoModal.
    QObject::connect(buttons, &QDialogButtonBox::accepted, mDialog.get(), &QDialog::accept);

    auto* layout = new QVBoxLayout(mDialog.get());
    layout->addWidget(mMessageLabel);
    layout->addWidget(mDontShowAgainBox);
    layout->addWidget(buttons);
    // Comes last because the setters need the dialog and the label. From the base constructor,
    // virtual calls would not reach the overrides of this class.
    Setup();
}

OMDeprecatedFileWarningDialog::~OMDeprecatedFileWarningDialog() = default;

int OMDeprecatedFileWarningDialog::DoModal()
{
    mDialog->CentreOnScreen();
    mDialog->setWindowModality(Qt::ApplicationModal);
    return mDialog->exec() == QDialog::Accepted ? kOK : kOther;
}

void OMDeprecatedFileWarningDialog::SetTitle(const std::string& title)
{
    mDialog->setWindowTitle(StdStringToQString(title));
}

void OMDeprecatedFileWarningDialog::SetMessage(const std::string& message)
{
    mMessageLabel->setText(StdStringToQString(message));
}
