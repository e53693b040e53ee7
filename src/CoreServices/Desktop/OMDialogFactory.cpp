/*
 * Makes each dialog as its concrete Qt type and hands it over as a pointer to the base type, so
 * the caller owns it and the factory keeps none of them.
 */
#include "OMDialogFactory.h"

#include "OMAskBeforeAutosaveDialog.h"
#include "OMChooseFolderDialog.h"

#include "OMProgressDialog.h"
#include "OMProgressUpdater.h"

OMDialogFactory::OMDialogFactory() = default;

OMDialogFactory::~OMDialogFactory() = default;

std::unique_ptr<OVProgressDialog> OMDialogFactory::CreateProgressDialog(const std::string&, bool,
                                                                        bool)
{
    // Starting the dialog is left to the caller, unlike in CreateStartedProgressDialog.
    return std::make_unique<OMProgressDialog>();
}

std::unique_ptr<OVProgressUpdaterImp> OMDialogFactory::CreateProgressUpdater()
{
    return std::make_unique<OMProgressUpdater>();
}

std::unique_ptr<OVProgressDialog>
OMDialogFactory::CreateStartedProgressDialog(const std::string& caption, const std::string&)
{
    auto dialog = std::make_unique<OMProgressDialog>();
    // Started through the concrete type, before the pointer is turned into one to the base type.
    dialog->Start(caption, {0, 0});
    return dialog;
}

std::unique_ptr<OVChooseDirectoryDialogImp>
OMDialogFactory::NewChooseDirectoryDialog(const OVDirectorySpec& initial, const std::string& prompt)
{
    return std::make_unique<OMChooseFolderDialog>(initial, prompt);
}

std::unique_ptr<OVAskBeforeAutosaveDlgImp>
OMDialogFactory::NewAskBeforeAutosaveDialog(const std::string& title, const std::string& message,
                                            const std::string& saveButtonTitle)
{
    return std::make_unique<OMAskBeforeAutosaveDialog>(title, message, saveButtonTitle);
}
