#pragma once

#include "OVTextElement.h"

// A transition: one part, its whole upper-cased text.
class OVTransition : public OVTextElement
{
public:
    explicit OVTransition(OVSPText* text);
};
