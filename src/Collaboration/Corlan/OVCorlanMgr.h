#pragma once

#include "OVAbstractSingleton.h"
#include "OVCorlanProject.h"
#include "OVCorlanVersionList.h"

#include <string>
#include <vector>

class OVDocument;
enum class OVCorlanFailure;

// The online project client's state for one run of the program: the server's
// address, the signed-in user, the user's projects and the version list of
// the project whose history is shown. Main thread only; it stores no
// preferences.
class OVCorlanMgr : public OVAbstractSingleton<OVCorlanMgr>
{
public:
    static constexpr const char* kDefaultHost = "localhost";
    static constexpr const char* kDefaultPort = "59781";
    // Replace the host and the port when set.
    static constexpr const char* kHostVariable = "ORVANE_CORLAN_HOST";
    static constexpr const char* kPortVariable = "ORVANE_CORLAN_PORT";

    OVCorlanMgr();
    ~OVCorlanMgr() override;

    // The installed manager, made on first use.
    static OVCorlanMgr& Get();

    // Sets the save date (a server date) and the draft name of the project
    // whose local file has the name, and tells the project list.
    virtual void UpdateProject(const std::string& fileName, const std::string& saveDate,
                               const std::string& draftName);
    // Sends the delete request for the project of the file name.
    virtual void DeleteProject(const std::string& fileName);
    // The ".ovx" files of the Corlan folder, by name.
    virtual void LoadLocalProjects();
    // The server's project list: records split at runs of CR and LF.
    virtual void SetProjectList(const std::string& projectList);
    // Asks the server for the versions of the project whose local file has
    // the name; "Version list updated" tells when the list holds them.
    virtual void UpdateVersionList(const std::string& fileName);
    // Opens the listed project of the file name (downloading a newer server
    // version when signed in).
    virtual void OpenProject(const std::string& fileName);
    virtual void ShowSignInDialog();
    // Asks the server, waiting for its answer (bounded by the exchange's
    // deadlines); false when it cannot be asked.
    virtual bool FileIDExists(const std::string& fileID);

    std::string GetHost() const { return mHost; }
    std::string GetPort() const { return mPort; }
    std::string GetUserName() const { return mUserName; }
    std::string GetPassword() const { return mPassword; }

    // Signs in; sign-in is offered again from now on.
    void SetCredentials(const std::string& userName, const std::string& password);
    bool IsSignedIn() const { return !mUserName.empty(); }
    bool GetOfferSignIn() const { return mOfferSignIn; }
    void SetOfferSignIn(bool offer) { mOfferSignIn = offer; }
    // Forgets the user, stops offering sign-in and says so, signed in or not.
    void SignOut();
    void SignOutIfSignedIn();

    std::vector<OVCorlanProject> GetProjects() const { return mProjects; }
    OVCorlanVersionList GetVersionList() const { return mVersionList; }
    // The first project whose local file has the name, else a default one.
    OVCorlanProject FindProject(const std::string& fileName) const;
    bool HasProject(const std::string& fileName) const;

    // The first open document that is a project's local copy of the name.
    static bool FindOpenDocument(const std::string& fileName, OVDocument** found = nullptr);
    // The document's file name, followed by " (draft)" when there is one.
    static void RetitleDocument(OVDocument& document, const std::string& draftName);
    static void ShowConnectionLost();

    // Why the last request that completed had no whole answer, in words
    // for the writer ("" when it had one or the cause is unknown); told by
    // the request before it completes, on the main thread.
    void SetConnectionFailure(OVCorlanFailure failure, long long seconds);
    std::string GetConnectionCause() const { return mConnectionCause; }
    // The words for the cause, naming this manager's server.
    std::string DescribeFailure(OVCorlanFailure failure, long long seconds) const;

private:
    void PostProjectListUpdated();

    std::string mHost = kDefaultHost;
    std::string mPort = kDefaultPort;
    std::string mUserName;
    std::string mPassword;
    std::vector<OVCorlanProject> mProjects;
    OVCorlanVersionList mVersionList;
    bool mOfferSignIn = true;
    std::string mConnectionCause;
};
