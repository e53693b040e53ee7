/*
 * Asks the server to mark a project as deleted and acts on the answer. Only a body of exactly
 * "yes" leads to the removal of the local copy and then to the new project list. That order
 * matters, because the copy is found through the manager's entry for the project.
 */
#include "OVCorlanDeleteCommand.h"

#include "OVCorlanMgr.h"
#include "OVCorlanProject.h"
#include "OVCorlanStatus.h"
#include "OVDirectory.h"

OVCorlanDeleteCommand::OVCorlanDeleteCommand(const std::string& fileName)
    : OVCorlanSendCommand(CorlanStatusText(kCorlanDeletingProject)), mFileName(fileName)
{}

OVCorlanData OVCorlanDeleteCommand::CreateRequest()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    OVCorlanData request(manager.GetUserName(), manager.GetPassword(),
                         "mark document as deleted request", std::string());
    request.AddHeader("Filename", mFileName);
    return request;
}

void OVCorlanDeleteCommand::HandleResponse()
{
    if (mResponse.GetBody() != "yes") {
        mCompleteText = CorlanStatusText(kCorlanErrorDeletingProject);
        return;
    }
    DeleteLocalCopy();
    OVCorlanMgr::Get().SetProjectList(mResponse.GetHeader("ProjectList"));
}

void OVCorlanDeleteCommand::DeleteLocalCopy()
{
    if (mResponse.GetAction() != "mark document as deleted response")
        return;
    // Set before the file is looked for and replaced only when its deletion fails, so a project
    // without a local copy also ends as deleted.
    mCompleteText = CorlanStatusText(kCorlanProjectDeleted);
    // Only a listed project's copy, which lies in the Corlan folder.
    const OVFileSpec local = OVCorlanMgr::Get().FindProject(mFileName).GetFileSpec();
    if (local.GetPath().empty() || !local.Exists())
        return;
    if (!OVDirectory(local.GetDirectory()).DeleteFile(local.GetName()))
        mCompleteText = CorlanStatusText(kCorlanCouldNotDeleteLocalFile);
}
