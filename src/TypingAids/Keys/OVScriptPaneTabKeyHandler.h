#pragma once

#include "OVKeyEvent.h"
#include "OVKeyHandler.h"

class OVSPText;
class OVTextDisplay;

// Tab in a script pane: at the end of a paragraph, or in an empty one, the
// caret moves on to the element that follows (Shift: the one before) as one
// undo step, opening a new paragraph after one with text. Always handled.
class OVScriptPaneTabKeyHandler : public OVKeyHandler
{
public:
    // Neither the display (which may be null) nor the text is owned.
    OVScriptPaneTabKeyHandler(OVTextDisplay* display, OVSPText& text, const OVKeyEvent& event);

    bool HandleKey() override;

    // The caret is at the end of its paragraph, or just before the closing
    // parenthesis of a Parenthetical.
    static bool IsCaretAtParagraphEnd(const OVSPText& text);

private:
    void ApplyTab();

    OVTextDisplay* mDisplay;
    OVSPText& mText;
    OVKeyEvent mEvent;
};
