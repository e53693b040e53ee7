// Script notes through Undo and Redo in the running program, driven as a
// writer drives it on the offscreen platform with a home of its own: a scene
// typed; Tools > Navigator > Script Notes; two general notes added with the
// tab's button, each named and written in the note pane by keys; the script
// saved; then 25 x Ctrl+Z and 25 x Ctrl+Shift+Z in the script's window. Both
// notes keep their names and texts, in the program and in the file saved
// again.

#include "OMMainMenuBar.h"
#include "OMNavScriptNoteController.h"
#include "OMNavScriptNoteNavigatorController.h"
#include "OMNavigatorWindow.h"
#include "OMQuireTextView.h"
#include "OMSceneSummaryEditView.h"
#include "OVNavigator.h"
#include "OVQuireText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "ProbeNavigatorMenu.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"
#include "ProgramProbeScripts.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

// Drives the running program with synthetic keys and clicks and judges it by comparing two
// snapshots of the notes, one taken before the undos and one after the redos. NamesAndTexts
// flattens the note manager into a map of strings, and Described prints such a map in the
// messages. Results go through NotesUndoCheck into a single static probe, the same one handed to
// RunProgramProbe. The order of steps counts: the first snapshot needs both notes finished, and
// the Save As before the undos gives the closing Ctrl+S a file to write to.
ProgramProbe& NotesUndoProbe()
{
    static ProgramProbe probe("notes_undo_redo");
    return probe;
}

void NotesUndoCheck(bool condition, const std::string& what)
{
    NotesUndoProbe().Check(condition, what);
}

// Each note's name and text, by id.
std::map<std::int32_t, std::string> NamesAndTexts(OVScriptNoteMgr& notes)
{
    std::map<std::int32_t, std::string> shown;
    for (const auto& [id, note] : notes.GetNoteMap()) {
        // The range from 0 to the text's length takes the whole body, so a note named Rain holding
        // "Heavier rain." is shown as "Rain / Heavier rain.".
        const OVQuireText& body = *note->GetText();
        shown[id] = note->GetName() + " / " +
                    body.GetText(OVRangeSpec(0, body.GetTextLength()), false, false);
    }
    return shown;
}

// Used for messages alone: a note with id 1 prints as "[1 Rain / Heavier rain.]", and an empty map
// gives an empty string.
std::string Described(const std::map<std::int32_t, std::string>& notes)
{
    std::string text;
    for (const auto& [id, shown] : notes)
        text += "[" + std::to_string(id) + " " + shown + "]";
    return text;
}

void DriveNotesUndoRedo(const std::filesystem::path& home)
{
    const FrontProbeScript front = CheckFrontProbeScript(NotesUndoCheck);
    if (!front.mView || !front.mScript)
        return;
    OVScript* script = front.mScript->GetQuireDocument()->GetScript();
    auto* navigator =
        dynamic_cast<OMNavigatorWindow*>(OVNavigator::GetInstance().GetNavigatorWindow());
    NotesUndoCheck(navigator != nullptr, "the program made its navigator");
    // The check above has already recorded the failure; returning keeps the later steps from using
    // a null pointer.
    if (!navigator)
        return;
    TypeProbeScenes(front.mView, {"int. house - day"}, "Rain falls.");
    ActivateProbeWindow(front.mWindow);
    QAction* item = NavigatorScriptNotesItem(front.mWindow);
    NotesUndoCheck(item != nullptr, "the Tools menu has Navigator > Script Notes");
    if (!item)
        return;
    PerformMenuItem(*item, front.mWindow);
    SettleProbeEvents();
    // The panels are fetched after the menu item has run. A panel of another kind casts to null,
    // so the casts double as the test that the right tab came up.
    auto* list = dynamic_cast<OMNavScriptNoteNavigatorController*>(navigator->GetTopPanel());
    auto* pane = dynamic_cast<OMNavScriptNoteController*>(navigator->GetBottomPanel());
    NotesUndoCheck(list && pane, "the Script Notes tab shows");
    if (!list || !pane)
        return;

    OVScriptNoteMgr& notes = *script->GetText()->GetScriptNoteMgr();
    const std::pair<const char*, const char*> written[] = {{"Rain", "Heavier rain."},
                                                           {"Vet", "Call the vet."}};
    for (const auto& [name, text] : written) {
        // The navigator must be the active window for setFocus to give its fields the keyboard
        // focus.
        ActivateProbeWindow(navigator->GetWindow());
        QTest::mouseClick(list->GetAddGeneralNoteButton(), Qt::LeftButton);
        SettleProbeEvents();
        QLineEdit* field = pane->GetNameField();
        field->setFocus();
        // With the old name selected, the typed one replaces it instead of being added to it.
        field->selectAll();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
        SettleProbeEvents();
        OMSceneSummaryEditView* body = pane->GetNoteTextField();
        // QTest sends keys straight to the widget it is given, so they must go to the focus proxy
        // where the field has one.
        QWidget* typed = body->focusProxy() ? body->focusProxy() : body;
        typed->setFocus();
        SettleProbeEvents();
        QTest::keyClicks(typed, text);
        SettleProbeEvents();
        // The text goes into the note as the field loses the focus.
        field->setFocus();
        SettleProbeEvents();
    }
    const std::map<std::int32_t, std::string> before = NamesAndTexts(notes);
    // The map is ordered by id, so this also requires the note added first to have the lower id.
    NotesUndoCheck(before.size() == 2 && before.begin()->second == "Rain / Heavier rain." &&
                       before.rbegin()->second == "Vet / Call the vet.",
                   "two notes named and written in the pane (" + Described(before) + ")");

    const std::filesystem::path file = home / "Notes.ovx";
    ActivateProbeWindow(front.mWindow);
    // Arranged before the keys are sent, because a modal panel would keep keySequence from
    // returning until it is closed.
    AnswerProbeFilePanelWith(file, NotesUndoCheck);
    QTest::keySequence(front.mWindow, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    SettleProbeEvents();
    NotesUndoCheck(std::filesystem::exists(file), "the script was saved");

    ActivateProbeWindow(front.mWindow);
    // The focus was last in the note pane, so it is put back in the script before the undo keys.
    front.mView->setFocus();
    // The count is fixed, not read from the undo manager; it has to reach back past the adding of
    // the first note, which the check for zero notes confirms.
    for (int each = 0; each < 25; ++each) {
        QTest::keySequence(front.mWindow, QKeySequence(Qt::CTRL | Qt::Key_Z));
        SettleProbeEvents();
    }
    NotesUndoCheck(notes.GetScriptNoteCount() == 0,
                   "25 undos took both notes away (" + Described(NamesAndTexts(notes)) + ")");
    // As many redos as undos, so that the steps taken back are all brought forward again.
    for (int each = 0; each < 25; ++each) {
        QTest::keySequence(front.mWindow, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        SettleProbeEvents();
    }
    const std::map<std::int32_t, std::string> after = NamesAndTexts(notes);
    // Map equality compares the ids as well as the strings, so a note that came back under a new
    // id would fail here.
    NotesUndoCheck(after == before, "25 redos gave both notes back with their names and texts (" +
                                        Described(after) + ")");

    // No panel answer is arranged this time, since the script already has its file.
    QTest::keySequence(front.mWindow, QKeySequence(Qt::CTRL | Qt::Key_S));
    SettleProbeEvents();
    std::ifstream saved(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(saved)),
                            std::istreambuf_iterator<char>());
    // The names are sought with their quotes because the scene's own "Rain falls." would satisfy a
    // search for the bare word Rain.
    NotesUndoCheck(bytes.find("Heavier rain.") != std::string::npos &&
                       bytes.find("Call the vet.") != std::string::npos &&
                       bytes.find("\"Rain\"") != std::string::npos &&
                       bytes.find("\"Vet\"") != std::string::npos,
                   "the script saved again holds both notes' names and texts");
}

} // namespace

int NotesUndoRedoProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(NotesUndoProbe(), "notes-undo-redo", DriveNotesUndoRedo);
}
