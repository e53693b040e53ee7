#pragma once

#include "OVElementList.h"
#include "OVSPText.h"
#include "OVScript.h"

// A real script, its text and objects named as the readers use them.
class FuzzScript : public OVScript
{
public:
    FuzzScript() : mText(*GetText()), mElements(GetElementList()) {}

    OVSPText& mText;
    OVElementList& mElements;
};
