// The script pane's editing commands in the running program, driven as a
// writer drives them on the offscreen platform with a home of its own: four
// scenes are typed into the untitled script, scenes 1 and 2 copied as
// scenes, the caret put in scene 4 and Edit > Paste chosen: the headings
// read 1, 2, 3, 1, 2, 4, and Edit > Undo gives 1, 2, 3, 4 back. Then Insert
// Non-Speaking Character is chosen in scene 1 and answered "EXTRA"; two
// speeches typed into scene 4 are made a dual-dialogue block from the Format
// menu, and a double click on the block gives them back; Save As
// writes the script, which is closed and opened again: scene 1 keeps EXTRA
// as a member who does not speak, and the file holds it.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OVCastList.h"
#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"
#include "QuickClickTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Plays one long editing session in the running program, mixing key presses and menu commands with
// direct calls on the script, and compares the script's state along the way.
// ScriptPaneEditingProbeMain starts the program with DriveTheScriptPaneEditingSession as its
// callback. That session keeps to one document until it is closed and reopened, so later steps
// build on the text, caret and undo history left by earlier ones. Modal dialogs are answered by
// polling timers, which have to be started before the command that opens the dialog. The checks
// share one static probe, whose state decides the exit code.
ProgramProbe& PaneEditingProbe()
{
    static ProgramProbe probe("script_pane_editing");
    return probe;
}

void PaneEditingCheck(bool condition, const std::string& what)
{
    PaneEditingProbe().Check(condition, what);
}

// Matches on the action name, such as "paste:", and not on the visible title. The search goes down
// through the bar's descendants and the first match wins; a missing bar or action gives null,
// which PaneEditingChoose accepts and answers with false.
QAction* PaneEditingMenuItem(QWidget* window, const std::string& action)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    for (QAction* item : bar->findChildren<QAction*>())
        if (GetMenuItemAction(*item) == action)
            return item;
    return nullptr;
}

// Validated first, then sent, as the menu does; false when disabled.
bool PaneEditingChoose(QWidget* window, QAction* item)
{
    if (!item || !ValidateMenuItem(*item, window))
        return false;
    const bool ran = PerformMenuItem(*item, window);
    // Events are settled before returning, so callers can read the script straight away and see
    // what the command did.
    SettleProbeEvents();
    return ran;
}

std::string PaneEditingHeadings(OVScript& script)
{
    // The scene list is rebuilt from the current text first. The session reads GetSceneCount and
    // GetScene right after calling this, so dropping the rebuild could leave those reads on scenes
    // from before the last edit.
    script.RebuildScenes();
    std::string headings;
    OVSPText& text = *script.GetText();
    for (int i = 0; i < script.GetSceneCount(); ++i) {
        const OVGenericRange<int> heading = text.GetParagraphRange(script.GetScene(i).GetOffset());
        // The paragraph's range includes its closing "\r", which mEnd - 1 leaves out: "INT. ONE -
        // DAY" has 14 characters, so the range 0 to 15 is read as 0 to 14. A "|" goes before each
        // heading but the first.
        headings += (i ? "|" : "") +
                    text.GetText(OVRangeSpec(heading.mStart, heading.mEnd - 1), false, false);
    }
    return headings;
}

// The next one-line input dialog that comes up gets the text and OK; what
// its prompt and title said is kept.
void AnswerNextInputWith(const QString& answer, std::shared_ptr<std::string> seen)
{
    // The counter is shared because it must outlive this function and be changed from inside the
    // lambda, whose own copies are const.
    auto attempts = std::make_shared<int>(0);
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, answer, seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QLineEdit* field = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
        if (!field) {
            // At one tick every 20 ms, 200 fruitless tries give the dialog about four seconds
            // before its absence is recorded as a failure.
            if (++*attempts > 200) {
                PaneEditingCheck(false, "an input dialog came up");
                timer->deleteLater();
            }
            return;
        }
        // Stopped before the dialog is touched, so no further tick can answer it twice or catch
        // the next one. The field's text is noted before it is overwritten, which keeps the
        // default the program offered.
        timer->stop();
        *seen = dialog->windowTitle().toStdString() + "|" + field->text().toStdString();
        // The labels follow the title and default in whatever order they are found, so the caller
        // looks for the prompt anywhere in the string and not at a fixed place.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            *seen += "|" + label->text().toStdString();
        field->setText(answer);
        dialog->accept();
        timer->deleteLater();
    });
    timer->start(20);
}

// Polls as AnswerNextInputWith does, but waits for a QFileDialog and picks the path in it. The
// session uses it for the Open panel too, since it does not look at the panel's mode.
void AnswerNextSavePanelWith(const std::filesystem::path& path)
{
    auto attempts = std::make_shared<int>(0);
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, path] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel) {
            if (++*attempts > 200) {
                PaneEditingCheck(false, "a file panel came up");
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        PaneEditingCheck(ChooseProbeFile(panel, path), "the file panel took " + path.string());
        timer->deleteLater();
    });
    timer->start(20);
}

// A member with the right name who does speak is not counted, and an empty list gives false.
bool HoldsNonSpeaking(const OVCastList& castList, const std::string& name)
{
    for (auto member = castList.Begin(); member != castList.End(); ++member)
        if (member->GetName() == name && !member->IsSpeaking())
            return true;
    return false;
}

void DriveTheScriptPaneEditingSession(const std::filesystem::path& file)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* document = documents.empty() ? nullptr : documents.front();
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    PaneEditingCheck(window && ActivateProbeWindow(window),
                     "the untitled script's window is active");
    // Kept as a QWidget for the QTest calls. The static_cast to OMQuireTextView further down
    // relies on the search having been for that class.
    QWidget* view = window ? FindProbeWidget<OMQuireTextView>(window) : nullptr;
    OVSPDocument* scriptDocument = ProbeScriptDocument(document);
    OVSPText* text = scriptDocument ? scriptDocument->GetSPText() : nullptr;
    OVScript* script = scriptDocument ? scriptDocument->GetScript() : nullptr;
    PaneEditingCheck(view && text && script, "the script's window has a text view");
    if (!view || !text || !script)
        return;
    view->setFocus();

    // Return leaves the new paragraph's type to the program, and the type is set here only when it
    // differs from the wanted one. The session thus does not depend on which type follows which.
    const auto newParagraph = [&](int type) {
        QTest::keyClick(view, Qt::Key_Return);
        const std::int32_t at = text->GetSelection().mStart;
        if (text->GetElementTypeAt(at) != type)
            script->SetElementType(type, OVRangeSpec(at), true);
    };
    const char* headings[] = {"INT. ONE - DAY", "INT. TWO - DAY", "INT. THREE - DAY",
                              "INT. FOUR - DAY"};
    // The untitled script already has its first paragraph, so scene 1 needs no Return, only the
    // heading type. Each scene then gets one action line, "Rain 1." to "Rain 4.".
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            newParagraph(OVElement::kSceneHeadingType);
        else if (text->GetElementTypeAt(0) != OVElement::kSceneHeadingType)
            script->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0), true);
        QTest::keyClicks(view, headings[i]);
        newParagraph(OVElement::kActionType);
        QTest::keyClicks(view, "Rain " + QString::number(i + 1) + ".");
    }
    SettleProbeEvents();
    // Kept as the reference that the text must return to after Undo.
    const std::string typed = PaneEditingHeadings(*script);
    PaneEditingCheck(typed == "INT. ONE - DAY|INT. TWO - DAY|INT. THREE - DAY|INT. FOUR - DAY",
                     "four scenes were typed (" + typed + ")");
    // The steps below index scenes 0 to 3, so a different count ends the session here.
    if (script->GetSceneCount() != 4)
        return;

    // Scenes 1 and 2 on the clipboard as scenes; Paste in scene 4.
    script->CopyScenes({script->GetScene(0), script->GetScene(1)});
    const int fourth = script->GetScene(3).GetOffset();
    // The caret goes inside the heading, just after "INT", to show that pasted scenes land whole
    // before scene 4 and do not split the heading at the caret.
    text->SetSelection(OVRangeSpec(fourth + 3, fourth + 3), true);
    QAction* paste = PaneEditingMenuItem(window, "paste:");
    PaneEditingCheck(PaneEditingChoose(window, paste), "Edit > Paste ran");
    const std::string pasted = PaneEditingHeadings(*script);
    PaneEditingCheck(pasted == "INT. ONE - DAY|INT. TWO - DAY|INT. THREE - DAY|INT. ONE - DAY|"
                               "INT. TWO - DAY|INT. FOUR - DAY",
                     "the scenes went before scene 4 (" + pasted + ")");
    QAction* undo = PaneEditingMenuItem(window, "undo:");
    PaneEditingCheck(PaneEditingChoose(window, undo), "Edit > Undo ran");
    const std::string undone = PaneEditingHeadings(*script);
    // A single Undo has to remove both pasted scenes at once.
    PaneEditingCheck(undone == typed, "Undo took the pasted scenes away (" + undone + ")");

    // A non-speaking character in scene 1.
    text->SetSelection(
        OVRangeSpec(script->GetScene(0).GetOffset() + 2, script->GetScene(0).GetOffset() + 2),
        true);
    QAction* insert = PaneEditingMenuItem(window, "insertNonSpeakingCharacter:");
    auto seen = std::make_shared<std::string>();
    // Started before the command, because the dialog is modal and is answered while
    // PaneEditingChoose is still running. The name is given in lower case, yet the cast list is
    // expected to hold "EXTRA".
    AnswerNextInputWith("extra", seen);
    PaneEditingCheck(PaneEditingChoose(window, insert), "Insert Non-Speaking Character ran");
    // rfind with position 0 tests for a prefix: the title, then the default name read before it
    // was replaced.
    PaneEditingCheck(seen->rfind("Insert Non-Speaking Character|NEW CHARACTER|", 0) == 0 &&
                         seen->find("Non-speaking character name:") != std::string::npos,
                     "the dialog asked for the name (" + *seen + ")");
    PaneEditingCheck(HoldsNonSpeaking(script->GetScene(0).GetCastList(), "EXTRA"),
                     "scene 1 holds EXTRA, not speaking");
    // The command runs first and the cast list is read afterwards, in the left-to-right order that
    // && guarantees.
    PaneEditingCheck(PaneEditingChoose(window, undo) &&
                         !HoldsNonSpeaking(script->GetScene(0).GetCastList(), "EXTRA"),
                     "Edit > Undo took EXTRA out again");
    // EXTRA must be back after this step, since the saved file and the reopened script are both
    // checked for it.
    PaneEditingCheck(PaneEditingChoose(window, PaneEditingMenuItem(window, "redo:")) &&
                         HoldsNonSpeaking(script->GetScene(0).GetCastList(), "EXTRA"),
                     "Edit > Redo put EXTRA back");

    // Two speeches in scene 4 made a dual-dialogue block from the Format
    // menu; a double click on the block makes them speeches again.
    ActivateProbeWindow(window);
    view->setFocus();
    text->SetSelection(OVRangeSpec(text->GetLength()), true);
    // The first Return adds a "\r" at the old end, so the first speech starts one further on: with
    // a text 94 long, "BOB" begins at 95.
    const std::int32_t speechesAt = text->GetLength() + 1;
    for (const auto& [type, said] : {std::make_pair(OVElement::kCharacterType, "BOB"),
                                     std::make_pair(OVElement::kDialogueType, "Hello."),
                                     std::make_pair(OVElement::kCharacterType, "ANN"),
                                     std::make_pair(OVElement::kDialogueType, "Hi.")}) {
        newParagraph(type);
        QTest::keyClicks(view, said);
    }
    // Remembered so that expanding the block can be compared with it, read with the same flags.
    const std::string speeches =
        text->GetText(OVRangeSpec(speechesAt, text->GetLength()), true, false);
    text->SetSelection(OVRangeSpec(speechesAt), true);
    // The caret was moved on the text itself and not through the view, so the display pane is
    // synced before the menu command is validated.
    static_cast<OMQuireTextView*>(view)->GetDisplayPane().SyncSelection();
    PaneEditingCheck(PaneEditingChoose(window, FindProbeMenuItem(window, 5009)),
                     "Format > Dual Dialogue ran");
    // Stays -1 when no block is found; the loop ends at the first one.
    std::int32_t block = -1;
    for (std::int32_t at = 0; at < text->GetLength() && block < 0; ++at)
        if (text->GetEmbeddedRefAt(at).GetType() == OVEmbeddedRef::kDualDialogue)
            block = at;
    PaneEditingCheck(block >= 0, "the speeches became a dual-dialogue block");
    if (block >= 0) {
        // Scrolling and settling come before the rectangle is read, because the click needs the
        // block's place after the scroll.
        text->ScrollToCaret();
        SettleProbeEvents();
        const OVGenericRect<int> item = text->GetCharRect(OVTextPosition(block));
        // Four pixels in from the left edge and halfway down, so the click lands on the block and
        // not on its border: top 200 and height 40 give y 220.
        const QPoint point(item.mX + 4, item.mY + item.mHeight / 2);
        // A click, then the second press of a double click as the window
        // system sends it, stamped soon after the first.
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, point);
        FollowClickQuickly();
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, point);
        SettleProbeEvents();
        // The length is asked for again, because the text between changed from speeches to a block
        // and back.
        const std::string expanded =
            text->GetText(OVRangeSpec(speechesAt, text->GetLength()), true, false);
        PaneEditingCheck(expanded == speeches,
                         "a double click on the block gave the speeches back (" + expanded + ")");
    }

    // Save As, close, open again.
    ActivateProbeWindow(window);
    // The panel opens while the key sequence is being handled, so its answer has to be waiting
    // already.
    AnswerNextSavePanelWith(file);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    SettleProbeEvents();
    PaneEditingCheck(std::filesystem::exists(file), "Save As wrote the script");
    std::ifstream saved(file);
    const std::string bytes((std::istreambuf_iterator<char>(saved)),
                            std::istreambuf_iterator<char>());
    const std::size_t beats = bytes.find("SceneArcBeats");
    // The search for EXTRA starts at the beats, so a mention earlier in the file does not count.
    PaneEditingCheck(beats != std::string::npos && bytes.find("EXTRA", beats) != std::string::npos,
                     "the file's scene arc beats hold EXTRA");
    ActivateProbeWindow(window);
    // A second script is opened before the first is closed, so a window remains to take the Open
    // shortcut.
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_N));
    SettleProbeEvents();
    // The first window is made active again so that the close shortcut reaches it and not the new
    // script.
    ActivateProbeWindow(window);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_W));
    SettleProbeEvents();
    // Only the pointer's value is handed over here. After the close, document and the view, text
    // and script taken from it must not be used.
    PaneEditingCheck(!OMDocumentController::Instance()->IsOpen(document), "the script closed");
    const std::vector<OMNSDocument*>& left = OMDocumentController::Instance()->GetDocuments();
    QWidget* other = left.empty() ? nullptr : left.front()->GetWindowWidget();
    PaneEditingCheck(other != nullptr, "the new script's window stays");
    if (!other)
        return;
    ActivateProbeWindow(other);
    AnswerNextSavePanelWith(file);
    QTest::keySequence(other, QKeySequence(Qt::CTRL | Qt::Key_O));
    SettleProbeEvents();
    OMNSDocument* reopened = OMDocumentController::Instance()->FindDocument(file.string());
    OVSPDocument* reopenedDocument = ProbeScriptDocument(reopened);
    OVScript* reopenedScript = reopenedDocument ? reopenedDocument->GetScript() : nullptr;
    PaneEditingCheck(reopenedScript != nullptr, "the saved script opened again");
    if (!reopenedScript)
        return;
    // The reopened script has not passed through PaneEditingHeadings, so its scenes are rebuilt
    // before they are counted.
    reopenedScript->RebuildScenes();
    PaneEditingCheck(reopenedScript->GetSceneCount() == 4 &&
                         HoldsNonSpeaking(reopenedScript->GetScene(0).GetCastList(), "EXTRA"),
                     "the reopened scene 1 holds EXTRA, not speaking");
}

} // namespace

// Returns 2 when no home could be made, before anything is installed that would need undoing.
// Otherwise the callback ends the program with 0 or 3, and any answer but 0 is recorded as one
// more failed check before Finish gives the final code.
int ScriptPaneEditingProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("script-pane-editing");
    if (home.empty())
        return 2;

    // A writable array, since argv takes char* and not const char*; the null entry ends the list
    // as for a real main.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [&home] {
        DriveTheScriptPaneEditingSession(home / "Editing.ovx");
        QCoreApplication::exit(PaneEditingProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();

    PaneEditingCheck(result == 0,
                     "the program answered 0 (it answered " + std::to_string(result) + ")");
    // Removed only once the program has returned and its parts are gone, so nothing in the session
    // still needs the files.
    RemoveProbeHome(home);
    return PaneEditingProbe().Finish();
}
