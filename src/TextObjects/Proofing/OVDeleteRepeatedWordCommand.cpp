#include "OVDeleteRepeatedWordCommand.h"

#include "OVSmartExtendRangeSpec.h"
#include "OVSpellCheckedTextPane.h"
#include "OVTextInterface.h"
#include "OVUndoable.h"
#include "StUndoGroup.h"

namespace {

constexpr int kDeleteRepeatedWordUndoKind = 11;

} // namespace

OVDeleteRepeatedWordCommand::OVDeleteRepeatedWordCommand(OVTextPane* pane) : OVSpellingCommand(pane)
{}

OVDeleteRepeatedWordCommand::~OVDeleteRepeatedWordCommand() = default;

bool OVDeleteRepeatedWordCommand::Execute()
{
    OVSpellCheckedTextPane* pane = GetSpellCheckedPane();
    OVTextInterface* text = GetText();
    if (!pane || !text)
        return true;
    const StUndoGroup group(dynamic_cast<OVUndoable*>(text), kDeleteRepeatedWordUndoKind);
    // The word goes with the blank on one side of it; where nothing follows
    // it (the end of the text) the byte before it goes.
    const OVGenericRange<int> word = pane->GetProblemRange();
    OVGenericRange<int> range = text->GetRange(OVSmartExtendRangeSpec(OVRangeSpec(word), false));
    if (range.mStart == word.mStart && range.mEnd == word.mEnd && word.mStart > 0)
        range.mStart = word.mStart - 1;
    text->DeleteText(OVRangeSpec(range));
    return true;
}
