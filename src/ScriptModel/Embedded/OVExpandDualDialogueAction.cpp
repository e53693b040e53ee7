#include "OVExpandDualDialogueAction.h"

#include "OVScriptMouseActionRunner.h"

OVExpandDualDialogueAction::OVExpandDualDialogueAction(OVSPText* text, int offset)
    : mText(text), mOffset(offset)
{}

OVExpandDualDialogueAction::~OVExpandDualDialogueAction() = default;

void OVExpandDualDialogueAction::Run(const OVMouseEvent& event)
{
    OVScriptMouseActionRunner* runner = OVScriptMouseActionRunner::GetInstalled();
    if (runner && mText)
        runner->ExpandDualDialogue(*mText, mOffset, event);
}
