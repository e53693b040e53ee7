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
    // The word goes with the blank on one side of it.
    text->DeleteText(OVSmartExtendRangeSpec(OVRangeSpec(pane->GetProblemRange()), false));
    return true;
}
