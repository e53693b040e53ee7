/*
 * Holds the process-wide pointer to the installed shower and supplies defaults for the rest of the
 * interface. They answer as a hidden navigator without a note table, so a shower that only handles
 * the click need implement nothing but ShowScriptNotes.
 */
#include "OVScriptNotePaletteShower.h"

namespace {

// Not owned: whoever installed a shower must install null before destroying it.
OVScriptNotePaletteShower* gInstalledNotePaletteShower = nullptr;

} // namespace

OVScriptNotePaletteShower::~OVScriptNotePaletteShower() = default;

bool OVScriptNotePaletteShower::IsNavigatorVisible() const
{
    return false;
}

void OVScriptNotePaletteShower::ShowNavigator() {}

std::string OVScriptNotePaletteShower::GetCurrentTab() const
{
    return std::string();
}

void OVScriptNotePaletteShower::SelectTab(const std::string&) {}

bool OVScriptNotePaletteShower::IsScriptNotePaneShown() const
{
    return false;
}

void OVScriptNotePaletteShower::ReloadScriptNotes() {}

int OVScriptNotePaletteShower::GetSelectedNoteRow() const
{
    return -1;
}

int OVScriptNotePaletteShower::GetNoteRowCount() const
{
    return 0;
}

std::optional<std::string> OVScriptNotePaletteShower::GetNoteCell(int, const std::string&) const
{
    return std::nullopt;
}

void OVScriptNotePaletteShower::Install(OVScriptNotePaletteShower* shower)
{
    gInstalledNotePaletteShower = shower;
}

OVScriptNotePaletteShower* OVScriptNotePaletteShower::GetInstalled()
{
    return gInstalledNotePaletteShower;
}
