#pragma once

#include "OVScenePaneCommand.h"

// Gives every selected scene one colour of the script's scene-colour list
// ("None", then the seven colours), as one undo step 1015.
class OVSceneColorCommand : public OVScenePaneCommand
{
public:
    OVSceneColorCommand(OVScenePane& pane, int commandId)
        : OVScenePaneCommand(pane), mCommandId(commandId)
    {}
    // Posts "scene properties changed" from the script even when nothing
    // is selected.
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

    // 1425 … 1431 give 1 … 7; anything else "None", 0.
    static int ColorIndexOf(int commandId);

private:
    int mCommandId;
};
