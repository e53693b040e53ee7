/*
 * Maps a command id to a new command bound to the given split view. Ids that differ only in their
 * data sit in two tables, one of panel types with display modes and one of orientations; swapping
 * is tested on its own after them. The lock state is worked out once per call and copied into the
 * command, so a command made earlier keeps the state it was made with.
 */
#include "OVSplitViewCommandFactory.h"

#include "OVChangePanelTypeCommand.h"
#include "OVCollabFactory.h"
#include "OVSplitView.h"
#include "OVSplitViewCommand.h"
#include "OVSwapPanelsCommand.h"
#include "OVView.h"

namespace {

// Several ids share a panel type, so type and mode together tell the rows apart.
struct PanelCommand
{
    int mCommandID;
    std::int16_t mPanelType;
    std::int32_t mDisplayMode;
};

// Display modes: 0 Page View, 1 Speed View, 2 Normal View of the script
// text; 3 summary and 4 script index cards; 5 the outline of scenes.
constexpr PanelCommand kPanelCommands[] = {
    {OVSplitViewCommandFactory::kPageViewCommandId, OVView::kScriptPanel, 0},
    {OVSplitViewCommandFactory::kSpeedViewCommandId, OVView::kScriptPanel, 1},
    {OVSplitViewCommandFactory::kNormalViewCommandId, OVView::kScriptPanel, 2},
    {OVSplitViewCommandFactory::kSummaryCardsCommandId, OVView::kIndexCardPanel, 3},
    {OVSplitViewCommandFactory::kScriptCardsCommandId, OVView::kIndexCardPanel, 4},
    {OVSplitViewCommandFactory::kSceneViewCommandId, OVView::kOutlinePanel, 5},
};

struct OrientationCommand
{
    int mCommandID;
    std::int16_t mOrientation;
};

// Side by side panes have a vertical divider, hence the vertical split id goes with kSideBySide
// and the horizontal one with kStacked.
constexpr OrientationCommand kOrientationCommands[] = {
    {OVSplitViewCommandFactory::kSplitVerticallyCommandId, OVSplitView::kSideBySide},
    {OVSplitViewCommandFactory::kSplitHorizontallyCommandId, OVSplitView::kStacked},
    {OVSplitViewCommandFactory::kUnsplitCommandId, OVSplitView::kUnsplit},
};

} // namespace

OVCommand OVSplitViewCommandFactory::CreateCommand(int commandID, OVSplitView* splitView)
{
    // While a live session runs, every guest sees the same panes.
    const bool locked = mLocked || OVCollabFactory::IsSessionActive();
    // For example, 7103 stops at the fourth row and gives an index card pane in mode 3, while
    // 50305 passes this whole table and matches the first orientation row.
    for (const PanelCommand& panel : kPanelCommands)
        if (panel.mCommandID == commandID)
            return OVCommand(new OVChangePanelTypeCommand(splitView, panel.mPanelType,
                                                          panel.mDisplayMode, locked));
    for (const OrientationCommand& orientation : kOrientationCommands)
        if (orientation.mCommandID == commandID)
            return OVCommand(new OVSplitViewCommand(splitView, orientation.mOrientation, locked));
    if (commandID == kSwapPanelsCommandId)
        return OVCommand(new OVSwapPanelsCommand(splitView, locked));
    return OVCommand();
}
