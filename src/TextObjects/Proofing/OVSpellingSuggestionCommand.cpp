/*
 * Looks up the suggestions for the pane's problem word again when the command runs, and replaces
 * the word with the one at the stored index. The replacement and caret move share one undo group.
 */
#include "OVSpellingSuggestionCommand.h"

#include "OVRangeSpec.h"
#include "OVSpellCheckEngineImp.h"
#include "OVSpellCheckedTextPane.h"
#include "OVTextInterface.h"
#include "OVTextPane.h"
#include "OVUndoable.h"
#include "StUndoGroup.h"

namespace {

constexpr int kSpellingSuggestionUndoKind = 16;

} // namespace

OVSpellingSuggestionCommand::OVSpellingSuggestionCommand(OVTextPane* pane, int index)
    : OVSpellingCommand(pane), mIndex(index)
{}

OVSpellingSuggestionCommand::~OVSpellingSuggestionCommand() = default;

bool OVSpellingSuggestionCommand::Execute()
{
    OVSpellCheckedTextPane* pane = GetSpellCheckedPane();
    OVTextInterface* text = GetText();
    OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::Instance();
    if (!pane || !text || !engine || !engine->HasSpelling() || mIndex < 0)
        return true;
    // The range is taken once, so the word looked up is exactly the stretch replaced.
    const OVGenericRange<int> range = pane->GetProblemRange();
    const std::vector<std::string> suggestions =
        engine->GetSuggestions(text->GetText(OVRangeSpec(range), false, true));
    if (mIndex >= static_cast<int>(suggestions.size()))
        return true;
    const std::string& replacement = suggestions[static_cast<std::size_t>(mIndex)];
    const StUndoGroup group(dynamic_cast<OVUndoable*>(text), kSpellingSuggestionUndoKind);
    text->ReplaceText(replacement, OVRangeSpec(range), true, true);
    // Counted from the start because the length may change: a word at 10 replaced by "their" puts
    // the caret at 15.
    const int caret = range.mStart + static_cast<int>(replacement.size());
    if (OVTextPane* display = GetTextPane())
        display->SetSelection(OVRangeSpec(caret, caret), true);
    return true;
}
