/*
 * Holds the online client's session in memory and turns calls on it into server commands, lists
 * and notifications. The project list is rebuilt whole, either from the local folder or from the
 * server's text, and both routes end by posting the same update. Lookups by local file name then
 * serve opening a project and asking for its versions. A request's failure is kept here as text
 * that can name the server.
 */
#include "OVCorlanMgr.h"

#include "OVCorlanData.h"
#include "OVCorlanDeleteCommand.h"
#include "OVCorlanSignInDialogFactory.h"
#include "OVCorlanSocket.h"
#include "OVCorlanSocketFactory.h"
#include "OVCorlanStatus.h"
#include "OVCorlanText.h"
#include "OVCorlanUpdateVersionListCommand.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDocument.h"
#include "OVDocumentInfo.h"
#include "OVNotificationCenter.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "OVWaitForSignal.h"
#include "OVXMLStringKey.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// LoadLocalProjects compares the last 4 characters with this, so its length and that 4 must change
// together.
constexpr const char* kLocalExtension = ".ovx";

void PostCorlanNotification(OVCorlanStatus name)
{
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        center->Post(CorlanStatusText(name));
}

} // namespace

OVCorlanMgr::OVCorlanMgr()
{
    // A variable set to an empty string counts as unset, so the default stays.
    if (const char* host = std::getenv(kHostVariable); host && *host)
        mHost = host;
    if (const char* port = std::getenv(kPortVariable); port && *port)
        mPort = port;
}

OVCorlanMgr::~OVCorlanMgr() = default;

OVCorlanMgr& OVCorlanMgr::Get()
{
    if (!Instance())
        SetInstance(new OVCorlanMgr);
    return *Instance();
}

// Changes only the first match and then posts; a name that is not listed changes nothing and posts
// nothing.
void OVCorlanMgr::UpdateProject(const std::string& fileName, const std::string& saveDate,
                                const std::string& draftName)
{
    for (OVCorlanProject& project : mProjects)
        if (project.GetFileName() == fileName) {
            project.SetSaveDate(saveDate);
            project.SetDraftName(draftName);
            PostProjectListUpdated();
            return;
        }
}

void OVCorlanMgr::DeleteProject(const std::string& fileName)
{
    // The command belongs to itself once sent.
    (new OVCorlanDeleteCommand(fileName))->Execute();
}

void OVCorlanMgr::LoadLocalProjects()
{
    mProjects.clear();
    std::vector<std::string> names;
    if (OVDirectoryFactory* factory = OVDirectoryFactory::Instance()) {
        const std::string folder = factory->GetCorlanDirectory().GetPath();
        // The error_code forms report through this variable rather than throw, so a folder that is
        // missing or becomes unreadable ends the loop with the names found so far.
        std::error_code error;
        if (!folder.empty())
            for (std::filesystem::directory_iterator entry(folder, error), end;
                 !error && entry != end; entry.increment(error)) {
                const std::string name = entry->path().filename().string();
                // The size test keeps the compare offset in range and leaves out a file called
                // just ".ovx"; "a.ovx" has 5 characters and passes.
                if (name.size() > 4 && name.compare(name.size() - 4, 4, kLocalExtension) == 0)
                    names.push_back(name);
            }
    }
    // Directory iteration has no set order, so sorting gives the list a stable one.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        OVCorlanProject project(name);
        project.SetDraftName(OVDocumentInfo(name).GetDraftName());
        mProjects.push_back(project);
    }
    PostProjectListUpdated();
}

void OVCorlanMgr::SetProjectList(const std::string& projectList)
{
    mProjects.clear();
    std::size_t start = 0;
    while (start < projectList.size()) {
        // Each CR or LF ends a piece, and empty pieces are skipped: in "A\r\nB" the first piece
        // runs from 0 to 1, the second is empty at 2 and the third starts at 3.
        const std::size_t end = projectList.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string::npos ? projectList.size() : end;
        if (stop > start) {
            // A record without a plain file name names no local copy.
            const std::string record = projectList.substr(start, stop - start);
            if (OVCorlanProject::IsPlainFileName(OVCorlanProject::RecordFileName(record, '\t')))
                mProjects.emplace_back(record, '\t');
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    PostProjectListUpdated();
}

void OVCorlanMgr::UpdateVersionList(const std::string& fileName)
{
    // The request gets a pointer to the member rather than a copy, so the answer can land in the
    // list that GetVersionList reads.
    RequestVersionList(FindProject(fileName).GetFileID(), &mVersionList);
}

void OVCorlanMgr::OpenProject(const std::string& fileName)
{
    FindProject(fileName).Open();
}

void OVCorlanMgr::ShowSignInDialog()
{
    if (OVCorlanSignInDialogFactory* factory = OVCorlanSignInDialogFactory::Instance())
        factory->ShowSignInDialog();
}

bool OVCorlanMgr::FileIDExists(const std::string& fileID)
{
    OVCorlanSocketFactory* factory = OVCorlanSocketFactory::Instance();
    if (!factory)
        return false;
    OVCorlanData request(mUserName, mPassword, "file id exists request", std::string());
    request.AddHeader("FileID", fileID);
    // Shared with the worker, which may be the last to hold it.
    auto answer = std::make_shared<OVWaitForSignal<bool>>(false);
    // A null socket, a failed exchange, another action or a body other than "yes" signals false,
    // so false does not prove that the id is absent.
    factory->Send(mHost, mPort, request, [answer](OVCorlanSocket* socket) {
        answer->Signal(socket && socket->GetStatus() == OVCorlanSocket::kConnected &&
                       socket->GetFailure() == OVCorlanFailure::kNone &&
                       socket->GetResponse().GetAction() == "file id exists response" &&
                       socket->GetResponse().GetBody() == "yes");
    });
    return answer->Wait();
}

// Changes the state only; unlike SignOut it posts no notification.
void OVCorlanMgr::SetCredentials(const std::string& userName, const std::string& password)
{
    mUserName = userName;
    mPassword = password;
    mOfferSignIn = true;
}

void OVCorlanMgr::SignOut()
{
    // Cleared before the post, so an observer that asks IsSignedIn during the notification sees
    // the signed-out state.
    mUserName.clear();
    mPassword.clear();
    mOfferSignIn = false;
    PostCorlanNotification(kCorlanSignedOutNotification);
}

void OVCorlanMgr::SignOutIfSignedIn()
{
    if (IsSignedIn())
        SignOut();
}

// Returns a copy, so changes made to it do not reach mProjects; UpdateProject edits the list
// itself.
OVCorlanProject OVCorlanMgr::FindProject(const std::string& fileName) const
{
    for (const OVCorlanProject& project : mProjects)
        if (project.GetFileName() == fileName)
            return project;
    return OVCorlanProject();
}

bool OVCorlanMgr::HasProject(const std::string& fileName) const
{
    return std::any_of(mProjects.begin(), mProjects.end(), [&](const OVCorlanProject& project) {
        return project.GetFileName() == fileName;
    });
}

// With no match the out parameter is left untouched, so a caller should go by the return value or
// start with null.
bool OVCorlanMgr::FindOpenDocument(const std::string& fileName, OVDocument** found)
{
    // A copy: a document may close while we look.
    const std::vector<OVDocument*> documents = OVDocument::GetOpenDocuments();
    for (OVDocument* document : documents)
        if (document && document->IsCorlanDocument() && document->GetFileName() == fileName) {
            if (found)
                *found = document;
            return true;
        }
    return false;
}

void OVCorlanMgr::RetitleDocument(OVDocument& document, const std::string& draftName)
{
    const std::string name = document.GetFileName();
    // Built from the file name, not the present title, so repeated calls do not stack drafts:
    // "Pilot.ovx" with "Blue" gives "Pilot.ovx (Blue)", and an empty draft gives the bare name.
    document.SetTitle(draftName.empty() ? name : name + " (" + draftName + ")");
}

void OVCorlanMgr::ShowConnectionLost()
{
    OVDialogFactory::ShowMessageBox(
        OVString(OVXMLStringKey("kCorlanConnectionLost")).mString,
        OVString(OVXMLStringKey("kCorlanConnectionLostSignedOut")).mString,
        OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
}

void OVCorlanMgr::SetConnectionFailure(OVCorlanFailure failure, long long seconds)
{
    // The words are built now, and kNone stores an empty string, which clears the cause of an
    // earlier request.
    mConnectionCause = DescribeFailure(failure, seconds);
}

std::string OVCorlanMgr::DescribeFailure(OVCorlanFailure failure, long long seconds) const
{
    const std::string server = mHost + ":" + mPort;
    // With no default label a compiler can warn when a new failure has no case; the return after
    // the switch covers values outside the enumeration.
    switch (failure) {
    case OVCorlanFailure::kNone:
        return std::string();
    case OVCorlanFailure::kUnreachable:
        return ReplaceAll(CorlanText("kCorlanCauseUnreachable"), "%s", server);
    case OVCorlanFailure::kRefused:
        return ReplaceAll(CorlanText("kCorlanCauseRefused"), "%s", server);
    case OVCorlanFailure::kUntrusted:
        return ReplaceAll(CorlanText("kCorlanCauseUntrusted"), "%s", server);
    case OVCorlanFailure::kNotSecure:
        return ReplaceAll(CorlanText("kCorlanCauseNotSecure"), "%s", server);
    case OVCorlanFailure::kNoAnswer:
        return ReplaceAll(ReplaceAll(CorlanText("kCorlanCauseNoAnswer"), "%s", server), "%d",
                          std::to_string(seconds));
    case OVCorlanFailure::kIncomplete:
        return ReplaceAll(CorlanText("kCorlanCauseIncomplete"), "%s", server);
    case OVCorlanFailure::kTooLarge:
        return ReplaceAll(CorlanText("kCorlanCauseTooLarge"), "%s", server);
    case OVCorlanFailure::kCancelled:
        return CorlanText("kCorlanCauseCancelled");
    }
    return std::string();
}

void OVCorlanMgr::PostProjectListUpdated()
{
    PostCorlanNotification(kCorlanProjectListUpdated);
}
