#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVMoreContinuedDialog;
class OVScript;

// Makes the MORE and CONT'D options dialog of a script. The formatting
// dialogs install the instance at start-up; without one the command opens
// nothing.
class OVMoreContinuedDialogFactory : public OVAbstractSingleton<OVMoreContinuedDialogFactory>
{
public:
    OVMoreContinuedDialogFactory() = default;
    ~OVMoreContinuedDialogFactory() override;

    OVMoreContinuedDialogFactory(const OVMoreContinuedDialogFactory&) = delete;
    OVMoreContinuedDialogFactory& operator=(const OVMoreContinuedDialogFactory&) = delete;

    // The dialog for the script, or null. The caller runs it and lets it
    // go once Run returns: Run is modal.
    virtual std::unique_ptr<OVMoreContinuedDialog> CreateDialog(OVScript& script) = 0;
};
