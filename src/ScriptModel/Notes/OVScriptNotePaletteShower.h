#pragma once

// How a click on a paragraph's note icon brings the navigator forward on
// its script-notes tab. The navigator lives above the script model, so it
// installs its shower at start-up; without one the click only selects the
// note.
class OVScriptNotePaletteShower
{
public:
    OVScriptNotePaletteShower() = default;
    OVScriptNotePaletteShower(const OVScriptNotePaletteShower&) = delete;
    OVScriptNotePaletteShower& operator=(const OVScriptNotePaletteShower&) = delete;
    virtual ~OVScriptNotePaletteShower();

    virtual void ShowScriptNotes() = 0;

    // The installer keeps owning it; null removes it.
    static void Install(OVScriptNotePaletteShower* shower);
    static OVScriptNotePaletteShower* GetInstalled();
};
