#include "OVEditOmittedSceneAction.h"

#include "OVScriptMouseActionRunner.h"

OVEditOmittedSceneAction::~OVEditOmittedSceneAction() = default;

void OVEditOmittedSceneAction::RunWith(OVScriptMouseActionRunner& runner, const OVMouseEvent& event)
{
    runner.EditOmittedScene(*GetText(), GetOffset(), event);
}
