#pragma once

#include "OMCommandValidator.h"
#include "OMResponder.h"

// The link a script-note window puts in its chain before its document: the
// document's file commands (Save, Save As, Backup, Revert, Export, Save as
// PDF, Print, Print Preview, Register Script) stop here and do nothing, and
// every item this link is asked about is disabled. The script-note window
// derives from it.
class OMScriptNoteWindowCommands : public OMResponder, public OMCommandValidator
{
public:
    OMScriptNoteWindowCommands() = default;
    ~OMScriptNoteWindowCommands() override;

    bool RespondsToAction(const std::string& action) const override;
    // Does nothing and answers false: the item stays disabled.
    bool PerformAction(const std::string& action, QAction* item) override;
    // Disables the item and answers true.
    bool UpdateCommand(OVCommandUIObject& command) override;
};
