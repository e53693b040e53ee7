#include "OVScriptNotePaletteShower.h"

namespace {

OVScriptNotePaletteShower* gInstalledNotePaletteShower = nullptr;

} // namespace

OVScriptNotePaletteShower::~OVScriptNotePaletteShower() = default;

void OVScriptNotePaletteShower::Install(OVScriptNotePaletteShower* shower)
{
    gInstalledNotePaletteShower = shower;
}

OVScriptNotePaletteShower* OVScriptNotePaletteShower::GetInstalled()
{
    return gInstalledNotePaletteShower;
}
