#pragma once

// The five controls of the navigator's script-note tab, as the script-note
// commands set them; the navigator's tab implements it.
class OMScriptNoteTabController
{
public:
    OMScriptNoteTabController() = default;
    virtual ~OMScriptNoteTabController();

    OMScriptNoteTabController(const OMScriptNoteTabController&) = delete;
    OMScriptNoteTabController& operator=(const OMScriptNoteTabController&) = delete;

    virtual void SetAddGeneralNoteEnabled(bool enabled) = 0;
    virtual void SetRemoveNoteEnabled(bool enabled) = 0;
    virtual void SetAnchorNoteEnabled(bool enabled) = 0;
    // Whether the selected note is anchored.
    virtual void SetAnchoredIndicator(bool anchored) = 0;
    virtual void SetAddNoteInScriptEnabled(bool enabled) = 0;
};
