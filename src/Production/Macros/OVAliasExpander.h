#pragma once

#include "OVMacroHandler.h"

class OVSPText;

// The script text's alias handler: each key goes to the process-wide
// macro parser with the text it was typed in.
class OVAliasExpander : public OVMacroHandler
{
public:
    explicit OVAliasExpander(OVSPText& text) : mText(text) {}

    bool ExpandAtCaret(const OVKeyEvent& event) override;

private:
    OVSPText& mText;
};
