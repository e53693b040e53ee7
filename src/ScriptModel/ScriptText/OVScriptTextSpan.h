#pragma once

#include "OVTextSpan.h"

class OVElement;
class OVRangeSpec;
class OVScript;

// A span of a script's text that knows the element of every paragraph: the
// script scrap asks it about a copied range, and typing over a selection
// narrows the selection through it so that a speech keeps its cue, its
// parentheses and its paragraphs.
class OVScriptTextSpan : public OVTextSpan
{
public:
    // The range resolved on the script's text.
    OVScriptTextSpan(OVScript* script, const OVRangeSpec& spec);
    // The text's selection.
    explicit OVScriptTextSpan(OVScript* script);

    OVScript* GetScript() const { return mScript; }
    // Null where no element is.
    OVElement* GetStartElement() const;
    // Of the paragraph the span ends in, the return it ends with counted in.
    OVElement* GetEndElement() const;
    // Of the paragraph after the span's last one (one after its start, so an
    // empty one counts as the one after it); null in the last paragraph.
    OVElement* GetFollowingElement() const;
    bool ContainsSceneHeading() const;

    // Narrows a selection typing is about to replace: from a cue into its
    // dialogue only one paragraph's part stays (the text after the cue is
    // deleted first, as an undoable edit, when the span starts inside the
    // cue), and the parentheses of a partly selected parenthetical stay
    // out. A span ending with a return is left alone.
    void AdjustForReplace();

private:
    int TypeAt(int offset) const;
    int GetStartType() const;
    int GetEndType() const;
    bool StartsInCue() const;
    OVGenericRange<int> ParagraphAt(int offset) const;
    char CharAt(int offset) const;
    void TrimToDialogue();
    void TrimParenthetical();

    OVScript* mScript;
};
