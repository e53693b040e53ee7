/*
 * Builds the login request from the name and password it was given and turns the server's answer
 * into the command's completion text. On acceptance the manager gets the credentials first, then
 * the project list, and the open projects are checked last. AutoSignIn takes its name from the
 * preferences and joins the same path through SignIn.
 */
#include "OVCorlanSignInCommand.h"

#include "OVCorlanMgr.h"
#include "OVCorlanPasswordStore.h"
#include "OVCorlanProject.h"
#include "OVCorlanStatus.h"
#include "OVPreference.h"
#include "OVSettingsKeys.h"

OVCorlanSignInCommand::OVCorlanSignInCommand(const std::string& userName,
                                             const std::string& password)
    : OVCorlanSendCommand(CorlanStatusText(kCorlanSigningIn)), mUserName(userName),
      mPassword(password)
{}

OVCorlanData OVCorlanSignInCommand::CreateRequest()
{
    return OVCorlanData(mUserName, mPassword, "login request", std::string());
}

void OVCorlanSignInCommand::HandleResponse()
{
    // Action and body must both match: a "yes" under another action counts as a refusal too, and
    // the manager's credentials stay untouched.
    if (mResponse.GetAction() != "login response" || mResponse.GetBody() != "yes") {
        mCompleteText = CorlanStatusText(kCorlanInvalidUserOrPassword);
        return;
    }
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    manager.SetCredentials(mUserName, mPassword);
    mCompleteText = CorlanStatusText(kCorlanSignedIn);
    manager.SetProjectList(mResponse.GetHeader("ProjectList"));
    OVCorlanProject::CheckOpenProjectsForUpdates();
}

void SignIn(const std::string& userName, const std::string& password)
{
    (new OVCorlanSignInCommand(userName, password))->Execute();
}

void AutoSignIn()
{
    if (OVCorlanMgr::Get().IsSignedIn())
        return;
    const OVPreference preferences;
    bool automatic = false;
    preferences.GetBool(kCorlanAutoSignInKey, automatic);
    if (!automatic)
        return;
    std::string userName;
    preferences.GetString(kCorlanUsernameKey, userName);
    // Stays empty when there is no store; the request is sent all the same and the server decides.
    std::string password;
    if (OVCorlanPasswordStore* store = OVCorlanPasswordStore::Get())
        password = store->Find(userName);
    SignIn(userName, password);
}
