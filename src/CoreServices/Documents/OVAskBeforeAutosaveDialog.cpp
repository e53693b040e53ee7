/*
 * Puts the autosave question through a platform dialog: the constructor has the factory build the
 * implementation and hands it to the base class, and the getters read the check-box answers back
 * from it.
 */
#include "OVAskBeforeAutosaveDialog.h"

#include "OVAssert.h"
#include "OVDialogFactory.h"

namespace {

std::unique_ptr<OVAskBeforeAutosaveDlgImp>
NewAskBeforeAutosaveImp(const std::string& question, const std::string& informativeText,
                        const std::string& saveButtonTitle)
{
    OVDialogFactory* factory = OVDialogFactory::Instance();
    // The factory must be installed before this dialog is constructed.
    OV_ASSERT(factory);
    // The question goes on the window as its title; the informative text is
    // the message inside.
    return factory->CreateAskBeforeAutosaveDialog(informativeText, question, saveButtonTitle);
}

} // namespace

OVAskBeforeAutosaveDialog::OVAskBeforeAutosaveDialog(const std::string& question,
                                                     const std::string& informativeText,
                                                     const std::string& saveButtonTitle)
    : OVModalDialog(NewAskBeforeAutosaveImp(question, informativeText, saveButtonTitle))
{}

OVAskBeforeAutosaveDialog::~OVAskBeforeAutosaveDialog() = default;

bool OVAskBeforeAutosaveDialog::GetTurnOffAutosave() const
{
    // The implementation's flag starts false, so an untouched check box means autosave stays on.
    return GetImp().GetTurnOffAutosave();
}

bool OVAskBeforeAutosaveDialog::GetDontAskAgain() const
{
    return GetImp().GetDontAskAgain();
}
