#pragma once

#include "OVCorlanSignInDialogFactory.h"

// Runs the Qt sign-in dialog over the active window.
class OMCorlanSignInDialogFactory : public OVCorlanSignInDialogFactory
{
public:
    void ShowSignInDialog() override;
    void ShowSignInToAddDialog() override;
};
