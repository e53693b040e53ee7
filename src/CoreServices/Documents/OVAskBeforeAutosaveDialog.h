#pragma once

#include "OVAskBeforeAutosaveDlgImp.h"
#include "OVModalDialog.h"

#include <string>

// The question the autosave manager asks before it saves a document: save or
// not, and whether to ask again or keep autosaving at all.
class OVAskBeforeAutosaveDialog : public OVModalDialog<OVAskBeforeAutosaveDlgImp>
{
public:
    // The platform dialog from the dialog factory; an empty save-button title
    // keeps the button's own.
    OVAskBeforeAutosaveDialog(const std::string& question, const std::string& informativeText,
                              const std::string& saveButtonTitle);
    ~OVAskBeforeAutosaveDialog() override;

    // The answers of the check boxes after Run.
    bool GetTurnOffAutosave() const;
    bool GetDontAskAgain() const;
};
