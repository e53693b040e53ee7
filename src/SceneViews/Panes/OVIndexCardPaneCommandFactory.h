#pragma once

#include "OVScenePaneCommandFactory.h"

// The card pane's commands: the scene commands and Send to Script.
class OVIndexCardPaneCommandFactory : public OVScenePaneCommandFactory
{
public:
    static constexpr int kSendToScript = 1702;

    // A secure script disables Send to Script as every other command.
    OVCommand CreateCommand(int commandId, OVScenePane& pane) override;
};
