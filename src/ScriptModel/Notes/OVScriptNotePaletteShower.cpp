#include "OVScriptNotePaletteShower.h"

namespace {

OVScriptNotePaletteShower* gInstalled = nullptr;

} // namespace

OVScriptNotePaletteShower::~OVScriptNotePaletteShower() = default;

void OVScriptNotePaletteShower::Install(OVScriptNotePaletteShower* shower)
{
    gInstalled = shower;
}

OVScriptNotePaletteShower* OVScriptNotePaletteShower::GetInstalled()
{
    return gInstalled;
}
