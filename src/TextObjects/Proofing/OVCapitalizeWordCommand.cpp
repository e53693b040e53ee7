/*
 * Gives the pane's remembered problem word a capital by replacing it in the text under one undo
 * group, then puts the caret after it.
 */
#include "OVCapitalizeWordCommand.h"

#include "OVRangeSpec.h"
#include "OVSpellCheckedTextPane.h"
#include "OVStringUtilities.h"
#include "OVTextInterface.h"
#include "OVTextPane.h"
#include "OVUndoable.h"
#include "StUndoGroup.h"

namespace {

constexpr int kCapitalizeWordUndoKind = 18;

} // namespace

OVCapitalizeWordCommand::OVCapitalizeWordCommand(OVTextPane* pane) : OVSpellingCommand(pane) {}

OVCapitalizeWordCommand::~OVCapitalizeWordCommand() = default;

bool OVCapitalizeWordCommand::Execute()
{
    OVSpellCheckedTextPane* pane = GetSpellCheckedPane();
    OVTextInterface* text = GetText();
    if (!pane || !text)
        return true;
    const OVGenericRange<int> range = pane->GetProblemRange();
    std::string word = text->GetText(OVRangeSpec(range), true, true);
    // An empty word has no first byte for the next step to change.
    if (word.empty())
        return true;
    // One byte is passed, so "monday" becomes "Monday" and the length stays the same; range.mEnd
    // is therefore still the word's end below.
    UpperCaseRange(word.data(), word.data() + 1);
    const StUndoGroup group(dynamic_cast<OVUndoable*>(text), kCapitalizeWordUndoKind);
    text->ReplaceText(word, OVRangeSpec(range), true, true);
    text->SetSelection(OVRangeSpec(range.mEnd, range.mEnd), true);
    if (OVTextPane* display = GetTextPane())
        display->SetSelection(OVRangeSpec(range.mEnd, range.mEnd), true);
    return true;
}
