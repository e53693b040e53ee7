/*
 * Answers questions about the navigator palette and drives it on behalf of the script notes. It
 * stores no palette: GetPalette looks it up from the navigator each time, and the row methods go
 * one step further through GetNoteList, which needs the note list as the palette's top panel. When
 * either lookup fails, queries answer false, empty, -1 or 0 and commands do nothing. Install
 * registers one shared instance and the row selector, and Remove clears both.
 */
#include "OMScriptNotePaletteShower.h"

#include "OMDynamicTable.h"
#include "OMNavScriptNoteNavigatorController.h"
#include "OMNavigatorWindow.h"
#include "OVDynamic.h"
#include "OVNavBottomPaneController.h"
#include "OVNavScriptNoteController.h"
#include "OVNavigator.h"
#include "OVScriptNoteFinder.h"

namespace {

OMScriptNotePaletteShower gScriptNotePaletteShower;

} // namespace

void OMScriptNotePaletteShower::Install()
{
    OVScriptNotePaletteShower::Install(&gScriptNotePaletteShower);
    OVScriptNoteFinder::SetNoteRowSelector(
        [](std::int32_t noteId) { SelectNoteRow(static_cast<int>(noteId)); });
}

void OMScriptNotePaletteShower::Remove()
{
    OVScriptNoteFinder::SetNoteRowSelector(nullptr);
    OVScriptNotePaletteShower::Install(nullptr);
}

OMNavigatorWindow* OMScriptNotePaletteShower::GetPalette()
{
    // The program makes its navigator at start-up; none is made here.
    OVNavigator* navigator = OVNavigator::FindInstance();
    return navigator ? dynamic_cast<OMNavigatorWindow*>(navigator->GetNavigatorWindow()) : nullptr;
}

OMNavScriptNoteNavigatorController* OMScriptNotePaletteShower::GetNoteList()
{
    OMNavigatorWindow* palette = GetPalette();
    return palette ? dynamic_cast<OMNavScriptNoteNavigatorController*>(palette->GetTopPanel())
                   : nullptr;
}

void OMScriptNotePaletteShower::ShowScriptNotes()
{
    // Both steps are conditional, so a palette that already shows the notes keeps its tab without
    // a second selection.
    if (!IsNavigatorVisible())
        ShowNavigator();
    if (!IsScriptNotePaneShown())
        SelectTab(kScriptNotesTab);
}

bool OMScriptNotePaletteShower::IsNavigatorVisible() const
{
    const OMNavigatorWindow* palette = GetPalette();
    return palette && palette->IsVisible();
}

void OMScriptNotePaletteShower::ShowNavigator()
{
    if (OMNavigatorWindow* palette = GetPalette())
        palette->Show();
}

std::string OMScriptNotePaletteShower::GetCurrentTab() const
{
    const OMNavigatorWindow* palette = GetPalette();
    return palette ? palette->GetTabName() : std::string();
}

void OMScriptNotePaletteShower::SelectTab(const std::string& tab)
{
    if (OMNavigatorWindow* palette = GetPalette())
        palette->SelectTab(tab);
}

bool OMScriptNotePaletteShower::IsScriptNotePaneShown() const
{
    OMNavigatorWindow* palette = GetPalette();
    // The kind of bottom pane decides, not the tab's name; a null pane casts to null and answers
    // false.
    return palette && dynamic_cast<OVNavScriptNoteController*>(palette->GetBottomPane());
}

void OMScriptNotePaletteShower::ReloadScriptNotes()
{
    OMNavigatorWindow* palette = GetPalette();
    if (!palette)
        return;
    if (OVDynamic* dynamic = palette->GetDynamic())
        dynamic->RebuildAll();
    if (OVNavBottomPaneController* bottom = palette->GetBottomPane())
        bottom->Refresh();
    palette->UpdateTopPanel();
}

int OMScriptNotePaletteShower::GetSelectedNoteRow() const
{
    OMNavScriptNoteNavigatorController* list = GetNoteList();
    return list ? list->GetTable()->GetSelectedRow() : -1;
}

int OMScriptNotePaletteShower::GetNoteRowCount() const
{
    OMNavScriptNoteNavigatorController* list = GetNoteList();
    return list ? list->GetTable()->GetRowCount() : 0;
}

std::optional<std::string> OMScriptNotePaletteShower::GetNoteCell(int row,
                                                                  const std::string& column) const
{
    OMNavScriptNoteNavigatorController* list = GetNoteList();
    // With 3 rows, only 0 to 2 reach GetCell.
    if (!list || row < 0 || row >= list->GetTable()->GetRowCount())
        return std::nullopt;
    const OVDynamicCell cell = list->GetTable()->GetCell(row, column);
    // A cell that comes back under another key counts as absent, which keeps "no such column"
    // apart from a cell whose value is empty.
    if (cell.mKey != column)
        return std::nullopt;
    return cell.mValue;
}

void OMScriptNotePaletteShower::SelectNoteRow(int noteId)
{
    OMNavScriptNoteNavigatorController* list = GetNoteList();
    if (!list)
        return;
    OMDynamicTable& table = *list->GetTable();
    // A note id is not a row number, so the table has to translate it first; a negative row means
    // the note is not listed.
    const int row = table.FindRowByUniqueId(noteId);
    if (row < 0)
        return;
    table.SelectRow(row);
    table.ScrollRowToVisible(row);
    table.HandleRowSelection(row, 0);
}
