// The running program's upkeep while the writer pauses, driven as a writer
// drives it on the offscreen platform with a home of its own: a scene of
// JOHN, MARY, JOHN and JOHN is typed into the untitled script, the caret is
// clicked onto the heading and the program is left idle for a second. Only
// the fourth cue then ends with " (CONT'D)"; Ctrl+Z, through the Edit menu,
// takes it off again. With ORVANE_UPKEEP_SHOT set, the window is saved to
// that image file after the pause.

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QApplication>
#include <QKeySequence>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

ProgramProbe& UpkeepProbe()
{
    static ProgramProbe probe("script_upkeep");
    return probe;
}

void UpkeepCheck(bool condition, const std::string& what)
{
    UpkeepProbe().Check(condition, what);
}

// Each paragraph's element and text as shown (capitals applied).
std::vector<std::pair<int, std::string>> UpkeepParagraphs(OVSPText& text)
{
    std::vector<std::pair<int, std::string>> paragraphs;
    const std::string all = text.GetText(OVDocumentRangeSpec(), true, false);
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\r', start);
        if (end == std::string::npos)
            end = all.size();
        paragraphs.emplace_back(text.GetElementTypeAt(static_cast<std::int32_t>(start)),
                                all.substr(start, end - start));
        start = end + 1;
    }
    return paragraphs;
}

std::vector<std::string> UpkeepCues(OVSPText& text)
{
    std::vector<std::string> cues;
    for (const auto& [type, shown] : UpkeepParagraphs(text))
        if (type == OVElement::kCharacterType)
            cues.push_back(shown);
    return cues;
}

std::string UpkeepJoined(const std::vector<std::string>& cues)
{
    std::string joined;
    for (const std::string& cue : cues)
        joined += "[" + cue + "]";
    return joined;
}

void DriveTheUpkeepSession()
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* document = documents.empty() ? nullptr : documents.front();
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    UpkeepCheck(window && ActivateProbeWindow(window), "the untitled script's window is active");
    QWidget* view = window ? FindProbeWidget<OMQuireTextView>(window) : nullptr;
    OVSPText* text = ProbeScriptText(document);
    UpkeepCheck(view && text, "the script's window has a text view");
    if (!view || !text)
        return;
    view->setFocus();

    // A speech typed as a writer types it: Tab turns the empty paragraph
    // after a speech into a cue unless Return already made one.
    const auto speech = [&](const char* cue, const char* line) {
        QTest::keyClick(view, Qt::Key_Return);
        if (text->GetElementTypeAt(text->GetSelection().mStart) != OVElement::kCharacterType)
            QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClicks(view, cue);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClicks(view, line);
    };
    QTest::keyClicks(view, "int. house - day");
    speech("john", "Hello.");
    speech("mary", "Hi.");
    speech("john", "Sit down.");
    speech("john", "Now.");
    SettleProbeEvents();
    // A pause while typing may already have continued the fourth cue.
    const std::vector<std::string> typed{"JOHN", "MARY", "JOHN", "JOHN"};
    const std::vector<std::string> cues = UpkeepCues(*text);
    UpkeepCheck(cues.size() == 4 && std::equal(typed.begin(), typed.begin() + 3, cues.begin()) &&
                    cues[3].rfind("JOHN", 0) == 0,
                "the scene's cues read JOHN, MARY, JOHN, JOHN (" + UpkeepJoined(cues) + ")");

    // The caret onto the heading, then a second of idleness.
    const OVGenericRect<int> heading = text->GetCharRect(OVTextPosition(2));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                      QPoint(heading.mX + 1, heading.mY + heading.mHeight / 2));
    SettleProbeEvents();
    UpkeepCheck(text->GetSelection().mStart < 16, "the click put the caret on the heading");
    QTest::qWait(1000);
    const std::vector<std::string> continued{"JOHN", "MARY", "JOHN", "JOHN (CONT'D)"};
    UpkeepCheck(UpkeepCues(*text) == continued,
                "after a second's pause only the fourth cue ends with \" (CONT'D)\" (" +
                    UpkeepJoined(UpkeepCues(*text)) + ")");
    if (const char* shot = std::getenv("ORVANE_UPKEEP_SHOT"))
        UpkeepCheck(window->grab().save(QString::fromLocal8Bit(shot)), "the window was saved");

    // Undo through the Edit menu's shortcut, looked at before the next pass.
    ActivateProbeWindow(window);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_Z));
    const std::vector<std::string> undone = UpkeepCues(*text);
    UpkeepCheck(undone.size() == 4 && undone[3] == "JOHN" &&
                    std::equal(typed.begin(), typed.begin() + 3, undone.begin()),
                "Ctrl+Z took the CONT'D off again (" + UpkeepJoined(undone) + ", the last line \"" +
                    UpkeepParagraphs(*text).back().second + "\")");
}

} // namespace

int ScriptUpkeepProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("script-upkeep");
    if (home.empty())
        return 2;

    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [] {
        DriveTheUpkeepSession();
        QCoreApplication::exit(UpkeepProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();

    UpkeepCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return UpkeepProbe().Finish();
}
