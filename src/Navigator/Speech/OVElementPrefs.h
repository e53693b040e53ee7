#pragma once

#include "OVElement.h"

// One element of the voices dialog's Narrator tab: a copy of the element
// and whether the script passes over its paragraphs when read aloud.
struct OVElementPrefs
{
    OVElement mElement;
    bool mInSet = false;
};
