/*
 * Builds the whole dialog in the constructor; the setters write into the widgets made there, so
 * they can run only afterwards. The check boxes store their state as they are toggled, so it does
 * not depend on which button ends the dialog. DoModal runs Setup first, then blocks in exec and
 * maps its code to kSave or kDontSave.
 */
#include "OMAskBeforeAutosaveDialog.h"

#include "OMStringConversion.h"
#include "OMWindowController.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The code that QDialog::exec answers when the dialog was accepted.
constexpr int kSaveButtonCode = QDialog::Accepted;

} // namespace

OMAskBeforeAutosaveDialog::OMAskBeforeAutosaveDialog(const std::string& windowTitle,
                                                     const std::string& message,
                                                     const std::string& saveButtonTitle)
    : OVAskBeforeAutosaveDlgImp(windowTitle, message, saveButtonTitle),
      mDialog(std::make_unique<OMWindowController>())
{
    mMessageLabel = new QLabel;
    // Without this Qt guesses the format and could render a message that looks like markup instead
    // of showing it as written.
    mMessageLabel->setTextFormat(Qt::PlainText);
    mMessageLabel->setWordWrap(true);

    mDontAskAgainBox = new QCheckBox(QStringLiteral("Don't ask again"));
    auto* turnOffBox = new QCheckBox(QStringLiteral("Turn off autosave"));
    QObject::connect(mDontAskAgainBox, &QCheckBox::toggled,
                     [this](bool checked) { mDontAskAgain = checked; });
    // Once autosave is off there is nothing left to ask about.
    QObject::connect(turnOffBox, &QCheckBox::toggled, [this](bool checked) {
        mTurnOffAutosave = checked;
        // Disabling does not untick the box: if it was ticked before, both flags stay true.
        mDontAskAgainBox->setEnabled(!checked);
    });

    auto* buttons = new QDialogButtonBox;
    mSaveButton = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Don't Save"), QDialogButtonBox::RejectRole);
    mSaveButton->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, mDialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, mDialog.get(), &QDialog::reject);

    // Widgets added to this layout become children of the dialog, which deletes them, so the raw
    // member pointers last as long as mDialog.
    auto* layout = new QVBoxLayout(mDialog.get());
    layout->addWidget(mMessageLabel);
    layout->addWidget(mDontAskAgainBox);
    layout->addWidget(turnOffBox);
    layout->addWidget(buttons);
}

OMAskBeforeAutosaveDialog::~OMAskBeforeAutosaveDialog() = default;

int OMAskBeforeAutosaveDialog::DoModal()
{
    Setup();
    mDialog->CentreOnScreen();
    mDialog->setWindowModality(Qt::ApplicationModal);
    return mDialog->exec() == kSaveButtonCode ? kSave : kDontSave;
}

void OMAskBeforeAutosaveDialog::SetWindowTitle(const std::string& title)
{
    mDialog->setWindowTitle(StdStringToQString(title));
}

void OMAskBeforeAutosaveDialog::SetMessage(const std::string& message)
{
    mMessageLabel->setText(StdStringToQString(message));
}

void OMAskBeforeAutosaveDialog::SetSaveButtonTitle(const std::string& title)
{
    // The text is set as given, so an empty title here would blank the button.
    mSaveButton->setText(StdStringToQString(title));
}
