#pragma once

#include "OVCommand.h"

class OVSplitView;

// Makes the commands of a split view's menu and toolbar items: the panel
// types and display modes of the active pane, splitting and swapping.
class OVSplitViewCommandFactory
{
public:
    // Command ids.
    static constexpr int kPageViewCommandId = 7102;
    static constexpr int kSpeedViewCommandId = 50308;
    static constexpr int kNormalViewCommandId = 50309;
    static constexpr int kSummaryCardsCommandId = 7103;
    static constexpr int kScriptCardsCommandId = 1703;
    static constexpr int kSceneViewCommandId = 1705;
    static constexpr int kSplitHorizontallyCommandId = 50304;
    static constexpr int kSplitVerticallyCommandId = 50305;
    static constexpr int kUnsplitCommandId = 50306;
    static constexpr int kSwapPanelsCommandId = 50307;

    OVSplitViewCommandFactory() = default;
    virtual ~OVSplitViewCommandFactory() = default;

    OVSplitViewCommandFactory(const OVSplitViewCommandFactory&) = delete;
    OVSplitViewCommandFactory& operator=(const OVSplitViewCommandFactory&) = delete;

    // The command of the id on the split view; an empty command for an id
    // that is not the split view's, so that the request goes on elsewhere.
    // The commands are locked (disabled) by the layout's lock or while a
    // live-collaboration session runs.
    virtual OVCommand CreateCommand(int commandID, OVSplitView* splitView);

    // Set from the layout a window applies: every command is disabled.
    bool mLocked = false;
};
