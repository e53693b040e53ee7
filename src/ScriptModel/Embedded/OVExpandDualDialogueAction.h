#pragma once

#include "OVMouseAction.h"

class OVSPText;

// Left by a double click on the dual-dialogue block at an offset of a script text:
// once the click is over, it expands the block into its paragraphs through the
// installed OVScriptMouseActionRunner (nothing without one).
class OVExpandDualDialogueAction : public OVMouseAction
{
public:
    // The text is not owned.
    OVExpandDualDialogueAction(OVSPText* text, int offset);
    ~OVExpandDualDialogueAction() override;

    void Run(const OVMouseEvent& event) override;

    OVSPText* GetText() const { return mText; }
    int GetOffset() const { return mOffset; }

private:
    OVSPText* mText;
    int mOffset;
};
