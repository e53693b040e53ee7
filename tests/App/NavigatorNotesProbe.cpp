// The navigator's Script Notes tab in the running program, driven as a
// writer drives it on the offscreen platform with a home of its own: three
// scenes typed; Tools > Navigator > Script Notes shows the tab; the tab's
// buttons add a note in scene 2, a general note and a note in scene 1. The
// table sorted by "Order" lists the general note first, then the two
// anchored notes in script order. The general note picked and blue chosen
// in the note pane is one undo step of the note colour, a note added next
// is blue, and the saved script opens again with the general note blue.
// With ORVANE_NOTES_SHOT set, the palette is saved to that image file.

#include "OMDynamicTable.h"
#include "OMDynamicTableView.h"
#include "OMMainMenuBar.h"
#include "OMNavScriptNoteController.h"
#include "OMNavScriptNoteNavigatorController.h"
#include "OMNavigatorWindow.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OVNavigator.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteColorUndoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVUndoMgr.h"
#include "ProbeNavigatorMenu.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"
#include "ProgramProbeScripts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <string>

namespace {

ProgramProbe& NotesProbe()
{
    static ProgramProbe probe("navigator_notes");
    return probe;
}

void NotesCheck(bool condition, const std::string& what)
{
    NotesProbe().Check(condition, what);
}

std::string NoteColumn(OMDynamicTable* table, const std::string& name)
{
    std::string values;
    for (int row = 0; row < table->GetRowCount(); ++row)
        values += (row ? "|" : "") + table->GetCell(row, name).mValue;
    return values;
}

// The caret at the start of the paragraph, in the script and its view.
void PutProbeCaret(OVScript* script, OMQuireTextView* view, int paragraph)
{
    OVSPText* text = script->GetText();
    std::int32_t start = 0;
    for (int each = 0; each < paragraph; ++each)
        start = text->GetParagraphRange(start).mEnd;
    text->SetSelection(OVRangeSpec(start, start), false);
    view->GetDisplayPane().SyncSelection();
    SettleProbeEvents();
}

void ClickProbeButton(QAbstractButton* button, const std::string& what)
{
    NotesCheck(button->isEnabled(), what + " is offered");
    QTest::mouseClick(button, Qt::LeftButton);
    SettleProbeEvents();
}

void DriveTheScriptNotesTab(const std::filesystem::path& home)
{
    const FrontProbeScript front = CheckFrontProbeScript(NotesCheck);
    if (!front.mView || !front.mScript)
        return;
    OVScript* script = front.mScript->GetQuireDocument()->GetScript();
    auto* navigator =
        dynamic_cast<OMNavigatorWindow*>(OVNavigator::GetInstance().GetNavigatorWindow());
    NotesCheck(navigator != nullptr, "the program made its navigator");
    if (!navigator)
        return;
    TypeProbeScenes(front.mView, {"int. house - day", "ext. barn - night", "int. barn - dawn"},
                    "Rain falls.");

    ActivateProbeWindow(front.mWindow);
    QAction* item = NavigatorScriptNotesItem(front.mWindow);
    NotesCheck(item != nullptr, "the Tools menu has Navigator > Script Notes");
    if (!item)
        return;
    PerformMenuItem(*item, front.mWindow);
    SettleProbeEvents();
    auto* list = dynamic_cast<OMNavScriptNoteNavigatorController*>(navigator->GetTopPanel());
    auto* pane = dynamic_cast<OMNavScriptNoteController*>(navigator->GetBottomPanel());
    NotesCheck(navigator->IsVisible() && navigator->GetTabName() == "ScriptNotes" && list && pane,
               "Tools > Navigator > Script Notes showed the tab (" + navigator->GetTabName() + ")");
    if (!list || !pane)
        return;

    PutProbeCaret(script, front.mView, 3);
    ClickProbeButton(list->GetAddNoteInScriptButton(), "Add Note in Script");
    ClickProbeButton(list->GetAddGeneralNoteButton(), "Add General Note");
    PutProbeCaret(script, front.mView, 1);
    ClickProbeButton(list->GetAddNoteInScriptButton(), "Add Note in Script");
    OVScriptNoteMgr& notes = *script->GetText()->GetScriptNoteMgr();
    NotesCheck(notes.GetScriptNoteCount() == 3, "the buttons added three notes");
    if (notes.GetScriptNoteCount() != 3)
        return;
    const std::int32_t barn = notes.GetScriptNoteAt(0)->GetId();
    const std::int32_t general = notes.GetScriptNoteAt(1)->GetId();
    const std::int32_t house = notes.GetScriptNoteAt(2)->GetId();
    OMDynamicTable* table = list->GetTable();
    const std::string order =
        std::to_string(general) + "|" + std::to_string(house) + "|" + std::to_string(barn);
    NotesCheck(NoteColumn(table, "UniqueId") == order && NoteColumn(table, "Order") == "|1|2",
               "sorted by Order the general note comes first (" + NoteColumn(table, "UniqueId") +
                   " anchored at " + std::to_string(notes.FindAnchorParagraph(barn)) + " and " +
                   std::to_string(notes.FindAnchorParagraph(house)) + ")");

    ActivateProbeWindow(navigator->GetWindow());
    OMDynamicTableView* view = list->GetTableView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view->visualRect(view->model()->index(0, 1)).center());
    SettleProbeEvents();
    NotesCheck(navigator->GetBottomPane()->GetSelectedIndex(nullptr) == general,
               "the click showed the general note in the pane");
    OVUndoMgr& undo = *script->GetUndoMgr();
    const int steps = undo.GetUndoCount();
    QComboBox* colours = pane->GetColorMenu();
    colours->setFocus();
    colours->setCurrentIndex(5);
    emit colours->activated(5);
    SettleProbeEvents();
    NotesCheck(undo.GetUndoCount() == steps + 1 &&
                   dynamic_cast<OVScriptNoteColorUndoObject*>(undo.GetUndoTop()) != nullptr,
               "blue is one undo step of the note colour");
    NotesCheck(OVScriptNoteMgr::GetNoteColorIndex(notes.FindScriptNote(general)->GetColor()) == 5,
               "the general note is blue");
    SaveProbeShot(navigator->GetWindow(), "ORVANE_NOTES_SHOT", NotesCheck);
    ClickProbeButton(list->GetAddGeneralNoteButton(), "Add General Note");
    const std::shared_ptr<OVScriptNote> added =
        notes.GetScriptNoteCount() == 4 ? notes.GetScriptNoteAt(3) : nullptr;
    NotesCheck(added && OVScriptNoteMgr::GetNoteColorIndex(added->GetColor()) == 5,
               "a new note takes blue");

    // The reopened script numbers its notes anew: its two unanchored notes
    // are the general note and the one added after it.
    const std::filesystem::path file = home / "Notes.ovx";
    OMNSDocument* reopened = ReopenProbeScriptAs(front.mDocument, front.mWindow, file, NotesCheck);
    OVSPText* text = ProbeScriptText(reopened);
    OVScriptNoteMgr* again = text ? text->GetScriptNoteMgr() : nullptr;
    int blue = 0;
    for (std::int32_t at = 0; again && at < again->GetScriptNoteCount(); ++at) {
        const std::shared_ptr<OVScriptNote> note = again->GetScriptNoteAt(at);
        if (!note->IsAnchored() && OVScriptNoteMgr::GetNoteColorIndex(note->GetColor()) == 5)
            ++blue;
    }
    NotesCheck(again && again->GetScriptNoteCount() == 4 && blue == 2,
               "the saved script opened again with its two general notes blue");
}

} // namespace

int NavigatorNotesProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(NotesProbe(), "navigator-notes", DriveTheScriptNotesTab);
}
