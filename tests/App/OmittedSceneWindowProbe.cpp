// The omitted scene's window and an alias in the running program, driven as
// a writer drives them on the offscreen platform with a home of its own: a
// two-scene script is typed, the first scene omitted from the Production
// menu, its marker clicked and Return pressed; "Open" is chosen in the
// question, a line typed in the window that opens and the window closed.
// Save As writes the script, which is closed and opened again: the marker's
// scene holds the line. Then "ct " typed in an Action becomes "CUT TO:".
// With ORVANE_NOTE_WINDOW_SHOT set, the script window and the omitted
// scene's window are saved to that image file and to it with "-note"
// before its extension.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMFindDialog.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMScriptNoteWindow.h"
#include "OMScriptNoteWindowController.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVFindDialog.h"
#include "OVMacroObject.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVQuireText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the program once inside this process and takes one script through omitting a scene, editing
// it in its own window, saving, reopening and expanding an alias. The session runs in a callback
// handed to RunOrvaneProgram, which then ends the event loop with a code drawn from the checks so
// far. The checks share one static probe, and each phase builds on the state the previous one
// left, so the session returns early when an object it needs is missing. Answers to modal boxes
// and file panels are arranged before the key that brings them up.
ProgramProbe& NoteWindowProbe()
{
    static ProgramProbe probe("omitted_scene_window");
    return probe;
}

void NoteWindowCheck(bool condition, const std::string& what)
{
    NoteWindowProbe().Check(condition, what);
}

// The list changes as scripts open and close, so callers ask again at each step and test empty()
// before front(), which is undefined on an empty vector.
const std::vector<OMNSDocument*>& NoteWindowDocuments()
{
    return OMDocumentController::Instance()->GetDocuments();
}

// The window's menu item that sends the action.
QAction* NoteWindowMenuItem(QWidget* window, const std::string& action)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    // findChildren searches the whole object tree below the bar, so items of submenus are reached
    // without opening a menu. The first match is returned.
    for (QAction* item : bar->findChildren<QAction*>())
        if (GetMenuItemAction(*item) == action)
            return item;
    return nullptr;
}

// The next message box that comes up is answered with its button whose
// text holds the word.
void AnswerNextQuestionWith(const QString& word)
{
    // Owned by the application, so that a timer still waiting at the end
    // goes with it.
    auto attempts = std::make_shared<int>(0);
    // A timer is used because a modal box runs its own event loop inside the key press that opens
    // it: code after that press waits, while timers still fire.
    auto* timer = new QTimer(qApp);
    // The captures are copies, since the timer fires after this function has returned; the shared
    // counter lives on in the lambda.
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, word] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // At 20 ms a tick, 200 misses allow about four seconds; the next miss records a
            // failure and ends the polling.
            if (++*attempts > 200) {
                NoteWindowCheck(false, "a question came up");
                timer->deleteLater();
            }
            return;
        }
        // Stopped before the click, so that no further tick looks for a box while the click is
        // being handled.
        timer->stop();
        std::string offered;
        for (QAbstractButton* button : box->buttons())
            offered += "[" + button->text().toStdString() + "]";
        NoteWindowCheck(true, "the question offers " + offered);
        for (QAbstractButton* button : box->buttons())
            if (button->text().remove('&').contains(word)) {
                // The text was compared without its mnemonic mark, so "&Open" matches "Open". The
                // loop ends here because the click may close the box that owns the buttons.
                button->click();
                break;
            }
        timer->deleteLater();
    });
    timer->start(20);
}

std::int32_t NoteWindowMarker(const OVSPText& text)
{
    std::int32_t at = 0;
    // The search is given 0 and its answer is read back from the same variable; callers take a
    // negative value to mean there is no marker.
    text.FindEmbeddedRefOfType(false, at, OVEmbeddedRef::kOmittedScene);
    return at;
}

std::string NoteWindowMarkerText(const OVSPText& text)
{
    const std::int32_t marker = NoteWindowMarker(text);
    // Tested before the position is used. The returned words hold none of the sought lines, so a
    // missing marker fails the caller's check and shows up in its message.
    if (marker < 0)
        return "(no marker)";
    // The scene stays a named local because the reference below is to text reached through it.
    const OVEmbeddedOmittedScene scene(text.GetEmbeddedRefAt(OVTextPosition(marker)).GetHandle());
    const OVQuireText& held = *scene.GetQuireText();
    return held.GetText(OVRangeSpec(0, held.GetTextLength()), false, false);
}

// The suffix goes between stem and extension: "shot.png" with "-note" becomes "shot-note.png", and
// an empty suffix leaves the name as it is. Without the environment variable nothing is saved and
// no check is recorded.
void SaveShot(QWidget* window, const char* suffix)
{
    const char* shot = std::getenv("ORVANE_NOTE_WINDOW_SHOT");
    if (!shot || !window)
        return;
    std::filesystem::path path(shot);
    path.replace_filename(path.stem().string() + suffix + path.extension().string());
    NoteWindowCheck(window->grab().save(QString::fromStdString(path.string())),
                    "the window was saved to " + path.string());
}

void DriveTheNoteWindowSession(const std::filesystem::path& file)
{
    SettleProbeEvents();
    OMNSDocument* document =
        NoteWindowDocuments().empty() ? nullptr : NoteWindowDocuments().front();
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    // The && keeps ActivateProbeWindow from being called with a null window.
    NoteWindowCheck(window && ActivateProbeWindow(window),
                    "the untitled script's window is active");
    QWidget* view = window ? FindProbeWidget<OMQuireTextView>(window) : nullptr;
    OVSPText* text = ProbeScriptText(document);
    NoteWindowCheck(view && text, "the script's window has a text view");
    if (!view || !text)
        return;
    view->setFocus();

    // Two scenes.
    QTest::keyClicks(view, "int. house - day");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "Rain falls.");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "ext. yard - night");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "Mud.");
    SettleProbeEvents();
    const std::string typed = text->GetText(OVDocumentRangeSpec(), true, false);
    // The keys were sent in lower case, so the capitals looked for here come from the program and
    // not from the typing.
    NoteWindowCheck(text->GetElementTypeAt(0) == OVElement::kSceneHeadingType &&
                        typed.find("EXT. YARD - NIGHT") != std::string::npos,
                    "two scenes were typed (" + typed + ")");

    // Production > Omit Scene with the caret in the first scene.
    text->SetSelection(OVRangeSpec(3), true);
    // Found by the action it sends, so the label may change without breaking the probe.
    QAction* omit = NoteWindowMenuItem(window, "omitScene:");
    NoteWindowCheck(omit != nullptr, "the menu bar has Omit Scene");
    if (!omit)
        return;
    PerformMenuItem(*omit, window);
    SettleProbeEvents();
    // Kept for the click and the selection further down; the steps between make no edit, so the
    // position still holds there.
    const std::int32_t marker = NoteWindowMarker(*text);
    NoteWindowCheck(marker >= 0, "the first scene became an omitted-scene marker");
    if (marker < 0)
        return;
    NoteWindowCheck(NoteWindowMarkerText(*text).find("Rain falls.") != std::string::npos,
                    "the marker holds the scene (" + NoteWindowMarkerText(*text) + ")");

    // A click on the marker, then Return, answered "Open".
    ActivateProbeWindow(window);
    view->setFocus();
    const OVGenericRect<int> place = text->GetCharRect(OVTextPosition(marker));
    // Aims at the middle of the marker: with x 100 and width 9, integer division gives 100 + 4 =
    // 104.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                      QPoint(place.mX + place.mWidth / 2, place.mY + place.mHeight / 2));
    SettleProbeEvents();
    // The marker selected in the view, as a click and Shift+Right would.
    text->SetSelection(OVRangeSpec(marker, marker + 2), true);
    // The selection was set on the text and not through the view, so the view is brought in step
    // before it receives Return.
    static_cast<OMQuireTextView*>(view)->GetDisplayPane().SyncSelection();
    AnswerNextQuestionWith("Open");
    QTest::keyClick(view, Qt::Key_Return);
    SettleProbeEvents();
    // "Open" must leave the script itself alone: the scene's line may not reappear in the main
    // text.
    NoteWindowCheck(text->GetText(OVDocumentRangeSpec(), false, false).find("Rain falls.") ==
                        std::string::npos,
                    "the scene stayed omitted");
    OVScriptNoteMgr* notes = text->GetScriptNoteMgr();
    // dynamic_cast turns a null window or one of another kind into null, so one pointer test
    // covers these cases.
    auto* noteWindow =
        notes ? dynamic_cast<OMScriptNoteWindow*>(notes->GetOmittedSceneWindow()) : nullptr;
    NoteWindowCheck(noteWindow && noteWindow->GetController() &&
                        noteWindow->GetController()->isVisible(),
                    "\"Open\" opened the omitted scene's window");
    if (!noteWindow || !noteWindow->GetController())
        return;
    QWidget* controller = noteWindow->GetController();
    NoteWindowCheck(controller->windowTitle() == "Script Note", "the window is titled Script Note");
    NoteWindowCheck(controller->size() == QSize(300, 200), "the window is 300 by 200");
    SaveShot(window, "");
    // The window keeps clear of the Find/Replace window once it shows; the
    // navigator palette stands aside while that is checked.
    OVNavigator* navigatorOwner = OVNavigator::FindInstance();
    OVNavigatorWindow* navigator = navigatorOwner ? navigatorOwner->GetNavigatorWindow() : nullptr;
    // Remembered so that the palette is brought back only if it was showing before.
    const bool navigatorShown = navigator && navigator->IsVisible();
    if (navigatorShown) {
        navigator->Hide();
        SettleProbeEvents();
    }
    auto* find = dynamic_cast<OMFindDialog*>(OVFindDialog::GetApplicationDialog());
    NoteWindowCheck(find != nullptr, "the program has its Find/Replace window");
    if (find) {
        // Asked before and after Show, so that the two answers tell a hidden palette from a
        // showing one.
        NoteWindowCheck(!noteWindow->OverlapsPalette(find->GetFrame()),
                        "a hidden Find/Replace window is no palette to keep clear of");
        find->Show(OVFindDialog::kShowFind);
        SettleProbeEvents();
        NoteWindowCheck(noteWindow->OverlapsPalette(find->GetFrame()),
                        "the showing Find/Replace window is one to keep clear of");
        // Hidden again before the navigator returns, so that the next check concerns the navigator
        // alone.
        find->Hide();
        SettleProbeEvents();
    }
    if (navigatorShown) {
        navigator->Show();
        SettleProbeEvents();
        NoteWindowCheck(noteWindow->OverlapsPalette(navigator->GetFrame()),
                        "the showing navigator is a palette to keep clear of");
    }

    // A line typed at the top of the scene's text.
    ActivateProbeWindow(controller);
    QWidget* noteView = FindProbeWidget<OMQuireTextView>(controller);
    NoteWindowCheck(noteView != nullptr, "the omitted scene's window has a text view");
    if (!noteView)
        return;
    noteView->setFocus();
    // The trailing space is part of what the later checks look for, and it keeps the line apart
    // from the text it is typed in front of.
    QTest::keyClicks(noteView, "Thunder rolls. ");
    SettleProbeEvents();
    SaveShot(controller, "-note");
    controller->close();
    SettleProbeEvents();
    // From here the checks ask the note manager and the script's text; noteWindow and controller
    // are not used again once the window has closed.
    NoteWindowCheck(notes->GetOmittedSceneWindow() == nullptr, "closing took the window down");
    // rfind with position 0 can match only at the very start, so this tests a prefix; the same
    // line further on would give npos.
    NoteWindowCheck(NoteWindowMarkerText(*text).rfind("Thunder rolls. ", 0) == 0,
                    "the marker's scene starts with the typed line (" +
                        NoteWindowMarkerText(*text) + ")");

    // Save As, close, open again.
    ActivateProbeWindow(window);
    AnswerProbeFilePanelWith(file, NoteWindowCheck);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    SettleProbeEvents();
    NoteWindowCheck(std::filesystem::exists(file), "Save As wrote the script");
    ActivateProbeWindow(window);
    // A second script is opened before the first is closed, so that a window remains to receive
    // Ctrl+O.
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_N));
    SettleProbeEvents();
    NoteWindowCheck(NoteWindowDocuments().size() == 2, "New opened a second script");
    ActivateProbeWindow(window);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_W));
    SettleProbeEvents();
    // The pointers to the first script's window, view and text are not used past this point; the
    // steps below fetch new ones.
    NoteWindowCheck(!OMDocumentController::Instance()->IsOpen(document), "the script closed");
    OMNSDocument* other = NoteWindowDocuments().empty() ? nullptr : NoteWindowDocuments().front();
    QWidget* otherWindow = other ? other->GetWindowWidget() : nullptr;
    NoteWindowCheck(otherWindow != nullptr, "the new script's window stays");
    if (!otherWindow)
        return;
    ActivateProbeWindow(otherWindow);
    AnswerProbeFilePanelWith(file, NoteWindowCheck);
    QTest::keySequence(otherWindow, QKeySequence(Qt::CTRL | Qt::Key_O));
    SettleProbeEvents();
    // Looked up by its path, so the untitled second script cannot be mistaken for it.
    OMNSDocument* reopened = OMDocumentController::Instance()->FindDocument(file.string());
    OVSPText* reopenedText = ProbeScriptText(reopened);
    NoteWindowCheck(reopenedText != nullptr, "the saved script opened again");
    if (!reopenedText)
        return;
    // This text was built from the file, so finding the line shows that the edit made in the
    // omitted scene's window was saved with the script.
    NoteWindowCheck(NoteWindowMarkerText(*reopenedText).rfind("Thunder rolls. ", 0) == 0,
                    "the reopened marker's scene holds the line (" +
                        NoteWindowMarkerText(*reopenedText) + ")");

    // An alias in an Action of the reopened script.
    QWidget* reopenedWindow = reopened->GetWindowWidget();
    QWidget* reopenedView = FindProbeWidget<OMQuireTextView>(reopenedWindow);
    NoteWindowCheck(reopenedView != nullptr, "the reopened script's window has a text view");
    if (!reopenedView)
        return;
    ActivateProbeWindow(reopenedWindow);
    reopenedView->setFocus();
    // The alias is set on the eleventh macro in memory, after reopening, so the step does not rely
    // on an alias stored in the file. The macro at this index has to be the one that yields CUT
    // TO:.
    reopenedText->GetTextData().mMacroList.at(10).SetAliasText("ct");
    // Taken before Return, which adds one paragraph break: with a length of 40 the new paragraph
    // starts at 41, hence end + 1 below.
    const std::int32_t end = reopenedText->GetTextLength();
    reopenedText->SetSelection(OVRangeSpec(end), true);
    QTest::keyClick(reopenedView, Qt::Key_Return);
    // The element that follows Return depends on the paragraph before it, so the type is set to
    // Action only where it is not one already.
    if (reopenedText->GetElementTypeAt(reopenedText->GetSelection().mStart) !=
        OVElement::kActionType)
        reopenedText->GetScript()->SetElementType(OVElement::kActionType, OVRangeSpec(end + 1),
                                                  true);
    QTest::keyClicks(reopenedView, "ct ");
    SettleProbeEvents();
    const std::string after = reopenedText->GetText(OVDocumentRangeSpec(), true, false);
    // Paragraphs are parted by \r here, so the pattern wants CUT TO: as a paragraph of its own,
    // with the typed space opening the next one.
    NoteWindowCheck(after.find("\rCUT TO:\r ") != std::string::npos,
                    "\"ct \" became CUT TO: and a new scene heading (" + after + ")");
}

} // namespace

int OmittedSceneWindowProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("omitted-scene-window");
    // Without a home the program is not started at all, and 2 tells this apart from a failed
    // check.
    if (home.empty())
        return 2;

    // A writable static array, because argv takes char* and Qt needs the arguments to stay valid
    // as long as the application lives. The closing nullptr is not counted in the 1 passed below.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [&home] {
        DriveTheNoteWindowSession(home / "Omitted.ovx");
        // Ends the event loop, which would otherwise go on waiting for input. A failed check gives
        // 3, so the test of the result below fails as well.
        QCoreApplication::exit(NoteWindowProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();

    NoteWindowCheck(result == 0,
                    "the program answered 0 (it answered " + std::to_string(result) + ")");
    // Done after the program has ended, since the script it saved and reopened lies in this
    // folder.
    RemoveProbeHome(home);
    return NoteWindowProbe().Finish();
}
