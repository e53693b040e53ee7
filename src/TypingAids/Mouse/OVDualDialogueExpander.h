#pragma once

#include "OVScriptMouseActionRunner.h"

// What a double click on a dual-dialogue block does in the program: the
// block becomes ordinary paragraphs again, through the Dual Dialogue
// command and its undo step.
class OVDualDialogueExpander : public OVScriptMouseActionRunner
{
public:
    ~OVDualDialogueExpander() override;

    void ExpandDualDialogue(OVSPText& text, int offset, const OVMouseEvent& event) override;
};
