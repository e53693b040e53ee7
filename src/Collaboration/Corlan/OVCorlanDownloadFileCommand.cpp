/*
 * Downloads one project file by its ID and hands the body to the caller, with a progress window
 * shown where the platform has one. HandleResponse first makes sure the body opens as a document,
 * then lets the caller's function store it, and only then records file ID, version and draft name.
 * Without a connection the failure function is called instead.
 */
#include "OVCorlanDownloadFileCommand.h"

#include "OVCommonDialogFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanStatus.h"
#include "OVCorlanText.h"
#include "OVDocumentInfo.h"
#include "OVIndeterminateProgressDlg.h"
#include "OVString.h"
#include "OVXMLDocument.h"
#include "OVXMLDocumentFactory.h"
#include "OVXMLStringKey.h"

#include <charconv>
#include <utility>

namespace {

// A body the program could open as one of its documents.
bool IsDocumentBody(const std::string& body)
{
    // The body is parsed only as a test and the resulting document is thrown away. Without a
    // factory nothing can be tested, so every body is refused.
    OVXMLDocumentFactory* factory = OVXMLDocumentFactory::Instance();
    return factory && !body.empty() && factory->OpenString(body) != nullptr;
}

} // namespace

OVCorlanDownloadFileCommand::OVCorlanDownloadFileCommand(const std::string& fileID,
                                                         const std::string& fileName,
                                                         Downloaded downloaded, Failed failed)
    : OVCorlanSendCommand(CorlanStatusText(kCorlanDownloadingProject)), mFileID(fileID),
      mFileName(fileName), mDownloaded(std::move(downloaded)), mFailed(std::move(failed))
{}

OVCorlanDownloadFileCommand::~OVCorlanDownloadFileCommand() = default;

void OVCorlanDownloadFileCommand::Execute()
{
    // The progress window is optional: without a dialog factory or a dialog the download runs all
    // the same.
    if (OVCommonDialogFactory* dialogs = OVCommonDialogFactory::Instance()) {
        mProgress = dialogs->CreateModelessProgressDialog(
            std::string(), CorlanText("kCorlanDownloading") + mFileName, false);
        if (mProgress)
            mProgress->Show();
    }
    OVCorlanSendCommand::Execute();
}

OVCorlanData OVCorlanDownloadFileCommand::CreateRequest()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    OVCorlanData request(manager.GetUserName(), manager.GetPassword(), "open file request",
                         std::string());
    request.AddHeader("FileID", mFileID);
    // The answer's body is the script.
    request.SetAnswerLimit(OVXMLDocumentFactory::kLargestDocumentSize);
    return request;
}

void OVCorlanDownloadFileCommand::HandleResponse()
{
    if (mResponse.GetAction() != "open file response")
        return;
    const std::string body = mResponse.GetBody();
    // A copy claiming a version it does not hold, or a copy replaced by
    // something no window can open, would lose the writer's work.
    if (!IsDocumentBody(body) || !mDownloaded ||
        !mDownloaded(body, mResponse.GetHeader("Filename"))) {
        mCompleteText = CorlanStatusText(kCorlanErrorDownloadingProject);
        return;
    }
    OVDocumentInfo info(mFileName);
    info.SetFileID(mFileID);
    info.SetVersion(CorlanVersionNumber(mResponse.GetHeader("FileVersion")));
    // The copy has just been replaced by the server's text, so it holds no changes of its own.
    info.SetModified(false);
    info.SetDraftName(mResponse.GetHeader("DraftName"));
    mCompleteText = CorlanStatusText(kCorlanProjectDownloaded);
}

void OVCorlanDownloadFileCommand::OnCannotConnect()
{
    // Called only for a missing connection; a refused or unreadable answer shows in the completion
    // text alone. The base class still handles the failure afterwards.
    if (mFailed)
        mFailed();
    OVCorlanSendCommand::OnCannotConnect();
}

// Starts the download and keeps no pointer to the command, so the caller learns the outcome
// through the two functions and the command's notifications.
void DownloadFile(const std::string& fileID, const std::string& fileName,
                  OVCorlanDownloadFileCommand::Downloaded downloaded,
                  OVCorlanDownloadFileCommand::Failed failed)
{
    (new OVCorlanDownloadFileCommand(fileID, fileName, std::move(downloaded), std::move(failed)))
        ->Execute();
}
