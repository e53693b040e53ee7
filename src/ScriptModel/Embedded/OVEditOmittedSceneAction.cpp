#include "OVEditOmittedSceneAction.h"

#include "OVScriptMouseActionRunner.h"

OVEditOmittedSceneAction::OVEditOmittedSceneAction(OVSPText* text, int offset)
    : mText(text), mOffset(offset)
{}

OVEditOmittedSceneAction::~OVEditOmittedSceneAction() = default;

void OVEditOmittedSceneAction::Run(const OVMouseEvent& event)
{
    OVScriptMouseActionRunner* runner = OVScriptMouseActionRunner::GetInstalled();
    if (runner && mText)
        runner->EditOmittedScene(*mText, mOffset, event);
}
