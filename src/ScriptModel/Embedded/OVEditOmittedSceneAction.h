#pragma once

#include "OVScriptObjectAction.h"

// Left by a double click on the omitted-scene marker: offers to open or restore the scene.
class OVEditOmittedSceneAction : public OVScriptObjectAction
{
public:
    using OVScriptObjectAction::OVScriptObjectAction;
    ~OVEditOmittedSceneAction() override;

protected:
    void RunWith(OVScriptMouseActionRunner& runner, const OVMouseEvent& event) override;
};
