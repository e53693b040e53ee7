// The program from its entry to its exit, on the offscreen platform with a
// home of its own, driven as a writer drives it: the untitled script shows;
// "INT. HOUSE - DAY" is typed; Save As writes Scene.ovx; New; the first
// window closes; Open reads Scene.ovx back (the line shows); Quit. The
// program answers 0, the file holds the line and the settings hold "AppP".
// Menu commands go through their shortcuts in the window's menu bar; the
// save and open panels are answered through their own widgets.

#include "OMDocumentCommandResponder.h"
#include "OMDocumentController.h"
#include "OMImageFactory.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFileSpec.h"
#include "OVFindDialog.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPToPDFExportObject.h"
#include "OVSaveAsFormat.h"
#include "OVScript.h"
#include "OVSelectionRangeSpec.h"
#include "OVSpellCheckEngineImp.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"
#include "QuickClickTestSupport.h"
#include "ScriptUndoObjects.h"

#include <QApplication>
#include <QColor>
#include <QFileDialog>
#include <QImage>
#include <QKeySequence>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr const char* kSceneHeading = "INT. HOUSE - DAY";

ProgramProbe& RunsProbe()
{
    static ProgramProbe probe("program_runs");
    return probe;
}

void Check(bool condition, const std::string& what)
{
    RunsProbe().Check(condition, what);
}

std::string FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

const std::vector<OMNSDocument*>& Documents()
{
    return OMDocumentController::Instance()->GetDocuments();
}

QWidget* WindowOf(const OMNSDocument* document)
{
    return document ? document->GetWindowWidget() : nullptr;
}

// The shortcut, pressed in the window (made the active one first), through
// its menu bar's item.
void Press(QWidget* window, const QKeySequence& keys)
{
    ActivateProbeWindow(window);
    QTest::keySequence(window, keys);
}

std::string ScriptTextOf(const OMNSDocument* document)
{
    OVSPText* text = ProbeScriptText(document);
    return text ? text->GetText(OVDocumentRangeSpec(), false, false) : std::string();
}

QWidget* TextViewIn(QWidget* window)
{
    if (!window)
        return nullptr;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (dynamic_cast<OMQuireTextView*>(child))
            return child;
    return nullptr;
}

void DriveThroughTheSession(const std::filesystem::path& scene)
{
    SettleProbeEvents();
    // The untitled script shows, with the program's menus.
    Check(Documents().size() == 1, "one document at start");
    OMNSDocument* first = Documents().empty() ? nullptr : Documents().front();
    QWidget* firstWindow = WindowOf(first);
    Check(firstWindow && firstWindow->isVisible(), "the untitled script's window shows");
    Check(first && first->GetDisplayName().rfind("Untitled", 0) == 0 && first->GetFileURL().empty(),
          "it is untitled, without a file");
    Check(dynamic_cast<OMSPDocument*>(first ? first->GetOMDocument() : nullptr) != nullptr,
          "it is a script");
    Check(OMMainMenuBar::FindIn(firstWindow) != nullptr, "its window has the menu bar");
    // The document's commands, the note steps and the note flags are
    // installed at start-up.
    Check(dynamic_cast<OMDocumentCommandResponder*>(OMDocumentCommands::Get()) != nullptr,
          "the shell answers the document's commands");
    OVSPDocument* script =
        first ? dynamic_cast<OVSPDocument*>(first->GetOMDocument()->GetDocument()) : nullptr;
    Check(script && CreateScriptUndoObject(1026, *script->GetScript()) != nullptr,
          "the script makes the note steps");
    Check(OMImageFactory::Instance() && !OMImageFactory::Instance()->GetImage(1).isNull(),
          "the note flags are loaded");
    // Start-up builds what the first window shows: the Find/Replace window
    // waits until it is asked for.
    Check(OVFindDialog::FindApplicationDialog() == nullptr,
          "the Find/Replace window is not made before it is asked for");
    // The dictionary, read once the window is drawn, serves the first check.
    for (int round = 0; round < 200 && OVSpellCheckEngineImp::IsLoadWaitingForRead(); ++round)
        QTest::qWait(50);
    Check(!OVSpellCheckEngineImp::IsLoadWaitingForRead(), "the dictionary is read after start-up");
    OVSpellCheckEngineImp* spelling = OVSpellCheckEngineImp::EnsureDictionariesLoaded();
    Check(spelling && spelling->IsSpellingAvailable() &&
              spelling->CheckWord("houze", 0) == OVSpellCheckEngineImp::kMisspelled &&
              spelling->CheckWord("house", 0) == OVSpellCheckEngineImp::kNoError,
          "spelling works on its first use");
    if (spelling)
        spelling->ResetContext(0);
    if (!RunsProbe().Passed())
        return;
    Check(ActivateProbeWindow(firstWindow), "the script's window is active");

    // Typing.
    QWidget* view = TextViewIn(firstWindow);
    Check(view != nullptr, "the script's window has a text view");
    if (!view)
        return;
    view->setFocus();
    QTest::keyClicks(view, kSceneHeading);
    SettleProbeEvents();
    Check(ScriptTextOf(first).find(kSceneHeading) != std::string::npos, "the typed line is in "
                                                                        "the script");
    Check(first->IsDocumentEdited(), "typing changed the document");

    // Save As.
    AnswerProbeFilePanelWith(scene, Check);
    Press(firstWindow, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    SettleProbeEvents();
    Check(std::filesystem::exists(scene), "Save As wrote Scene.ovx");
    Check(first->GetDisplayName() == "Scene.ovx", "the window is named after its file");
    Check(!first->IsDocumentEdited(), "the saved document has no changes");

    // New.
    Press(firstWindow, QKeySequence(Qt::CTRL | Qt::Key_N));
    SettleProbeEvents();
    Check(Documents().size() == 2, "New opened a second document");

    // Close the first window.
    Check(ActivateProbeWindow(firstWindow), "the first window is active again");
    Press(firstWindow, QKeySequence(Qt::CTRL | Qt::Key_W));
    SettleProbeEvents();
    Check(Documents().size() == 1, "Close closed the first document");
    Check(!OMDocumentController::Instance()->IsOpen(first), "the saved script is closed");

    // Open the saved file.
    QWidget* second = WindowOf(Documents().empty() ? nullptr : Documents().front());
    Check(second && ActivateProbeWindow(second), "the new document's window is active");
    if (!second)
        return;
    AnswerProbeFilePanelWith(scene, Check);
    Press(second, QKeySequence(Qt::CTRL | Qt::Key_O));
    SettleProbeEvents();
    Check(Documents().size() == 2, "Open opened Scene.ovx");
    OMNSDocument* reopened = OMDocumentController::Instance()->FindDocument(scene.string());
    Check(reopened != nullptr, "the open document is Scene.ovx");
    if (!reopened)
        return;
    Check(ScriptTextOf(reopened).find(kSceneHeading) != std::string::npos,
          "the line shows in the reopened script");
    Check(reopened && WindowOf(reopened)->isVisible(), "its window shows");

    // Quit.
    Check(ActivateProbeWindow(WindowOf(reopened)), "the reopened window is active");
    QTimer::singleShot(10000, [] {
        Check(false, "Quit ended the program");
        QCoreApplication::exit(3);
    });
    Press(WindowOf(reopened), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

// The paragraphs of the script, the case of each one's element applied.
std::string ShownScriptTextOf(const OMNSDocument* document)
{
    OVSPText* text = ProbeScriptText(document);
    return text ? text->GetText(OVDocumentRangeSpec(), true, false) : std::string();
}

std::vector<int> ElementTypesOf(const OMNSDocument* document)
{
    OVSPText* text = ProbeScriptText(document);
    std::vector<int> types;
    if (!text)
        return types;
    const std::string all = text->GetText(OVDocumentRangeSpec(), false, false);
    for (std::size_t start = 0; start <= all.size();) {
        types.push_back(text->GetElementTypeAt(static_cast<std::int32_t>(start)));
        const std::size_t end = all.find('\r', start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return types;
}

// The point in the view just inside the character at the offset.
QPoint PointAt(const OVSPText& text, int offset)
{
    const OVGenericRect<int> r = text.GetCharRect(OVTextPosition(offset));
    return {r.mX + 1, r.mY + r.mHeight / 2};
}

// A writer's first scene: typed by keys into the new script, a word moved by
// the mouse and the Edit menu's shortcuts, then both edits undone.
void DriveTheWritingSession()
{
    SettleProbeEvents();
    OMNSDocument* document = Documents().empty() ? nullptr : Documents().front();
    QWidget* window = WindowOf(document);
    Check(window && ActivateProbeWindow(window), "the untitled script's window is active");
    QWidget* view = TextViewIn(window);
    OVSPText* text = ProbeScriptText(document);
    Check(view && text, "the script's window has a text view");
    if (!view || !text)
        return;
    view->setFocus();
    QTest::keyClicks(view, "int. house - day");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "John enters.");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClicks(view, "john");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "Hello.");
    SettleProbeEvents();
    const std::string typed = ScriptTextOf(document);
    Check(ShownScriptTextOf(document) == "INT. HOUSE - DAY\rJohn enters.\rJOHN\rHello.",
          "the scene reads as typed, heading and cue in capitals");
    Check(ElementTypesOf(document) ==
              std::vector<int>{OVElement::kSceneHeadingType, OVElement::kActionType,
                               OVElement::kCharacterType, OVElement::kDialogueType},
          "Return and Tab gave Scene Heading, Action, Character, Dialogue");

    // Double-click "enters", cut it with the Edit menu's shortcut.
    const int enters = static_cast<int>(typed.find("enters"));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, PointAt(*text, enters + 2));
    FollowClickQuickly();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, PointAt(*text, enters + 2));
    SettleProbeEvents();
    const OVGenericRange<int> word = text->GetRange(OVSelectionRangeSpec());
    Check(word.mStart == enters && word.mEnd >= enters + 6,
          "the double-click selected \"enters\" (selected " + std::to_string(word.mStart) + "-" +
              std::to_string(word.mEnd) + ", the word at " + std::to_string(enters) + ")");
    Press(window, QKeySequence(Qt::CTRL | Qt::Key_X));
    SettleProbeEvents();
    Check(ScriptTextOf(document).find("enters") == std::string::npos, "Ctrl+X cut the word");

    // Click after "Hello." and paste it there.
    const int end = static_cast<int>(ScriptTextOf(document).size());
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                      PointAt(*text, end - 1) + QPoint(20, 0));
    SettleProbeEvents();
    Check(text->GetRange(OVSelectionRangeSpec()).mStart == end, "the click put the caret after "
                                                                "\"Hello.\"");
    Press(window, QKeySequence(Qt::CTRL | Qt::Key_V));
    SettleProbeEvents();
    const std::string pasted = ScriptTextOf(document);
    Check(pasted.size() > 6 && pasted.find("enters", pasted.size() - 7) != std::string::npos,
          "Ctrl+V pasted the word after \"Hello.\"");

    // Undo twice: the paste, then the cut.
    Press(window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    Press(window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    SettleProbeEvents();
    Check(ScriptTextOf(document) == typed, "two undos give back the text as typed");
}

// The first and last columns of the rows [top, bottom) between from and to
// holding ink.
std::optional<std::pair<int, int>> InkColumnsIn(const QImage& image, int top, int bottom, int from,
                                                int to)
{
    std::optional<std::pair<int, int>> found;
    for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x)
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
            if (image.pixelColor(x, y).lightness() < 160) {
                if (!found)
                    found = std::make_pair(x, x);
                found->second = x;
                break;
            }
    return found;
}

// Revision Mode on, a word typed, the scenes numbered: page 1 as the view
// draws it shows the word red, its mark at the mark position and the number
// in both margins of the heading.
void DriveTheRevisionSession()
{
    SettleProbeEvents();
    OMNSDocument* document = Documents().empty() ? nullptr : Documents().front();
    QWidget* window = WindowOf(document);
    Check(window && ActivateProbeWindow(window), "the untitled script's window is active");
    auto* view = dynamic_cast<OMQuireTextView*>(TextViewIn(window));
    OVSPText* text = ProbeScriptText(document);
    auto* script = dynamic_cast<OMSPDocument*>(document ? document->GetOMDocument() : nullptr);
    Check(view && text && script, "the script's window has a text view");
    if (!view || !text || !script)
        return;
    window->resize(1100, 900);
    SettleProbeEvents();
    view->setFocus();
    QTest::keyClicks(view, "int. house - day");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "John waits.");
    SettleProbeEvents();
    // What Production > Revision Mode runs.
    OVSPDocument* model = script->GetQuireDocument();
    model->ToggleRevisionMode();
    Check(text->GetTextData().mRevisionMgr.GetRevisionMode(), "revision mode is on");
    QTest::keyClicks(view, " Now");
    OVElement* heading =
        model->GetScript()->GetElementList().FindByType(OVElement::kSceneHeadingType);
    Check(heading != nullptr, "the script has a Scene Heading element");
    if (!heading)
        return;
    model->RenumberScenes(*heading, false, "1", false);
    SettleProbeEvents();
    view->SetNeedsDisplay();
    const QImage page = view->grab().toImage();
    const std::string all = ScriptTextOf(document);
    const int word = static_cast<int>(all.find("Now"));
    Check(word > 0, "the word is in the script");
    int red = 0;
    for (int offset = word; offset < word + 3; ++offset) {
        const OVGenericRect<int> r =
            text->GetRangeBounds(OVRangeSpec(offset, offset + 1), true, true);
        for (int y = r.mY; y < r.mY + r.mHeight; ++y)
            for (int x = r.mX; x < r.mX + r.mWidth; ++x) {
                const QColor c = page.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 110 && c.blue() < 110;
            }
    }
    Check(red > 20, "the typed word is red (" + std::to_string(red) + " red pixels)");
    const int left = text->DocumentRectToView(text->GetWrapRect()).mX;
    const OVGenericRect<int> line = text->GetRangeBounds(OVRangeSpec(word, word + 1), true, true);
    const auto mark = InkColumnsIn(page, line.mY, line.mY + line.mHeight, left + 470, left + 600);
    Check(mark && mark->second - left <= 558 && mark->second - left >= 553,
          "the \"*\" ends 558 points right of the text's left edge (it ends at " +
              (mark ? std::to_string(mark->second - left) : std::string("none")) + ")");
    const OVGenericRect<int> first = text->GetRangeBounds(OVRangeSpec(0, 1), true, true);
    const auto leftNumber =
        InkColumnsIn(page, first.mY, first.mY + first.mHeight, left + 40, left + 72);
    const auto rightNumber =
        InkColumnsIn(page, first.mY, first.mY + first.mHeight, left + 480, left + 545);
    Check(leftNumber && rightNumber && rightNumber->second - left <= 531 &&
              rightNumber->second - left >= 524,
          "the number \"1\" stands in both margins of the heading's first line");
    // Kept for a look when asked for.
    if (const char* shot = ::getenv("ORVANE_PROBE_PAGE_IMAGE"))
        page.save(QString::fromUtf8(shot));
    if (const char* pdf = ::getenv("ORVANE_PROBE_PAGE_PDF"))
        OVSaveAsFormat(new OVSPToPDFExportObject(false)).Save(model, OVFileSpec(pdf), false);
    if (const char* hold = ::getenv("ORVANE_PROBE_HOLD_MS"))
        QTest::qWait(std::atoi(hold));
}

void DriveTheProgram(const std::filesystem::path& scene, bool writing, bool revisions)
{
    if (revisions) {
        DriveTheRevisionSession();
        QCoreApplication::exit(RunsProbe().Passed() ? 0 : 3);
        return;
    }
    if (writing) {
        DriveTheWritingSession();
        QCoreApplication::exit(RunsProbe().Passed() ? 0 : 3);
        return;
    }
    DriveThroughTheSession(scene);
    // A session that went wrong ends at once: nobody is there to answer.
    if (!RunsProbe().Passed())
        QCoreApplication::exit(3);
}

} // namespace

// With "--writing" the probe drives a writer's first scene instead of the
// session of files, with "--revisions" a revised word on a numbered scene.
int ProgramRunsProbeMain(int argc, char** argv)
{
    const bool writing = argc > 1 && std::string(argv[1]) == "--writing";
    const bool revisions = argc > 1 && std::string(argv[1]) == "--revisions";
    const std::filesystem::path home = MakeProbeHome("program-runs");
    if (home.empty())
        return 2;
    const std::filesystem::path scene = home / "Scene.ovx";

    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [scene, writing, revisions] {
        DriveTheProgram(scene, writing, revisions);
    });
    RemoveProgramParts();

    Check(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    if (!writing && !revisions) {
        const std::string saved = FileBytes(scene);
        Check(saved.find("INT. HOUSE - DAY") != std::string::npos ||
                  saved.find("int. house - day") != std::string::npos,
              "Scene.ovx holds the line");
        Check(saved.find("<Orvane") != std::string::npos, "Scene.ovx is the program's XML");
        const std::string settings = FileBytes(home / ".config/org.orvane.orvane.conf");
        Check(settings.find("AppP=") != std::string::npos, "the settings hold \"AppP\"");
    }
    RemoveProbeHome(home);
    return RunsProbe().Finish();
}
