#pragma once

#include "OVScenePaneCommandFactory.h"

// The outline's commands: 1709, 1707 and 1708 show or hide the rows'
// title, summary and action line; every other id as in any scene pane.
class OVOutlinePaneCommandFactory : public OVScenePaneCommandFactory
{
public:
    static constexpr int kToggleTitleCommand = 1709;
    static constexpr int kToggleSummaryCommand = 1707;
    static constexpr int kToggleActionCommand = 1708;

    OVCommand CreateCommand(int commandId, OVScenePane& pane) override;
};
