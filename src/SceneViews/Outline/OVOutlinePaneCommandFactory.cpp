/*
 * Maps the three toggle ids to option numbers and lets the base factory answer first, with a
 * hide/show command for a toggle the base leaves invalid.
 */
#include "OVOutlinePaneCommandFactory.h"

#include "OVHideShowOutlineFieldCommand.h"
#include "OVOutlinePane.h"

OVCommand OVOutlinePaneCommandFactory::CreateCommand(int commandId, OVScenePane& pane)
{
    int field = 0;
    if (commandId == kToggleTitleCommand)
        field = OVOutlinePane::kTitleOption;
    else if (commandId == kToggleSummaryCommand)
        field = OVOutlinePane::kSummaryOption;
    else if (commandId == kToggleActionCommand)
        field = OVOutlinePane::kActionOption;
    // A secure script refuses these too.
    OVCommand base = OVScenePaneCommandFactory::CreateCommand(commandId, pane);
    // A valid base answer wins even for a toggle id; id 1707 with an invalid one goes on as option
    // 2.
    if (field == 0 || base.IsValid())
        return base;
    return OVCommand(new OVHideShowOutlineFieldCommand(dynamic_cast<OVOutlinePane*>(&pane), field));
}
