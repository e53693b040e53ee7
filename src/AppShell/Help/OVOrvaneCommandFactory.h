#pragma once

#include "OVCommand.h"

// The application's own commands by id, the last factory asked: Save with
// no document (5), the navigator's show/hide command (1439, when the
// navigator installed one; disabled without), Find and Go To disabled (1400,
// 1406), the samples (1783 to 1786) and the online projects site (6005).
// Any other id gets an empty command.
class OVOrvaneCommandFactory
{
public:
    static constexpr int kSaveCommandId = 5;
    static constexpr int kShowHideNavigatorCommandId = 1439;
    static constexpr int kFindCommandId = 1400;
    static constexpr int kGoToCommandId = 1406;
    static constexpr int kFirstTutorialCommandId = 1783;
    static constexpr int kLastTutorialCommandId = 1786;
    static constexpr int kConnectCommandId = 6005;

    static OVCommand Create(int commandId);
};
