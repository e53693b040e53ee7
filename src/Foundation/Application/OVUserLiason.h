#pragma once

#include "OVAbstractSingleton.h"

// Lets cross-platform code reach the user without knowing the platform.
class OVUserLiason : public OVAbstractSingleton<OVUserLiason>
{
public:
    // Sounds the alert. Callers pass 0; the argument is not used.
    virtual void Beep(int sound) = 0;
};
