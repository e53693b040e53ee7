#pragma once

#include "OVCommandImp.h"

// File > Sign In to Orvane Connect... and Sign Out of Orvane Connect (item
// 6002): signed out it runs the sign-in dialog, signed in it signs out. It
// is titled by the state and disabled while any request is under way.
class OVCorlanSignInOutCommand : public OVCommandImp
{
public:
    static constexpr int kCommandId = 6002;

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
