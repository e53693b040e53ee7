/*
 * Makes a new command object for each id asked, testing single ids and one range in turn. The
 * navigator's command comes from the installed hand-off, and an id that matches nothing gets an
 * empty command, which callers can tell apart with IsValid.
 */
#include "OVOrvaneCommandFactory.h"

#include "OVAppToolHandoffs.h"
#include "OVConnectCommand.h"
#include "OVDisabledCommand.h"
#include "OVSaveDocumentCommand.h"
#include "OVTutorialCommand.h"

OVCommand OVOrvaneCommandFactory::Create(int commandId)
{
    if (commandId == kSaveCommandId)
        return OVCommand(new OVSaveDocumentCommand(nullptr));
    // The show/hide, scenes, script-notes and characters ids are all 1439:
    // this first test takes them all.
    if (commandId == kShowHideNavigatorCommandId) {
        const OVAppToolHandoffs& handoffs = OVAppToolHandoffs::Get();
        if (handoffs.mShowHideNavigatorCommand)
            if (OVCommand command = handoffs.mShowHideNavigatorCommand(); command.IsValid())
                return command;
        // Reached both without a hand-off and when the hand-off gives an empty command, so the
        // caller still gets a command it can ask for its state.
        return OVCommand(new OVDisabledCommand());
    }
    if (commandId == kFindCommandId || commandId == kGoToCommandId)
        return OVCommand(new OVDisabledCommand());
    if (commandId >= kFirstTutorialCommandId && commandId <= kLastTutorialCommandId)
        return OVCommand(new OVTutorialCommand(commandId));
    if (commandId == kConnectCommandId)
        return OVCommand(new OVConnectCommand());
    return OVCommand();
}
