/*
 * Shows the comment sheet and ends its own life when the sheet closes. The constructor builds the
 * widgets, Run fits them to the delegate, shows the window and returns at once, and the rest
 * happens in the button handlers. The default button runs OnOK before closing, while Cancel and
 * Escape only close. All of these end in CloseSheet, which deletes the object, so a caller must
 * not use its pointer after that.
 */
#include "OMSaveWithCommentDlg.h"

#include "OMSaveCommandWithCommentDlgDelegate.h"
#include "OMStringConversion.h"
#include "OVCorlanText.h"
#include "OVSaveWithCommentDlgDelegate.h"

#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

QString SheetText(const char* key)
{
    return StdStringToQString(CorlanText(key));
}

} // namespace

OMSaveWithCommentDlg::OMSaveWithCommentDlg(
    std::shared_ptr<OMSaveCommandWithCommentDlgDelegate> delegate)
    : mDelegate(std::move(delegate)), mWindow(std::make_unique<QDialog>())
{
    QDialog& window = *mWindow;
    window.setObjectName(kObjectName);
    window.setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    mCommentField = new QPlainTextEdit(&window);
    mCommentField->setObjectName("commentField");
    // Otherwise Tab would type a tab into the comment and the keyboard could not move on to the
    // draft name.
    mCommentField->setTabChangesFocus(true);
    mDraftNameField = new QLineEdit(&window);
    mDraftNameField->setObjectName("draftNameField");
    auto* commentLabel = new QLabel(SheetText("kCorlanCommentLabel"), &window);
    commentLabel->setObjectName("commentLabel");
    commentLabel->setBuddy(mCommentField);
    auto* draftNameLabel = new QLabel(SheetText("kCorlanDraftNameLabel"), &window);
    draftNameLabel->setObjectName("draftNameLabel");
    draftNameLabel->setBuddy(mDraftNameField);
    // Has no text yet: Run sets it from the delegate, since it depends on the action.
    mDefaultButton = new QPushButton(&window);
    mDefaultButton->setObjectName("defaultButton");
    mDefaultButton->setDefault(true);
    mCancelButton = new QPushButton(SheetText("kCorlanCancelButton"), &window);
    mCancelButton->setObjectName("cancelButton");
    mCancelButton->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(commentLabel, mCommentField);
    fields->addRow(draftNameLabel, mDraftNameField);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mDefaultButton);
    auto* layout = new QVBoxLayout(&window);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    mCommentField->setMinimumSize(320, 90);

    // OnOK must come first, while the fields still exist. CloseSheet deletes this object, so
    // nothing may follow it in the handler.
    QObject::connect(mDefaultButton, &QPushButton::clicked, &window, [this] {
        OnOK();
        CloseSheet();
    });
    QObject::connect(mCancelButton, &QPushButton::clicked, &window, [this] { CloseSheet(); });
    // Escape and the window's close button are Cancel.
    QObject::connect(&window, &QDialog::rejected, &window, [this] { CloseSheet(); });
}

OMSaveWithCommentDlg::~OMSaveWithCommentDlg() = default;

void OMSaveWithCommentDlg::Run()
{
    OVSaveWithCommentDlgDelegate* delegate = GetDelegate();
    QDialog& window = *mWindow;
    // Giving a widget a parent normally makes it a plain child. Passing the window flags along
    // keeps the dialog a window of its own, as a sheet on the parent.
    if (QWidget* parent = mDelegate ? mDelegate->GetParentWindow() : nullptr)
        window.setParent(parent, window.windowFlags() | Qt::Sheet);
    // Without a delegate the sheet still opens, with no title and no text on its default button.
    if (delegate) {
        mDefaultButton->setText(StdStringToQString(delegate->GetDefaultButtonTitle()));
        window.setWindowTitle(StdStringToQString(delegate->GetTitle()));
    }
    // Modality has to be set before the window is shown, because a change on a visible window has
    // no effect until it is hidden and shown again.
    window.setWindowModality(Qt::WindowModal);
    window.show();
    mCommentField->setFocus();
}

std::string OMSaveWithCommentDlg::GetComment() const
{
    return QStringToStdString(mCommentField->toPlainText());
}

void OMSaveWithCommentDlg::SetComment(const std::string& comment)
{
    mCommentField->setPlainText(StdStringToQString(comment));
}

std::string OMSaveWithCommentDlg::GetDraftName() const
{
    return QStringToStdString(mDraftNameField->text());
}

void OMSaveWithCommentDlg::SetDraftName(const std::string& draftName)
{
    mDraftNameField->setText(StdStringToQString(draftName));
}

OVSaveWithCommentDlgDelegate* OMSaveWithCommentDlg::GetDelegate() const
{
    // Null when there is no desktop delegate, or when that one holds no action delegate.
    return mDelegate ? mDelegate->GetDelegate() : nullptr;
}

std::string OMSaveWithCommentDlg::GetTitle() const
{
    return QStringToStdString(mWindow->windowTitle());
}

// Takes the sheet down in a fixed order: signals off, window hidden, window handed to the event
// loop, object deleted. Its handlers capture this object, so they must be disconnected before it
// goes.
void OMSaveWithCommentDlg::CloseSheet()
{
    // Once only: hiding a dialog also reports it rejected.
    QObject::disconnect(mWindow.get(), nullptr, nullptr, nullptr);
    mWindow->hide();
    // The window goes after the click that closed it has been handled.
    mWindow.release()->deleteLater();
    // The sheet must therefore be created with new. Releasing mWindow beforehand keeps the
    // destructor from deleting the window, and the clicked button in it, in the middle of the
    // click.
    delete this;
}
