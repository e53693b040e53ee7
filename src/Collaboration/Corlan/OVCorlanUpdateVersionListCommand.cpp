/*
 * Asks the server for one project's versions with the manager's credentials and parses the answer
 * into the list the caller handed over. RequestVersionList only starts this; the list changes
 * later, in HandleResponse, before the completion text is set.
 */
#include "OVCorlanUpdateVersionListCommand.h"

#include "OVCorlanMgr.h"
#include "OVCorlanStatus.h"
#include "OVCorlanVersionList.h"

OVCorlanUpdateVersionListCommand::OVCorlanUpdateVersionListCommand(const std::string& fileID,
                                                                   OVCorlanVersionList* versionList)
    : OVCorlanSendCommand(CorlanStatusText(kCorlanUpdatingVersionList)), mFileID(fileID),
      mVersionList(versionList)
{}

OVCorlanData OVCorlanUpdateVersionListCommand::CreateRequest()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    OVCorlanData request(manager.GetUserName(), manager.GetPassword(),
                         "update version list request", std::string());
    request.AddHeader("FileID", mFileID);
    request.SetAnswerLimit(OVCorlanData::kVersionListAnswerBytes);
    return request;
}

void OVCorlanUpdateVersionListCommand::HandleResponse()
{
    // Returning here leaves mCompleteText as it was, so the "updated" text is not set for a wrong
    // answer.
    if (mResponse.GetAction() != "update version list response")
        return;
    if (mVersionList)
        mVersionList->Parse(mResponse.GetBody());
    // Set for a body of "no" or "error" as well, which Parse turns into an empty list.
    mCompleteText = CorlanStatusText(kCorlanVersionListUpdated);
}

void RequestVersionList(const std::string& fileID, OVCorlanVersionList* versionList)
{
    (new OVCorlanUpdateVersionListCommand(fileID, versionList))->Execute();
}
