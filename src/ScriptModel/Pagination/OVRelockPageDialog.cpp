#include "OVRelockPageDialog.h"

namespace {

OVRelockPageDialog* gInstalled = nullptr;

} // namespace

OVRelockPageDialog::~OVRelockPageDialog() = default;

void OVRelockPageDialog::Install(OVRelockPageDialog* dialog)
{
    gInstalled = dialog;
}

OVRelockPageDialog* OVRelockPageDialog::GetInstalled()
{
    return gInstalled;
}

OVRelockPageDialog::Choice OVRelockPageDialog::Choose(const std::vector<std::string>& labels)
{
    if (!gInstalled)
        return {};
    return gInstalled->ChooseLockedPage(labels);
}
