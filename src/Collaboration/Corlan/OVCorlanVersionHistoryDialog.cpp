/*
 * Holds the logic of the version history window, while the platform half draws it. Show names the
 * project and asks for its versions; Notify fills the table when they arrive and refreshes the
 * buttons as requests start and end. Each row action looks its version up through VersionAt and
 * then starts a command or runs a sheet, with mFileName naming the project. The rows shown must
 * therefore match mVersions, and both must belong to mFileName.
 */
#include "OVCorlanVersionHistoryDialog.h"

#include "OVCorlanCompareVersions.h"
#include "OVCorlanMgr.h"
#include "OVCorlanOpenVersionCommand.h"
#include "OVCorlanSaveWithCommentDialogFactory.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanStatus.h"
#include "OVDialogFactory.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVSaveWithCommentDlg.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

namespace {

std::string HistoryText(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

} // namespace

OVCorlanVersionHistoryDialog::OVCorlanVersionHistoryDialog()
{
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        for (OVCorlanStatus name :
             {kCorlanCommandSent, kCorlanCommandComplete, kCorlanSignedOutNotification})
            center->AddObserver(this, CorlanStatusText(name));
}

OVCorlanVersionHistoryDialog::~OVCorlanVersionHistoryDialog()
{
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
        center->RemoveObserver(this, std::string());
}

void OVCorlanVersionHistoryDialog::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == CorlanStatusText(kCorlanCommandComplete) &&
        notification.GetArgument() == CorlanStatusText(kCorlanVersionListUpdated)) {
        // The notification carries only a status text, so the list itself is fetched from the
        // manager.
        SetVersions(OVCorlanMgr::Get().GetVersionList());
    } else if (name == CorlanStatusText(kCorlanSignedOutNotification)) {
        // The title loses the project's name and the rows go, but mFileName keeps its value until
        // the next Show.
        SetTitle(HistoryText("kCorlanVersionHistoryTitle"));
        SetVersions(OVCorlanVersionList());
    }
    // Runs for "Corlan Command Sent" too, since a request that starts or ends changes whether the
    // controls may be used.
    UpdateButtons();
}

void OVCorlanVersionHistoryDialog::Show(const std::string& fileName)
{
    mFileName = fileName;
    SetTitle(fileName + " " + HistoryText("kCorlanVersionHistoryTitle"));
    // Emptied before the request, so that rows of the project shown before cannot be acted on
    // under the new file name while the answer is awaited.
    SetVersions(OVCorlanVersionList());
    OVCorlanMgr::Get().UpdateVersionList(fileName);
}

void OVCorlanVersionHistoryDialog::UpdateButtons()
{
    // While idle, one selected row enables view, make current and edit, two enable only compare,
    // and none or three leave just the table enabled. While a request is under way everything is
    // off.
    const bool idle = !OVCorlanSendCommand::IsBusy();
    const int selected = GetSelectedCount();
    EnableViewReadOnly(idle && selected == 1);
    EnableVersionList(idle);
    EnableMakeCurrent(idle && selected == 1);
    EnableEditComment(idle && selected == 1);
    EnableCompare(idle && selected == 2);
}

// A row is an index into mVersions: with three versions, rows 0 to 2 give one, and -1 or 3 gives
// null. The negative check must come before the cast, which would turn -1 into a huge index. The
// pointer is valid only until mVersions changes.
const OVCorlanVersion* OVCorlanVersionHistoryDialog::VersionAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= mVersions.mVersions.size())
        return nullptr;
    return &mVersions.mVersions[static_cast<std::size_t>(row)];
}

void OVCorlanVersionHistoryDialog::ViewReadOnly(int row)
{
    if (const OVCorlanVersion* version = VersionAt(row))
        OVCorlanOpenVersionCommand::Start(mFileName, *version);
}

void OVCorlanVersionHistoryDialog::EditComment(int row)
{
    const OVCorlanVersion* version = VersionAt(row);
    OVCorlanSaveWithCommentDialogFactory* factory =
        OVCorlanSaveWithCommentDialogFactory::Instance();
    if (!version || !factory)
        return;
    OVSaveWithCommentDlg* sheet = factory->CreateModifyDialog(mFileName, *version);
    if (!sheet)
        return;
    // The sheet starts from the version's present comment and draft name, so the user edits them
    // instead of typing them anew.
    sheet->SetComment(version->mComment);
    sheet->SetDraftName(version->mDraftName);
    sheet->Run();
}

void OVCorlanVersionHistoryDialog::SetVersionAsCurrent(int row)
{
    const OVCorlanVersion* version = VersionAt(row);
    if (!version)
        return;
    // An open document of the project refuses the change before any sheet is made; the message
    // asks the user to close it and try again.
    if (OVCorlanMgr::FindOpenDocument(mFileName)) {
        OVDialogFactory::ShowMessageBox(CannotSetAsCurrentMessage(mFileName, *version),
                                        HistoryText("kCorlanCloseProjectAndTryAgain"),
                                        OVDialogFactory::kOKButtons, kNoteDialogType, nullptr);
        return;
    }
    OVCorlanSaveWithCommentDialogFactory* factory =
        OVCorlanSaveWithCommentDialogFactory::Instance();
    if (!factory)
        return;
    // The sheet may outlive the row: it keeps its own copy.
    const OVCorlanVersion chosen = *version;
    OVSaveWithCommentDlg* sheet = factory->CreateSetAsCurrentDialog(mFileName, chosen);
    if (!sheet)
        return;
    sheet->SetComment(SetAsCurrentComment(chosen));
    sheet->SetDraftName(chosen.mDraftName);
    sheet->Run();
}

void OVCorlanVersionHistoryDialog::CompareVersions(int firstRow, int secondRow)
{
    const OVCorlanVersion* first = VersionAt(firstRow);
    const OVCorlanVersion* second = VersionAt(secondRow);
    // Both rows must exist, or nothing is compared. Their order is passed on unchanged.
    if (first && second)
        OVCorlanCompareVersions::Start(mFileName, *first, *second);
}

std::string OVCorlanVersionHistoryDialog::CannotSetAsCurrentMessage(const std::string& fileName,
                                                                    const OVCorlanVersion& version)
{
    // For version "7" with the draft name "Act two" in the file "Play", the start text is followed
    // by 7 "Act two", the middle text, "Play" in quotes and the end text. Only the spaces after
    // the number and after the draft name are added here; any others must come from the string
    // table.
    std::string message = HistoryText("kCorlanCannotSetVersionStart") + version.mVersion + " ";
    if (!version.mDraftName.empty())
        message += "\"" + version.mDraftName + "\" ";
    return message + HistoryText("kCorlanCannotSetVersionMiddle") + "\"" + fileName + "\"" +
           HistoryText("kCorlanCannotSetVersionEnd");
}

std::string OVCorlanVersionHistoryDialog::SetAsCurrentComment(const OVCorlanVersion& version)
{
    // Version "7" with the comment "Shorter" gives the table's text followed by "7. Shorter";
    // without a comment it ends at "7.".
    std::string comment = HistoryText("kCorlanSetAsCurrentComment") + version.mVersion + ".";
    if (!version.mComment.empty())
        comment += " " + version.mComment;
    return comment;
}
