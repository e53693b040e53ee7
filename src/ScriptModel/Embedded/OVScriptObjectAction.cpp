/*
 * Looks up the runner when the action runs, not when the click creates it.
 */
#include "OVScriptObjectAction.h"

#include "OVScriptMouseActionRunner.h"

OVScriptObjectAction::~OVScriptObjectAction() = default;

void OVScriptObjectAction::Run(const OVMouseEvent& event)
{
    OVScriptMouseActionRunner* runner = OVScriptMouseActionRunner::GetInstalled();
    if (runner && mText)
        RunWith(*runner, event);
}
