#pragma once

#include "OVAbstractSingleton.h"

// Runs the sign-in dialog; the platform installs the one factory at
// start-up.
class OVCorlanSignInDialogFactory : public OVAbstractSingleton<OVCorlanSignInDialogFactory>
{
public:
    ~OVCorlanSignInDialogFactory() override;

    // Modal; returns once the user signed in or chose to work offline.
    virtual void ShowSignInDialog() = 0;
    // The same dialog, saying that the script is to be added once signed
    // in; a factory without that variant shows the plain one.
    virtual void ShowSignInToAddDialog();
};
