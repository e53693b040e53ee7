/*
 * Makes Qt MORE and CONT'D dialogs, owned by the caller, through the installed factory instance.
 */
#include "OMMoreContinuedDialogFactory.h"

#include "OMMoreContinuedDialog.h"

std::unique_ptr<OVMoreContinuedDialog> OMMoreContinuedDialogFactory::CreateDialog(OVScript& script)
{
    return std::make_unique<OMMoreContinuedDialog>(script);
}

void OMMoreContinuedDialogFactory::Install()
{
    SetInstance(new OMMoreContinuedDialogFactory);
}

void OMMoreContinuedDialogFactory::Remove()
{
    // The cast fails for another kind of factory or none, which then stays.
    if (dynamic_cast<OMMoreContinuedDialogFactory*>(Instance()))
        DeleteInstance();
}
