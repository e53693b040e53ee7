#include "OVCommonDialogFactory.h"

#include "OVSaveAsDialog.h"

OVCommonDialogFactory::~OVCommonDialogFactory() = default;

std::unique_ptr<OVSaveAsDialog>
OVCommonDialogFactory::CreateSaveAsDialog(OVDocument* /*document*/,
                                          const std::vector<std::string>& /*descriptions*/,
                                          const std::vector<std::string>& /*extensions*/,
                                          const std::string& /*title*/, const std::string& /*name*/)
{
    return nullptr;
}
