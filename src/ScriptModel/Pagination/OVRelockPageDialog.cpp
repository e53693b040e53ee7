/*
 * Keeps one chooser pointer and one maker for the process; Choose goes through GetInstalled, which
 * calls the maker only while the pointer is null.
 */
#include "OVRelockPageDialog.h"

#include <utility>

namespace {

OVRelockPageDialog* gInstalledRelockPageDialog = nullptr;

std::function<OVRelockPageDialog*()>& Maker()
{
    // Built on the first call, so a maker can be installed even during static initialisation.
    static std::function<OVRelockPageDialog*()> maker;
    return maker;
}

} // namespace

OVRelockPageDialog::~OVRelockPageDialog() = default;

void OVRelockPageDialog::Install(OVRelockPageDialog* dialog)
{
    gInstalledRelockPageDialog = dialog;
}

void OVRelockPageDialog::InstallMaker(std::function<OVRelockPageDialog*()> maker)
{
    Maker() = std::move(maker);
}

OVRelockPageDialog* OVRelockPageDialog::GetInstalled()
{
    // The result is kept, so the maker runs again only after it gave null or Install cleared the
    // pointer.
    if (!gInstalledRelockPageDialog && Maker())
        gInstalledRelockPageDialog = Maker()();
    return gInstalledRelockPageDialog;
}

OVRelockPageDialog::Choice OVRelockPageDialog::Choose(const std::vector<std::string>& labels)
{
    OVRelockPageDialog* dialog = GetInstalled();
    if (!dialog)
        return {};
    return dialog->ChooseLockedPage(labels);
}
