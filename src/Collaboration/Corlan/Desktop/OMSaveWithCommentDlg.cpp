#include "OMSaveWithCommentDlg.h"

#include "OMSaveCommandWithCommentDlgDelegate.h"
#include "OMSaveWithCommentDlgController.h"
#include "OMStringConversion.h"
#include "OVSaveWithCommentDlgDelegate.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

OMSaveWithCommentDlg::OMSaveWithCommentDlg(
    std::shared_ptr<OMSaveCommandWithCommentDlgDelegate> delegate)
    : mController(new OMSaveWithCommentDlgController(this)), mDelegate(std::move(delegate))
{}

OMSaveWithCommentDlg::~OMSaveWithCommentDlg() = default;

void OMSaveWithCommentDlg::Run()
{
    OVSaveWithCommentDlgDelegate* delegate = GetDelegate();
    if (delegate) {
        mController->GetDefaultButton()->setText(
            StdStringToQString(delegate->GetDefaultButtonTitle()));
        mController->setWindowTitle(StdStringToQString(delegate->GetTitle()));
    }
    mController->RunOn(mDelegate ? mDelegate->GetParentWindow() : nullptr);
}

std::string OMSaveWithCommentDlg::GetComment()
{
    return QStringToStdString(mController->GetCommentField()->toPlainText());
}

void OMSaveWithCommentDlg::SetComment(const std::string& comment)
{
    mController->GetCommentField()->setPlainText(StdStringToQString(comment));
}

std::string OMSaveWithCommentDlg::GetDraftName()
{
    return QStringToStdString(mController->GetDraftNameField()->text());
}

void OMSaveWithCommentDlg::SetDraftName(const std::string& draftName)
{
    mController->GetDraftNameField()->setText(StdStringToQString(draftName));
}

OVSaveWithCommentDlgDelegate* OMSaveWithCommentDlg::GetDelegate()
{
    return mDelegate ? mDelegate->GetDelegate() : nullptr;
}

std::string OMSaveWithCommentDlg::GetTitle()
{
    return QStringToStdString(mController->windowTitle());
}
