// Scribefill in the running program, driven as a writer drives it on the
// offscreen platform with a home of its own: BOB is typed as a cue, then
// a line, then Tab and "B" in the next cue offer BOB in the pop-up; Right
// Arrow takes it. The script is saved and opened again: both cues read BOB
// and the characters list holds BOB once. With ORVANE_SCRIBEFILL_SHOT set,
// the window and the pop-up are saved to that image file and a second one
// beside it while the pop-up shows.

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OVCharacter.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScribefillMgr.h"
#include "OVScribefillWindow.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Runs the program once with a typing session as its callback, then reports through one probe
// object shared by the session and the entry point. The session types into the script view, reads
// the pop-up from the installed scribefill manager, and compares the cues in the live script with
// those in a second document loaded from the saved file. The entry point adds a last check on the
// program's own exit code once it has ended.
ProgramProbe& ScribefillProbe()
{
    static ProgramProbe probe("scribefill_typing");
    return probe;
}

void ScribefillCheck(bool condition, const std::string& what)
{
    ScribefillProbe().Check(condition, what);
}

// Walks the text paragraph by paragraph and keeps those of the character type, each in brackets.
// With "INT. HOUSE - DAY", "BOB", "Hello." and "BOB", the paragraphs start at 0, 17, 21 and 28,
// and the result is "[BOB][BOB]".
std::string ScribefillCues(OVSPText& text)
{
    std::string cues;
    const std::string all = text.GetText(OVDocumentRangeSpec(), true, false);
    // The test is <= so that an empty last paragraph is still visited; the step past the end then
    // stops the loop.
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\r', start);
        if (end == std::string::npos)
            end = all.size();
        if (text.GetElementTypeAt(static_cast<std::int32_t>(start)) == OVElement::kCharacterType)
            cues += "[" + all.substr(start, end - start) + "]";
        start = end + 1;
    }
    return cues;
}

void DriveTheScribefillSession(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* document = documents.empty() ? nullptr : documents.front();
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    // The window has to be active, or the focus check further down could not hold.
    ScribefillCheck(window && ActivateProbeWindow(window),
                    "the untitled script's window is active");
    QWidget* view = window ? FindProbeWidget<OMQuireTextView>(window) : nullptr;
    OVSPText* text = ProbeScriptText(document);
    OVScribefillMgr* scribefill = OVScribefillMgr::GetInstalledMgr();
    ScribefillCheck(view && text && scribefill, "the script's window has a text view");
    if (!view || !text || !scribefill)
        return;
    view->setFocus();

    QTest::keyClicks(view, "int. house - day");
    QTest::keyClick(view, Qt::Key_Return);
    // Tab makes the new paragraph a cue; as any other element, BOB would be missing from
    // ScribefillCues.
    QTest::keyClick(view, Qt::Key_Tab);
    QTest::keyClicks(view, "BOB");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "Hello.");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClick(view, Qt::Key_Tab);
    // Only the first letter is typed, so the cue would stay "B" unless the pop-up completes it.
    QTest::keyClicks(view, "B");
    SettleProbeEvents();
    const OVScribefillWindow& popUp = scribefill->GetWindow();
    // Exactly one item is allowed: the half-typed "B" must not be offered as a name itself.
    ScribefillCheck(popUp.IsVisible() && popUp.GetItems().size() == 1 &&
                        popUp.GetItems().front().GetName() == "BOB",
                    "the pop-up lists BOB");
    // The pop-up is a window apart and must leave the focus alone, or a writer's next keys would
    // miss the script.
    ScribefillCheck(view->hasFocus(), "the script view keeps the focus");
    if (const char* shot = std::getenv("ORVANE_SCRIBEFILL_SHOT")) {
        // Grabbing a window leaves out other top-level windows, so the pop-up is painted in at its
        // offset: with the window at 100, 80 and the pop-up at 260, 300, it goes to 160, 220.
        QPixmap picture = window->grab();
        QPainter painter(&picture);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != window && top->isVisible() && top->windowFlags().testFlag(Qt::Tool))
                painter.drawPixmap(top->pos() - window->pos(), top->grab());
        // The painter must let go of the pixmap before it is saved.
        painter.end();
        ScribefillCheck(picture.save(QString::fromLocal8Bit(shot)), "the window was saved");
    }
    QTest::keyClick(view, Qt::Key_Right);
    ScribefillCheck(ScribefillCues(*text) == "[BOB][BOB]",
                    "Right Arrow took BOB (" + ScribefillCues(*text) + ")");

    const std::filesystem::path saved = home / "Cues.ovx";
    auto* script = dynamic_cast<OMSPDocument*>(document->GetOMDocument());
    script->GetQuireDocument()->SaveToFile(OVFile(OVFileSpec(saved.string())));
    // A separate document with no window, so the checks below see what the file holds and not what
    // the running script remembers.
    OVSPDocument reopened(nullptr);
    ScribefillCheck(reopened.OpenXMLFile(OVFile(OVFileSpec(saved.string()))),
                    "the saved script opens");
    OVSPText& again = *reopened.GetSPText();
    ScribefillCheck(ScribefillCues(again) == "[BOB][BOB]",
                    "both cues read BOB after reopening (" + ScribefillCues(again) + ")");
    const std::vector<OVCharacter>& characters = again.GetTextData().mCharacters;
    // The name was used in two cues, but must be listed once, with no entry left over from the
    // typed "B".
    ScribefillCheck(characters.size() == 1 && characters.front().GetName() == "BOB",
                    "the characters list holds BOB once");
}

} // namespace

int ScribefillTypingProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("scribefill-typing");
    if (home.empty())
        return 2;

    // Qt keeps using the argument array while the application lives, so the name is static and
    // writable, and the array ends in a null pointer.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        DriveTheScribefillSession(home);
        // Reached even when the session returns early, so the event loop ends either way; 3 stands
        // for failed checks and comes back as the result tested below.
        QCoreApplication::exit(ScribefillProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();

    ScribefillCheck(result == 0,
                    "the program answered 0 (it answered " + std::to_string(result) + ")");
    // The home goes only after the program has ended, since the script was saved and read there.
    RemoveProbeHome(home);
    return ScribefillProbe().Finish();
}
