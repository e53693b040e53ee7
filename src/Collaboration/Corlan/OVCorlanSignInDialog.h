#pragma once

#include "OVObserver.h"

#include <string>

// The sign-in dialog's flow: the stored settings shown, Sign In starting the
// login request with the controls disabled, the outcome heard through
// "Corlan Command Complete", Work Offline. The platform's dialog supplies the
// controls.
class OVCorlanSignInDialog : public OVObserver
{
public:
    // Registers for "Corlan Command Complete" from any sender.
    OVCorlanSignInDialog();
    // Takes every registration back.
    ~OVCorlanSignInDialog() override;

    OVCorlanSignInDialog(const OVCorlanSignInDialog&) = delete;
    OVCorlanSignInDialog& operator=(const OVCorlanSignInDialog&) = delete;

    void Notify(const OVNotification& notification) override;

    // Runs the dialog; 1 signed in, 0 offline.
    virtual int DoModal() = 0;
    // Ends the run as signed in.
    virtual void EndModal() = 0;

    virtual std::string GetUserName() const = 0;
    virtual std::string GetPassword() const = 0;
    virtual bool GetAutoSignIn() const = 0;
    virtual void SetUserName(const std::string& userName) = 0;
    virtual void SetPassword(const std::string& password) = 0;
    virtual void SetAutoSignIn(bool on) = 0;
    virtual void SetStatus(const std::string& status) = 0;
    // Under the status: why the attempt failed, in words ("" hides it).
    virtual void SetStatusCause(const std::string& /*cause*/) {}
    virtual void EnableSignIn(bool enabled) = 0;
    virtual void EnableWorkOffline(bool enabled) = 0;
    virtual void EnableUserName(bool enabled) = 0;
    virtual void EnablePassword(bool enabled) = 0;
    virtual void EnableAutoSignIn(bool enabled) = 0;
    virtual void FocusPassword() = 0;
    virtual void FocusUserName() = 0;

protected:
    // Before the run: the check box from "Corlan Auto Sign In" and, when on,
    // the stored name, with the focus in the password field. Never a
    // password.
    void LoadSignInSettings();
    // Sign In: the controls disabled, "Connecting...", the request sent.
    void StartSignIn();
    // Work Offline: sign-in is no longer offered; nothing is stored.
    void WorkOffline();
    // Ends the run with the code.
    virtual void EndModalWithCode(int code) = 0;

private:
    void EnableControls(bool enabled);
    void RestoreControls(const std::string& status);
    void StoreSignInSettings();
};
