/*
 * Applies the chosen element to the selection and keeps Scribefill in step with it. A running
 * session is completed before the undo group opens and the element changes; a new one begins
 * afterwards, and only for an element of character type in a blank paragraph.
 */
#include "OVChangeCurrentElementCommand.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVScript.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

OVChangeCurrentElementCommand::OVChangeCurrentElementCommand(OVScript* script, unsigned index)
    : mScript(script), mIndex(index)
{}

bool OVChangeCurrentElementCommand::Execute()
{
    OVSPText* text = mScript ? mScript->GetText() : nullptr;
    if (!text)
        return false;
    std::vector<OVElement>& elements = mScript->GetElementList().GetElements();
    // Tested before the session is completed or the undo group opened, so a refused index leaves
    // both alone.
    if (mIndex >= elements.size())
        return false;
    PostUsageEvent("Change Element To");
    OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
    // What the pop-up offered for the old element goes with it.
    if (scribefill)
        scribefill->CompleteSession();
    StUndoGroup group(text, OVSPText::kUndoChangeElement);
    text->ApplyElement(elements[mIndex], kSelectionRangeSpec, false);
    if (scribefill && elements[mIndex].GetTypeCode() == OVElement::kCharacterType &&
        text->IsParagraphBlank())
        scribefill->BeginSessionAtCaret(*text);
    return true;
}
