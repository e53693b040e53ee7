#pragma once

#include <optional>
#include <string>

// How the script notes reach the navigator's script-notes tab: a click on a
// paragraph's note icon brings it forward, a new note shows its tab and
// reloads it, and a change of the note list keeps its table's selection.
// The navigator lives above the script model, so it installs its shower at
// start-up; without one the click only selects the note and the note list
// changes reach no table.
class OVScriptNotePaletteShower
{
public:
    // The navigator's tab of the script notes.
    static constexpr const char* kScriptNotesTab = "ScriptNotes";
    // The note table's column that holds a row's note id.
    static constexpr const char* kUniqueIdColumn = "UniqueId";

    OVScriptNotePaletteShower() = default;
    OVScriptNotePaletteShower(const OVScriptNotePaletteShower&) = delete;
    OVScriptNotePaletteShower& operator=(const OVScriptNotePaletteShower&) = delete;
    virtual ~OVScriptNotePaletteShower();

    virtual void ShowScriptNotes() = 0;

    // The navigator's window. A shower that offers no more than the click
    // answers a hidden navigator without a note table.
    virtual bool IsNavigatorVisible() const;
    virtual void ShowNavigator();
    // The name of the current tab, and switching to a tab by name.
    virtual std::string GetCurrentTab() const;
    virtual void SelectTab(const std::string& tab);
    // Whether the bottom pane shows the script notes, and reloading it.
    virtual bool IsScriptNotePaneShown() const;
    virtual void ReloadScriptNotes();
    // The note table: its selected row from 0 (-1 for none), its number of
    // rows, and the text of a row's cell; nothing when the cell found
    // answers another column.
    virtual int GetSelectedNoteRow() const;
    virtual int GetNoteRowCount() const;
    virtual std::optional<std::string> GetNoteCell(int row, const std::string& column) const;

    // The installer keeps owning it; null removes it.
    static void Install(OVScriptNotePaletteShower* shower);
    static OVScriptNotePaletteShower* GetInstalled();
};
