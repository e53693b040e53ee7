#pragma once

#include "OVCommandImp.h"

// File > Show/Hide Orvane Connect (item 6000): hides the project window
// when it shows, else shows it (offering sign-in first). Titled by the
// window's visibility, disabled while any request is under way.
class OVCorlanCommand : public OVCommandImp
{
public:
    static constexpr int kCommandId = 6000;

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};

// Runs the sign-in dialog first when signed out and sign-in is still
// offered, then shows the project window in front (made when missing).
void ShowProjectWindow();
