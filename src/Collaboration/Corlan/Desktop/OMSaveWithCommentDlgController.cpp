/*
 * Builds the comment sheet as a dialog that owns its sheet object and deletes itself once closed.
 * RunOn opens it and returns, and a button or Escape later leads to CloseSheet. That method can be
 * reached more than once, so mClosing lets only the first call act.
 */
#include "OMSaveWithCommentDlgController.h"

#include "OMSaveWithCommentDlg.h"
#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString SheetText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

} // namespace

// Takes ownership of the dialog, which is freed together with this window.
OMSaveWithCommentDlgController::OMSaveWithCommentDlgController(OMSaveWithCommentDlg* dialog)
    : mDialog(dialog)
{
    setObjectName(kObjectName);
    mCommentLabel = new QLabel(SheetText("kCorlanCommentLabel"), this);
    mCommentLabel->setObjectName("commentLabel");
    mCommentField = new QPlainTextEdit(this);
    mCommentField->setObjectName("commentField");
    mCommentField->setTabChangesFocus(true);
    mCommentLabel->setBuddy(mCommentField);
    mDraftNameLabel = new QLabel(SheetText("kCorlanDraftNameLabel"), this);
    mDraftNameLabel->setObjectName("draftNameLabel");
    mDraftNameField = new QLineEdit(this);
    mDraftNameField->setObjectName("draftNameField");
    mDraftNameLabel->setBuddy(mDraftNameField);
    mCancelButton = new QPushButton(SheetText("kCorlanCancelButton"), this);
    mCancelButton->setObjectName("cancelButton");
    mCancelButton->setAutoDefault(false);
    // Created without a text, which can be set through GetDefaultButton.
    mDefaultButton = new QPushButton(this);
    mDefaultButton->setObjectName("defaultButton");
    mDefaultButton->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mDefaultButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mCommentLabel);
    layout->addWidget(mCommentField, 1);
    layout->addWidget(mDraftNameLabel);
    layout->addWidget(mDraftNameField);
    layout->addLayout(buttons);
    resize(420, 260);

    connect(mDefaultButton, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { OnCancel(); });
    // Escape and the window's close box cancel.
    connect(this, &QDialog::rejected, this, [this] { CloseSheet(); });
}

OMSaveWithCommentDlgController::~OMSaveWithCommentDlgController() = default;

void OMSaveWithCommentDlgController::RunOn(QWidget* parent)
{
    // The flags are passed along because setParent would otherwise turn the dialog into a child
    // drawn inside the parent.
    if (parent)
        setParent(parent, windowFlags() | Qt::Dialog);
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    open();
    mCommentField->setFocus();
}

void OMSaveWithCommentDlgController::OnSave()
{
    // A second click that arrives while the window is waiting to be deleted must not run OnOK
    // again.
    if (mClosing)
        return;
    mDialog->OnOK();
    CloseSheet();
}

void OMSaveWithCommentDlgController::OnCancel()
{
    CloseSheet();
}

void OMSaveWithCommentDlgController::CloseSheet()
{
    if (mClosing)
        return;
    // Set before hiding, so that a rejected signal raised on the way finds the sheet already
    // closing and returns.
    mClosing = true;
    hide();
    // Deletion waits for the event loop, since the click being handled comes from a button this
    // window owns. The sheet object goes at the same time.
    deleteLater();
}
