/*
 * Asks the server to make a chosen version current and, once accepted, refreshes the version list,
 * the project list and the local copy. An answer with a different action changes nothing and
 * leaves the base class's connection error as the final text. The command has to live on the heap,
 * as Start makes it, because it deletes itself on completion.
 */
#include "OVCorlanSetAsCurrentCommand.h"

#include "OVCorlanMgr.h"
#include "OVCorlanStatus.h"

OVCorlanSetAsCurrentCommand::OVCorlanSetAsCurrentCommand(const std::string& fileName,
                                                         const OVCorlanVersion& version,
                                                         const std::string& draftName,
                                                         const std::string& comment)
    : OVCorlanSendCommand(CorlanStatusText(kCorlanSettingCurrentDraft)), mVersion(version),
      mFileName(fileName), mDraftName(draftName), mComment(comment)
{}

void OVCorlanSetAsCurrentCommand::Start(const std::string& fileName, const OVCorlanVersion& version,
                                        const std::string& draftName, const std::string& comment)
{
    (new OVCorlanSetAsCurrentCommand(fileName, version, draftName, comment))->Execute();
}

OVCorlanData OVCorlanSetAsCurrentCommand::CreateRequest()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    OVCorlanData request(manager.GetUserName(), manager.GetPassword(),
                         "set version as current request", std::string());
    request.AddHeader("Filename", mFileName);
    request.AddHeader("FileVersion", mVersion.mVersion);
    request.AddHeader("VersionComment", mComment);
    request.AddHeader("DraftName", mDraftName);
    return request;
}

void OVCorlanSetAsCurrentCommand::HandleResponse()
{
    if (mResponse.GetAction() != "set version as current response")
        return;
    const std::string body = mResponse.GetBody();
    // An empty body counts as a refusal just as "no" does; any other body is taken as acceptance.
    if (body.empty() || body == "no") {
        mCompleteText = CorlanStatusText(kCorlanErrorSettingCurrentDraft);
        return;
    }
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    manager.UpdateVersionList(mFileName);
    // The new project list goes in before RefreshLocalCopy, so that FindProject there works with
    // the state after the change and not with the one before it.
    manager.SetProjectList(mResponse.GetHeader("ProjectList"));
    mCompleteText = CorlanStatusText(kCorlanCurrentDraftSet);
    RefreshLocalCopy();
}

void OVCorlanSetAsCurrentCommand::RefreshLocalCopy()
{
    OVCorlanMgr::Get().FindProject(mFileName).Download();
}
