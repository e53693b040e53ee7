/*
 * Asks the server for one stored version of a file and sorts the answer into a document or a
 * failure. CreateRequest names the file and the version, and HandleResponse passes a usable body
 * to the subclass's OnDownloaded, which has to set any completion text itself, since only the
 * failure branch does so here.
 */
#include "OVCorlanDownloadVersionCommand.h"

#include "OVCorlanMgr.h"
#include "OVXMLDocumentFactory.h"

OVCorlanDownloadVersionCommand::OVCorlanDownloadVersionCommand(const std::string& sentText,
                                                               const std::string& fileName,
                                                               const OVCorlanVersion& version)
    : OVCorlanSendCommand(sentText), mFileName(fileName), mVersion(version)
{}

OVCorlanData OVCorlanDownloadVersionCommand::CreateRequest()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    OVCorlanData request(manager.GetUserName(), manager.GetPassword(),
                         "download file at version request", std::string());
    request.AddHeader("Filename", mFileName);
    request.AddHeader("FileVersion", mVersion.mVersion);
    // The answer's body is the script at that version.
    request.SetAnswerLimit(OVXMLDocumentFactory::kLargestDocumentSize);
    return request;
}

void OVCorlanDownloadVersionCommand::HandleResponse()
{
    // An answer to some other action is dropped, leaving mCompleteText as it was.
    if (mResponse.GetAction() != "download file at version response")
        return;
    const std::string& body = mResponse.GetBody();
    if (!body.empty() && body != "no")
        OnDownloaded(body);
    else
        mCompleteText = GetFailureText();
}
