#pragma once

#include "OVTextPaneCommandFactory.h"

// The command factory of a script-text pane: the View menu's display modes
// (Page View 7102, Speed View 50308, Normal View 50309) on the pane, Next
// and Previous Revision (2205, 2206) as a revision finder's step; the edit
// commands and the rest as any text pane's.
class OVScriptPaneCommandFactory : public OVTextPaneCommandFactory
{
public:
    static constexpr int kPageViewCommand = 7102;
    static constexpr int kSpeedViewCommand = 50308;
    static constexpr int kNormalViewCommand = 50309;
    static constexpr int kNextRevisionCommand = 2205;
    static constexpr int kPreviousRevisionCommand = 2206;
    static constexpr int kDualDialogueCommand = 5009;
    static constexpr int kNonSpeakingCharacterCommand = 1211;

    OVScriptPaneCommandFactory() = default;
    ~OVScriptPaneCommandFactory() override;

    OVCommand CreateCommand(int commandId, OVTextPane* pane) override;

    // The display mode a View menu command picks; -1 for another id.
    static int DisplayModeOfCommand(int commandId);
};
