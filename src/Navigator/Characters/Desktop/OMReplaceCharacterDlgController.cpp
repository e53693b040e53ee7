/*
 * Builds the Replace Character window and turns its two inputs into one call on the dialog logic.
 * The constructor creates the widgets, then fills the pop-up with the logic's cast names. OK reads
 * the pop-up and the text field and hands both to Accept, whose answer decides whether the window
 * closes. The logic is held by reference, so it must outlive the window.
 */
#include "OMReplaceCharacterDlgController.h"

#include "OMStringConversion.h"
#include "OVReplaceCharacterDlg.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString DialogText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

} // namespace

OMReplaceCharacterDlgController::OMReplaceCharacterDlgController(OVReplaceCharacterDlg& dialog,
                                                                 QWidget* parent)
    : QDialog(parent), mDialog(dialog)
{
    setObjectName(QStringLiteral("ReplaceCharacterDlg"));
    setWindowTitle(DialogText("kReplaceCharacterTitle"));
    // A panel, as the palette is: the script stays the front document while
    // the window is up, so the Characters tab keeps showing it and its
    // columns can move with the rename.
    setWindowFlags(Qt::Tool);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    mCastListLabel = new QLabel(DialogText("kReplaceCharacterCastListLabel"), this);
    mCastListLabel->setObjectName(QStringLiteral("castListLabel"));
    mCastListPopUpButton = new QComboBox(this);
    mCastListPopUpButton->setObjectName(QStringLiteral("castListPopUpButton"));
    form->addRow(mCastListLabel, mCastListPopUpButton);
    mNewNameTextFieldLabel = new QLabel(DialogText("kReplaceCharacterNewNameLabel"), this);
    mNewNameTextFieldLabel->setObjectName(QStringLiteral("newNameTextFieldLabel"));
    mNewNameTextField = new QLineEdit(this);
    mNewNameTextField->setObjectName(QStringLiteral("newNameTextField"));
    form->addRow(mNewNameTextFieldLabel, mNewNameTextField);
    layout->addLayout(form);
    mWarningLabel = new QLabel(DialogText("kReplaceCharacterWarning"), this);
    mWarningLabel->setObjectName(QStringLiteral("warningLabel"));
    mWarningLabel->setWordWrap(true);
    layout->addWidget(mWarningLabel);

    auto* buttons = new QDialogButtonBox(this);
    mCancelButton =
        buttons->addButton(DialogText("kReplaceCharacterCancel"), QDialogButtonBox::RejectRole);
    mCancelButton->setObjectName(QStringLiteral("cancelButton"));
    mOkButton = buttons->addButton(DialogText("kReplaceCharacterOK"), QDialogButtonBox::AcceptRole);
    mOkButton->setObjectName(QStringLiteral("okButton"));
    mOkButton->setDefault(true);
    layout->addWidget(buttons);
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    // Ends the run without calling Accept; exec then returns 0, where an OK that closes returns 1.
    connect(mCancelButton, &QPushButton::clicked, this, [this] { done(0); });
    // Comes last because it uses both the pop-up and the OK button, which are null until created
    // above.
    FillCastList();
}

void OMReplaceCharacterDlgController::FillCastList()
{
    const std::vector<std::string> names = mDialog.GetCastNames();
    for (const std::string& name : names)
        mCastListPopUpButton->addItem(StdStringToQString(name));
    // An empty pop-up has an empty current text, so OK is disabled rather than letting Ok pass
    // that on as the name to replace.
    if (names.empty())
        mOkButton->setEnabled(false);
    else
        mCastListPopUpButton->setCurrentIndex(0);
}

std::string OMReplaceCharacterDlgController::GetNameToReplace() const
{
    // Read back from the displayed text, not by index, so the name has been through both string
    // conversions.
    return QStringToStdString(mCastListPopUpButton->currentText());
}

std::string OMReplaceCharacterDlgController::GetNewNameFromTextField() const
{
    return QStringToStdString(mNewNameTextField->text());
}

void OMReplaceCharacterDlgController::Ok()
{
    // On an outcome other than kClose the window stays up with both inputs as they were, and OK
    // can be pressed again.
    if (mDialog.Accept(GetNameToReplace(), GetNewNameFromTextField()) ==
        OVReplaceCharacterDlg::Outcome::kClose)
        done(1);
}
