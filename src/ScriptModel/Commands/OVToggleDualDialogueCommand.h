#pragma once

#include "OVCommandImp.h"

class OVEmbeddedRef;
class OVSPText;
class OVTextInterface;

// Dual Dialogue: the speeches at the caret become a side-by-side block, or
// the block at the caret becomes ordinary paragraphs again, as one undo
// step. A toggle that changes nothing leaves the undo history as it was.
class OVToggleDualDialogueCommand : public OVCommandImp
{
public:
    static constexpr int kUndoDualDialogue = 1006;
    // What the toggle answers when there was nothing to do, and when the
    // change was refused.
    static constexpr int kNothingDone = -2;
    static constexpr int kRefused = -1;

    // Nothing is done for a text that is no script text.
    explicit OVToggleDualDialogueCommand(OVTextInterface* text);
    ~OVToggleDualDialogueCommand() override;

    // Whether the embedded object at the selection start is a block; it is
    // copied into the answer when one is given.
    bool FindDualDialogueAtSelection(OVEmbeddedRef* found) const;
    // Expands the block at the selection start or makes one there, then
    // rebuilds the script's scenes: the changed dialogue's offset, or
    // kNothingDone or kRefused.
    int Toggle();

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    OVSPText* mText;
};
