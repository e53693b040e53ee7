/*
 * Drives the sign-in dialog through the controls the platform supplies. StartSignIn disables the
 * controls and sends the login request; the outcome arrives later in Notify, which either hands
 * the controls back with a reason or stores the settings and ends the run. Outcomes are told apart
 * by comparing status texts, so both sides must take them from the same table.
 */
#include "OVCorlanSignInDialog.h"

#include "OVCorlanMgr.h"
#include "OVCorlanPasswordStore.h"
#include "OVCorlanSignInCommand.h"
#include "OVCorlanStatus.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVPreference.h"
#include "OVSettingsKeys.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

OVCorlanSignInDialog::OVCorlanSignInDialog()
{
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        center->AddObserver(this, CorlanStatusText(kCorlanCommandComplete));
}

OVCorlanSignInDialog::~OVCorlanSignInDialog()
{
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
        center->RemoveObserver(this, std::string());
}

void OVCorlanSignInDialog::Notify(const OVNotification& notification)
{
    // Completions of other commands arrive here too, as the observer hears every sender. An
    // argument that matches none of the three outcomes below leaves the dialog as it is.
    if (notification.GetName() != CorlanStatusText(kCorlanCommandComplete))
        return;
    const std::string outcome = notification.GetArgument();
    if (outcome == CorlanStatusText(kCorlanCouldNotConnect)) {
        // "Unable to connect" alone would not tell a server that is down
        // from one that is not trusted or never answered.
        SetStatusCause(OVCorlanMgr::Get().GetConnectionCause());
        RestoreControls(OVString(OVXMLStringKey("kCorlanUnableToConnect")).mString);
    } else if (outcome == CorlanStatusText(kCorlanInvalidUserOrPassword)) {
        SetStatusCause(std::string());
        RestoreControls(outcome);
    } else if (outcome == CorlanStatusText(kCorlanSignedIn))
        StoreSignInSettings();
}

void OVCorlanSignInDialog::LoadSignInSettings()
{
    const OVPreference preferences;
    bool automatic = false;
    preferences.GetBool(kCorlanAutoSignInKey, automatic);
    std::string userName;
    preferences.GetString(kCorlanUsernameKey, userName);
    FocusUserName();
    SetAutoSignIn(automatic);
    // The stored name is shown only with automatic sign-in on. With no name stored, the focus
    // stays in the name field, where it was put above.
    if (automatic) {
        SetUserName(userName);
        if (!userName.empty())
            FocusPassword();
    }
}

void OVCorlanSignInDialog::StartSignIn()
{
    // The controls go off before the request is sent, so that an outcome reported from then on can
    // turn them back on without being undone here.
    EnableControls(false);
    SetStatusCause(std::string());
    SetStatus(OVString(OVXMLStringKey("kCorlanConnecting")).mString);
    SignIn(GetUserName(), GetPassword());
}

void OVCorlanSignInDialog::WorkOffline()
{
    OVCorlanMgr::Get().SetOfferSignIn(false);
    EndModalWithCode(0);
}

void OVCorlanSignInDialog::EnableControls(bool enabled)
{
    EnableSignIn(enabled);
    EnableWorkOffline(enabled);
    EnableUserName(enabled);
    EnablePassword(enabled);
    EnableAutoSignIn(enabled);
}

void OVCorlanSignInDialog::RestoreControls(const std::string& status)
{
    SetStatus(status);
    EnableControls(true);
    FocusPassword();
}

void OVCorlanSignInDialog::StoreSignInSettings()
{
    OVPreference preferences;
    const bool automatic = GetAutoSignIn();
    preferences.SetBool(kCorlanAutoSignInKey, automatic);
    // The password is never kept in the preferences, whatever an earlier
    // version left there.
    preferences.RemoveKey(kCorlanPasswordKey);
    OVCorlanPasswordStore* store = OVCorlanPasswordStore::Get();
    // The old name must be read before it is overwritten or removed below, since passwords are
    // kept by name. With "ann" stored and "bob" signing in with the box on, ann's password is
    // removed and bob's name and password are stored. With the box off, ann's entry goes even when
    // ann is the one signed in.
    std::string stored;
    preferences.GetString(kCorlanUsernameKey, stored);
    // A password kept for another name than the one now signed in goes.
    if (store && !stored.empty() && (!automatic || stored != GetUserName()))
        store->Remove(stored);
    if (automatic) {
        preferences.SetString(kCorlanUsernameKey, GetUserName());
        if (store)
            store->Store(GetUserName(), GetPassword());
    } else {
        preferences.RemoveKey(kCorlanUsernameKey);
    }
    // Comes last because the name, password and check box are still read from the controls above.
    EndModal();
}
