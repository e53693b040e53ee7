#pragma once

#include "OVAbstractSingleton.h"
#include "OVGenericPoint.h"

#include <string>

// Lets cross-platform code reach the user without knowing the platform.
class OVUserLiason : public OVAbstractSingleton<OVUserLiason>
{
public:
    // Sounds the alert. Callers pass 0; the argument is not used.
    virtual void Beep(int sound) = 0;
    // Shows the text in a small window at the screen point, for the user
    // to accept or pass over (a typed alias's macro); a second call
    // replaces the first. A liaison that cannot show one shows nothing.
    virtual void ShowConfirmation(const std::string& text, const OVGenericPoint<int>& screenPoint);
    // Takes the confirmation down; nothing when none shows.
    virtual void TakeDownConfirmation();
};
