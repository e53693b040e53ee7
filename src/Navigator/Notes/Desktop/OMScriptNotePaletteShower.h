#pragma once

#include "OVScriptNotePaletteShower.h"

class OMNavigatorWindow;
class OMNavScriptNoteNavigatorController;

// How the script notes reach the navigator palette on Qt: a click on a note
// icon brings the Script Notes tab forward, a new note reloads it, and the
// note finder selects a note's row in its table. Install puts both hand-offs
// in place for the program's navigator; Remove takes them away.
class OMScriptNotePaletteShower : public OVScriptNotePaletteShower
{
public:
    static void Install();
    static void Remove();

    void ShowScriptNotes() override;
    bool IsNavigatorVisible() const override;
    void ShowNavigator() override;
    std::string GetCurrentTab() const override;
    void SelectTab(const std::string& tab) override;
    bool IsScriptNotePaneShown() const override;
    void ReloadScriptNotes() override;
    int GetSelectedNoteRow() const override;
    int GetNoteRowCount() const override;
    std::optional<std::string> GetNoteCell(int row, const std::string& column) const override;

    // Selects the note's row in the note table, which posts
    // "Select ScriptNote"; nothing when the table does not list it.
    static void SelectNoteRow(int noteId);

private:
    // The program's palette; null before the navigator is made.
    static OMNavigatorWindow* GetPalette();
    // The note table when the palette shows it.
    static OMNavScriptNoteNavigatorController* GetNoteList();
};
