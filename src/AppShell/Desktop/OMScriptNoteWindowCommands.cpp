/*
 * Claims nine file actions by name, answers false when asked to perform one, and disables any item
 * it is asked to update.
 */
#include "OMScriptNoteWindowCommands.h"

#include "OVCommandUIObject.h"

#include <set>
#include <string>

OMScriptNoteWindowCommands::~OMScriptNoteWindowCommands() = default;

bool OMScriptNoteWindowCommands::RespondsToAction(const std::string& action) const
{
    // Names match whole, colon and case included: "saveDocument:" is claimed, "saveDocument" is
    // not.
    static const std::set<std::string> kStoppedActions{
        "saveDocument:",          "saveDocumentAs:",       "backup:",
        "revertDocumentToSaved:", "saveDocumentTo:",       "saveAsPDF:",
        "printDocument:",         "printPreviewDialogue:", "registerScript:"};
    return kStoppedActions.count(action) != 0;
}

bool OMScriptNoteWindowCommands::PerformAction(const std::string& /*action*/, QAction* /*item*/)
{
    return false;
}

bool OMScriptNoteWindowCommands::UpdateCommand(OVCommandUIObject& command)
{
    command.SetEnabled(false);
    return true;
}
