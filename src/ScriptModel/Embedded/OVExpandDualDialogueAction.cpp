/*
 * Hands the block's text and offset to the runner; Run has tested the text for null before.
 */
#include "OVExpandDualDialogueAction.h"

#include "OVScriptMouseActionRunner.h"

OVExpandDualDialogueAction::~OVExpandDualDialogueAction() = default;

void OVExpandDualDialogueAction::RunWith(OVScriptMouseActionRunner& runner,
                                         const OVMouseEvent& event)
{
    runner.ExpandDualDialogue(*GetText(), GetOffset(), event);
}
