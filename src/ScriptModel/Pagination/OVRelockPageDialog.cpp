#include "OVRelockPageDialog.h"

namespace {

OVRelockPageDialog* gInstalledRelockPageDialog = nullptr;

} // namespace

OVRelockPageDialog::~OVRelockPageDialog() = default;

void OVRelockPageDialog::Install(OVRelockPageDialog* dialog)
{
    gInstalledRelockPageDialog = dialog;
}

OVRelockPageDialog* OVRelockPageDialog::GetInstalled()
{
    return gInstalledRelockPageDialog;
}

OVRelockPageDialog::Choice OVRelockPageDialog::Choose(const std::vector<std::string>& labels)
{
    if (!gInstalledRelockPageDialog)
        return {};
    return gInstalledRelockPageDialog->ChooseLockedPage(labels);
}
