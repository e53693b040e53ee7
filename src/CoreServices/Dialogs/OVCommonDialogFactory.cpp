/*
 * Supplies the fallback for each optional dialog: a null pointer, so a platform factory overrides
 * only the creators it supports. The dialog headers are included because destroying a unique_ptr
 * needs the complete type, which the factory's header only forward-declares.
 */
#include "OVCommonDialogFactory.h"

#include "OVChooseDialog.h"
#include "OVGenericSaveAsDialog.h"
#include "OVIndeterminateProgressDlg.h"
#include "OVSaveAsDialog.h"

OVCommonDialogFactory::~OVCommonDialogFactory() = default;

std::unique_ptr<OVSaveAsDialog>
OVCommonDialogFactory::CreateSaveAsDialog(OVDocument* /*document*/,
                                          const std::vector<std::string>& /*descriptions*/,
                                          const std::vector<std::string>& /*extensions*/,
                                          const std::string& /*title*/, const std::string& /*name*/)
{
    // Null means the panel does not exist here, not that the user cancelled; callers must check
    // before running it.
    return nullptr;
}

std::unique_ptr<OVGenericSaveAsDialog>
OVCommonDialogFactory::CreateGenericSaveAsDialog(const std::string& /*name*/)
{
    return nullptr;
}

std::unique_ptr<OVChooseDialog>
OVCommonDialogFactory::CreateChooseDialog(const std::string& /*title*/,
                                          const std::string& /*prompt*/)
{
    return nullptr;
}

std::unique_ptr<OVIndeterminateProgressDlg>
OVCommonDialogFactory::CreateIndeterminateProgressDialog(const std::string& /*title*/,
                                                         const std::string& /*message*/,
                                                         bool /*showCancel*/)
{
    return nullptr;
}

// Separate from the modal creator above: overriding one leaves the other answering null.
std::unique_ptr<OVIndeterminateProgressDlg> OVCommonDialogFactory::CreateModelessProgressDialog(
    const std::string& /*title*/, const std::string& /*message*/, bool /*showCancel*/)
{
    return nullptr;
}
