// The script's own undo steps in the running program, driven as a writer
// drives it on the offscreen platform with a home of its own: three scenes
// and two speeches are typed into the untitled script, Dual Dialogue is
// chosen from the Format menu on the first cue, then Edit > Undo, Edit >
// Redo and Edit > Undo: the text is the typed one again. Then a scene is
// renamed and three scenes coloured through the script, each its own step,
// and Edit > Undo twice puts titles and colours back. With
// ORVANE_SCRIPT_UNDO_SHOT set, the window is saved to that image file while
// the block stands.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScenePropertyUndoObject.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "OVUndoable.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"
#include "StUndoGroup.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Starts the program in this process and plays a session inside its event loop. The session takes
// a snapshot of the text as typed and one with the block made, then compares the text with them
// after Undo and Redo chosen through the window's menu items. Its second half makes scene edits
// directly on the script, each under its own undo group, and takes them back through the same Undo
// item. The checks gather in one static probe, shared by the session and the main function, so
// failures on either side count in the final answer. Parts are installed before the run and
// removed after it.
ProgramProbe& ScriptUndoProbe()
{
    static ProgramProbe probe("script_undo_objects");
    return probe;
}

void ScriptUndoCheck(bool condition, const std::string& what)
{
    ScriptUndoProbe().Check(condition, what);
}

// The window's menu item that sends the action, or that carries the command
// id when no action is given.
QAction* ScriptUndoMenuItem(QWidget* window, const std::string& action, int commandId = 0)
{
    // The two ways to search exclude each other: a non-empty action is compared by name, and an
    // empty one falls through to the command id. An item without data reads as id 0, so a call
    // with neither argument would match the first such item.
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    for (QAction* item : bar->findChildren<QAction*>()) {
        // The conditional binds more loosely than the &&, so submenu titles are ruled out in the
        // command id search but not in the action search.
        if (!action.empty() ? GetMenuItemAction(*item) == action
                            : item->data().toInt() == commandId && !item->menu())
            return item;
    }
    return nullptr;
}

// Chooses the item as the menu would: validated first, then sent.
bool ScriptUndoChoose(QWidget* window, QAction* item)
{
    // A null item answers false here, so a failed lookup can be passed straight in and shows up as
    // a failed check instead of a crash.
    if (!item || !ValidateMenuItem(*item, window))
        return false;
    const bool ran = PerformMenuItem(*item, window);
    // Pending events are run before returning, so the caller reads the text after the command's
    // follow-up work; the command's own answer is kept across this.
    SettleProbeEvents();
    return ran;
}

std::string ScriptUndoAllText(OVSPText& text)
{
    // The snapshots and the later readings come through here with the same flags, so the equality
    // checks compare like with like.
    return text.GetText(OVDocumentRangeSpec(), false, false);
}

void DriveTheScriptUndoSession()
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    // With no document open, each pointer that follows becomes null in turn, and the checks below
    // report it before anything is used.
    OMNSDocument* document = documents.empty() ? nullptr : documents.front();
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    ScriptUndoCheck(window && ActivateProbeWindow(window),
                    "the untitled script's window is active");
    QWidget* view = window ? FindProbeWidget<OMQuireTextView>(window) : nullptr;
    OVSPDocument* scriptDocument = ProbeScriptDocument(document);
    OVSPText* text = scriptDocument ? scriptDocument->GetSPText() : nullptr;
    OVScript* script = scriptDocument ? scriptDocument->GetScript() : nullptr;
    ScriptUndoCheck(view && text && script, "the script's window has a text view");
    // A failed check is recorded but does not stop the session, so the pointers used from here on
    // need this return of their own.
    if (!view || !text || !script)
        return;
    view->setFocus();

    // Return lets the program pick the new paragraph's element; the type is set only where that
    // pick differs from the wanted one. The caret's position after Return is what finds the new
    // paragraph.
    const auto newParagraph = [&](int type) {
        QTest::keyClick(view, Qt::Key_Return);
        const std::int32_t at = text->GetSelection().mStart;
        if (text->GetElementTypeAt(at) != type)
            text->GetScript()->SetElementType(type, OVRangeSpec(at), true);
    };
    QTest::keyClicks(view, "int. barn - night");
    newParagraph(OVElement::kCharacterType);
    QTest::keyClicks(view, "oda");
    newParagraph(OVElement::kDialogueType);
    QTest::keyClicks(view, "Who's there?");
    newParagraph(OVElement::kCharacterType);
    QTest::keyClicks(view, "ben");
    newParagraph(OVElement::kDialogueType);
    QTest::keyClicks(view, "Only me.");
    newParagraph(OVElement::kSceneHeadingType);
    QTest::keyClicks(view, "ext. yard - night");
    newParagraph(OVElement::kActionType);
    QTest::keyClicks(view, "Mud.");
    newParagraph(OVElement::kSceneHeadingType);
    QTest::keyClicks(view, "int. kitchen - day");
    newParagraph(OVElement::kActionType);
    QTest::keyClicks(view, "Bread.");
    SettleProbeEvents();
    // The scene list is rebuilt from the text just typed before it is counted; the three headings
    // are barn, yard and kitchen.
    script->RebuildScenes();
    // This is the reference text: both Undos of the block, and the end of the session, must give
    // exactly this string again.
    const std::string typed = ScriptUndoAllText(*text);
    ScriptUndoCheck(script->GetSceneCount() == 3 && typed.find("Only me.") != std::string::npos,
                    "three scenes and two speeches were typed (" + typed + ")");

    // Dual Dialogue on the first cue, from the Format menu.
    const std::int32_t cue = text->GetParagraphRange(0).mEnd;
    // The end of paragraph 0 serves as the offset where the first cue begins. The caret goes one
    // character further, inside "oda", and the block is later looked up at the offset itself.
    text->SetSelection(OVRangeSpec(cue + 1, cue + 1), true);
    // The caret was moved in the text and not by a key or click in the view, so the display pane
    // is synced before the command is chosen.
    static_cast<OMQuireTextView*>(view)->GetDisplayPane().SyncSelection();
    QAction* dual = ScriptUndoMenuItem(window, "", 5009);
    ScriptUndoCheck(dual != nullptr, "the menu bar has Dual Dialogue");
    ScriptUndoCheck(ScriptUndoChoose(window, dual), "Dual Dialogue ran");
    const std::string made = ScriptUndoAllText(*text);
    // The embedded reference at the old cue offset is what shows that a block was made; a changed
    // text alone would not.
    ScriptUndoCheck(text->GetEmbeddedRefAt(OVTextPosition(cue)).GetType() ==
                        OVEmbeddedRef::kDualDialogue,
                    "the two speeches became a dual-dialogue block");
    if (const char* shot = std::getenv("ORVANE_SCRIPT_UNDO_SHOT"))
        ScriptUndoCheck(window->grab().save(QString::fromLocal8Bit(shot)), "the window was saved");

    QAction* undo = ScriptUndoMenuItem(window, "undo:");
    QAction* redo = ScriptUndoMenuItem(window, "redo:");
    ScriptUndoCheck(undo && redo, "the Edit menu has Undo and Redo");
    if (!undo || !redo)
        return;
    ScriptUndoCheck(ScriptUndoChoose(window, undo), "Edit > Undo ran");
    // One Undo has to take back the whole command: a block undone in part would leave a text
    // different from the typed one.
    ScriptUndoCheck(ScriptUndoAllText(*text) == typed,
                    "Undo gave the typed text back (" + ScriptUndoAllText(*text) + ")");
    ScriptUndoCheck(ScriptUndoChoose(window, redo), "Edit > Redo ran");
    // Both the text and the reference's type are compared, so a Redo that brought back the
    // characters without the block would fail.
    ScriptUndoCheck(ScriptUndoAllText(*text) == made &&
                        text->GetEmbeddedRefAt(OVTextPosition(cue)).GetType() ==
                            OVEmbeddedRef::kDualDialogue,
                    "Redo made the block again");
    ScriptUndoCheck(ScriptUndoChoose(window, undo), "Edit > Undo ran again");
    ScriptUndoCheck(ScriptUndoAllText(*text) == typed,
                    "the text equals the typed one (" + ScriptUndoAllText(*text) + ")");

    // A scene renamed and three scenes coloured, each a step of its own.
    script->RebuildScenes();
    // The scenes are copied out after a fresh rebuild, since the text was changed and restored in
    // between. The return below protects the fixed indices 0 to 2 used from here on.
    const std::vector<OVScene> all(script->GetScenesBegin(), script->GetScenesEnd());
    ScriptUndoCheck(all.size() == 3, "the script still has three scenes");
    if (all.size() != 3)
        return;
    // The old title and colours are kept as plain values, because the edits below overwrite them
    // in the script.
    const std::string title = all[1].GetTitle();
    std::vector<int> colours;
    for (const OVScene& scene : all)
        colours.push_back(scene.GetColorIndex());
    {
        const std::vector<OVScene> renamed{all[1]};
        // The group lasts until the closing brace, which ends this step before the next one
        // begins; one group around both edits would not give the two steps undone separately
        // below.
        StUndoGroup group(script, 1013);
        // The edit is tracked before the title changes, while the scene still has its old one. The
        // key names the renamed scene alone.
        OVUndoable::TrackEdit(script, 1013, OVScenePropertyUndoObject::ScenesAsKey(renamed),
                              nullptr);
        // The vector is const, so the title is set through a temporary copy of the scene; the
        // check below reads it back from the script to see that the change arrived there.
        OVScene(all[1]).SetTitle("The Yard");
    }
    {
        StUndoGroup group(script, 1015);
        // The key holds the three scenes together, so a single Undo is expected to restore three
        // colours.
        OVUndoable::TrackEdit(script, 1015, OVScenePropertyUndoObject::ScenesAsKey(all), nullptr);
        // The colours given are 2, 3 and 4 in scene order, which is why the scene at index 2 is
        // checked for 4.
        int colour = 2;
        for (OVScene scene : all)
            scene.SetColorIndex(colour++);
    }
    ScriptUndoCheck(script->GetScene(1).GetTitle() == "The Yard" &&
                        script->GetScene(2).GetColorIndex() == 4,
                    "the scene was renamed and the scenes coloured");
    // Validation is called here for its effect on the item's title, not for its answer. The title
    // must then be longer than the four letters of "Undo", so some step name has to follow.
    ValidateMenuItem(*undo, window);
    const std::string undoTitle = undo->text().toStdString();
    ScriptUndoCheck(undoTitle.size() > std::string("Undo").size(),
                    "the Undo item names the colour step (" + undoTitle + ")");
    // Steps come off in reverse order: the first Undo takes the colours back and the second the
    // title. Their answers are not checked here; the values read afterwards decide.
    ScriptUndoChoose(window, undo);
    ScriptUndoChoose(window, undo);
    bool coloursBack = true;
    for (int index = 0; index < 3; ++index)
        coloursBack = coloursBack && script->GetScene(index).GetColorIndex() == colours[index];
    ScriptUndoCheck(coloursBack, "Undo put every scene's own colour back");
    ScriptUndoCheck(script->GetScene(1).GetTitle() == title,
                    "Undo put the title back (" + script->GetScene(1).GetTitle() + ")");
    ScriptUndoCheck(ScriptUndoAllText(*text) == typed, "the text stayed as typed");
}

} // namespace

int ScriptUndoObjectsProbeMain(int /*argc*/, char** /*argv*/)
{
    // Without a home the program is not started at all, and 2 sets this apart from the session's
    // own failure code, 3.
    const std::filesystem::path home = MakeProbeHome("script-undo-objects");
    if (home.empty())
        return 2;

    // The program gets an argument list of its own, ended by a null pointer; the array is writable
    // because argv takes char*, not const char*.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [] {
        DriveTheScriptUndoSession();
        QCoreApplication::exit(ScriptUndoProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();

    // A failed session check already makes the result 3, so it fails this one too; this also
    // catches a program that ended with some other code.
    ScriptUndoCheck(result == 0,
                    "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return ScriptUndoProbe().Finish();
}
