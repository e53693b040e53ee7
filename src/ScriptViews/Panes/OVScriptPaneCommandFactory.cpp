/*
 * Maps a menu command id to a new command object for a script-text pane. CreateCommand tries the
 * display modes first, then the revision steps, then the script's own commands and paste, and
 * hands what is left to the base text-pane factory. The pane may be null here: the casts and the
 * checks then pass a null pane, text or script on to the command.
 */
#include "OVScriptPaneCommandFactory.h"

#include "OVChangeDisplayModeCommand.h"
#include "OVDisplayPane.h"
#include "OVFindCommand.h"
#include "OVFindReplaceCommand.h"
#include "OVInsertNonSpeakingCharacterCommand.h"
#include "OVRevisionFinder.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptPasteCommand.h"
#include "OVTextPane.h"
#include "OVToggleDualDialogueCommand.h"

#include <memory>

OVScriptPaneCommandFactory::~OVScriptPaneCommandFactory() = default;

// Mode 0 is a real mode, so callers must test for 0 or more, not for non-zero: 7102 gives 0 and an
// id outside the three gives -1.
int OVScriptPaneCommandFactory::DisplayModeOfCommand(int commandId)
{
    switch (commandId) {
    case kPageViewCommand:
        return 0;
    case kSpeedViewCommand:
        return 1;
    case kNormalViewCommand:
        return 2;
    default:
        return -1;
    }
}

OVCommand OVScriptPaneCommandFactory::CreateCommand(int commandId, OVTextPane* pane)
{
    const int mode = DisplayModeOfCommand(commandId);
    if (mode >= 0)
        return OVCommand(new OVChangeDisplayModeCommand(dynamic_cast<OVDisplayPane*>(pane), mode));
    if (commandId == kNextRevisionCommand || commandId == kPreviousRevisionCommand)
        return OVCommand(new OVFindCommand(pane, commandId == kNextRevisionCommand ? 0 : 1,
                                           std::make_unique<OVRevisionFinder>()));
    switch (commandId) {
    case kFind:
    case kGoTo:
        return OVCommand(new OVFindReplaceCommand(commandId));
    case kDualDialogueCommand:
        return OVCommand(
            new OVToggleDualDialogueCommand(pane ? pane->GetTextInterface() : nullptr));
    case kNonSpeakingCharacterCommand: {
        // Both casts may fail: a text that is not a script text, or one whose script is of another
        // kind, leaves the command with a null script.
        auto* text = pane ? dynamic_cast<OVSPText*>(pane->GetTextInterface()) : nullptr;
        return OVCommand(new OVInsertNonSpeakingCharacterCommand(
            text ? dynamic_cast<OVScript*>(text->GetScript()) : nullptr));
    }
    default:
        break;
    }
    // Whole scenes on the clipboard paste as scenes in a script.
    if (commandId == kPaste)
        if (OVTextInterface* text = pane ? pane->GetTextInterface() : nullptr)
            return OVCommand(new OVScriptPasteCommand(text));
    // A paste also ends up here when there is no pane or the pane has no text interface.
    return OVTextPaneCommandFactory::CreateCommand(commandId, pane);
}
