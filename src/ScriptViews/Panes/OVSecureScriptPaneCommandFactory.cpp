/*
 * Answers display-mode, clipboard and insertion commands with disabled ones and leaves the rest,
 * such as Find and the revision steps, to the script-pane factory.
 */
#include "OVSecureScriptPaneCommandFactory.h"

#include "OVDisabledChangeDisplayModeCommand.h"
#include "OVDisabledCommand.h"
#include "OVDisplayPane.h"
#include "OVTextPane.h"

OVSecureScriptPaneCommandFactory::~OVSecureScriptPaneCommandFactory() = default;

OVCommand OVSecureScriptPaneCommandFactory::CreateCommand(int commandId, OVTextPane* pane)
{
    // Display modes must be caught before the call to the base, which would make a command that
    // changes the mode.
    const int mode = DisplayModeOfCommand(commandId);
    if (mode >= 0)
        return OVCommand(
            new OVDisabledChangeDisplayModeCommand(dynamic_cast<OVDisplayPane*>(pane), mode));
    switch (commandId) {
    case kCut:
    case kCopy:
    case kPaste:
    case kClear:
    case kDualDialogueCommand:
    case kNonSpeakingCharacterCommand:
        return OVCommand(new OVDisabledCommand);
    default:
        return OVScriptPaneCommandFactory::CreateCommand(commandId, pane);
    }
}
