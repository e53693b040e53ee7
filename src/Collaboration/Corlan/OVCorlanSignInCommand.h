#pragma once

#include "OVCorlanSendCommand.h"

#include <string>

// The login request, with the name and password typed (not the manager's).
// A "yes" to it signs the manager in and takes the user's project list;
// anything else is a refused sign-in.
class OVCorlanSignInCommand : public OVCorlanSendCommand
{
public:
    OVCorlanSignInCommand(const std::string& userName, const std::string& password);

protected:
    OVCorlanData CreateRequest() override;
    void HandleResponse() override;

private:
    std::string mUserName;
    std::string mPassword;
};

// Sends a login request; its outcome comes as "Corlan Command Complete".
void SignIn(const std::string& userName, const std::string& password);
// Signs in with the stored name (and the password the desktop's secret store
// keeps for it, if any) when signed out and "Corlan Auto Sign In" is on.
void AutoSignIn();
