// Usage tracking in the running program, against a listener on the helper's
// real socket in a runtime folder of the probe's own: the program starts and
// sends the start, Help > Sample Script opens the sample and reports "Sample
// Script", and Quit waits for the stop's reply before the program ends with 0.
//
// With ORVANE_HELP_SHOT set to a folder, the Help menu and the support dialog
// are saved there as images (a look under a virtual display).
//
// With --write-tutorials FOLDER the probe writes the three samples the
// program ships instead: each typed into a new script in the running program
// and written by the program's XML format as stationery.

#include "OMCBundle.h"
#include "OMCommandRouting.h"
#include "OMCustomerSupportDlgController.h"
#include "OMDocumentController.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMPreference.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OVCorePreferenceKeys.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSelectionRangeSpec.h"
#include "OVUsageTrackingClient.h"
#include "OVXMLDocumentRoad.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "TallywickTestListener.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPoint>
#include <QTest>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs the program once inside this process and watches it from both ends: from within through its
// menus and documents, and from outside through a listener on the socket. UsageTrackingProbeMain
// sets up the home, the preference and the listener, then hands RunOrvaneProgram a callback that
// takes one of two roads, DriveHelpMenu or WriteTutorials. The first ends the run by the Quit menu
// item, the second by exiting the event loop itself. What the listener saw is judged only after
// the run has returned. Checks on both roads go to one shared ProgramProbe, whose Finish gives the
// result.
ProgramProbe& TrackingProbe()
{
    static ProgramProbe probe("usage_tracking");
    return probe;
}

void TrackingCheck(bool condition, const std::string& what)
{
    TrackingProbe().Check(condition, what);
}

// Takes the last document in the controller's list as the front one. The answer is null when none
// is open, which both callers test before asking for a window.
OMNSDocument* TrackingFrontDocument()
{
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    return documents.empty() ? nullptr : documents.back();
}

// The item of the window's menu bar with the id, or with the action.
QAction* TrackingMenuItem(QWidget* window, int tag, const std::string& action = std::string())
{
    // A null window is allowed and finds nothing, so callers can pass on a failed lookup.
    QMenuBar* bar = window ? OMMainMenuBar::FindIn(window) : nullptr;
    if (!bar)
        return nullptr;
    // findChildren also reaches nested submenus. A non-empty action decides the match alone and
    // the tag is then ignored; that is why ChooseQuit can pass 0, which would otherwise match an
    // item carrying no number.
    for (QMenu* menu : bar->findChildren<QMenu*>())
        for (QAction* item : menu->actions())
            if (!item->isSeparator() &&
                (action.empty() ? item->data().toInt() == tag : GetMenuItemAction(*item) == action))
                return item;
    return nullptr;
}

// Puts each name in brackets for a failure message, so {"a", "b"} reads "[a][b]" and an empty name
// still shows as "[]".
std::string TrackingJoined(const std::vector<std::string>& names)
{
    std::string joined;
    for (const std::string& name : names)
        joined += "[" + name + "]";
    return joined;
}

// Set inside the program's run and read by UsageTrackingProbeMain after it, hence at file scope.
// Both times come from the steady clock, so a change of the system's time cannot bend the
// difference.
std::chrono::steady_clock::time_point sQuitChosenAt;

void ChooseQuit(QWidget* window)
{
    QAction* quit = TrackingMenuItem(window, 0, kTerminateAction);
    TrackingCheck(quit != nullptr, "File > Quit is there");
    // Taken before the item is performed, because any waiting done inside Quit has to count in the
    // measured time.
    sQuitChosenAt = std::chrono::steady_clock::now();
    if (quit)
        PerformMenuItem(*quit, window);
}

// The Help menu as it drops down, and the support dialog.
void SaveHelpShots(QWidget* window, QAction* sample, const std::filesystem::path& folder)
{
    QMenu* help = nullptr;
    // An action can belong to several objects, such as menus and toolbars; only a menu will do
    // here, and the last one found is used.
    for (QObject* holder : sample->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            help = menu;
    if (!help)
        return;
    ActivateProbeWindow(window);
    // popup returns at once, where exec would block until the menu closed and leave no chance to
    // grab it. Settling the events afterwards lets the menu be laid out and painted first.
    help->popup(window->mapToGlobal(QPoint(40, 30)));
    SettleProbeEvents();
    TrackingCheck(help->grab().save(QString::fromStdString((folder / "help-menu.png").string())),
                  "the Help menu was saved");
    help->hide();
    OMCustomerSupportDlgController dialog(window);
    // Shown without exec for the same reason as the menu: the probe must go on running to take the
    // picture and close the dialog.
    dialog.show();
    SettleProbeEvents();
    TrackingCheck(
        dialog.grab().save(QString::fromStdString((folder / "support-dialog.png").string())),
        "the support dialog was saved");
    dialog.done(0);
}

void DriveHelpMenu(TallywickTestListener& listener)
{
    SettleProbeEvents();
    TrackingCheck(OVUsageTrackingClient::IsConnected(), "the program connected at start-up");
    // Waits up to five seconds for the first name before any menu item is chosen, since the final
    // check wants the start at index 0.
    TrackingCheck(listener.WaitForNames(1, std::chrono::milliseconds(5000)),
                  "the listener got the start");
    OMNSDocument* document = TrackingFrontDocument();
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    TrackingCheck(window && ActivateProbeWindow(window), "the untitled script's window is active");
    QAction* sample = TrackingMenuItem(window, 1785);
    TrackingCheck(sample && sample->text() == QStringLiteral("Sample Script"),
                  "Help > Sample Script is in the menu bar");
    if (!sample)
        return;
    TrackingCheck(ValidateMenuItem(*sample, window), "Help > Sample Script is enabled");
    // Counted beforehand so that the check asks for exactly one more document: with one untitled
    // script open, two must be open afterwards. A sample that replaced the untitled script would
    // fail.
    const std::size_t before = OMDocumentController::Instance()->GetDocuments().size();
    PerformMenuItem(*sample, window);
    SettleProbeEvents();
    TrackingCheck(OMDocumentController::Instance()->GetDocuments().size() == before + 1,
                  "the sample script opened in a window of its own");
    if (const char* shots = std::getenv("ORVANE_HELP_SHOT"))
        SaveHelpShots(window, sample, shots);
    // Quit is chosen from the first window's menu bar, although the sample has opened a window
    // since.
    ChooseQuit(window);
}

// The samples: a short original scene, told three ways.
struct TutorialParagraph
{
    int mType;
    // Read as Latin-1 and typed character by character, so keep it to ASCII: a UTF-8 em dash would
    // arrive as three wrong characters.
    const char* mText;
};

// Listed in typing order, one entry for each paragraph; the 14 entries here make 13 Returns in
// WriteOneTutorial.
const std::vector<TutorialParagraph>& TutorialScript()
{
    static const std::vector<TutorialParagraph> paragraphs = {
        {OVElement::kSceneHeadingType, "EXT. VIZARARA HARBOUR - DAWN"},
        {OVElement::kActionType,
         "Fog over the water. ODILE (60s), a ferrywoman in a patched oilskin, coils a rope "
         "on the last boat at the pier."},
        {OVElement::kCharacterType, "TOMAS"},
        {OVElement::kParentheticalType, "(out of breath)"},
        {OVElement::kDialogueType, "Is this the boat to the island?"},
        {OVElement::kCharacterType, "ODILE"},
        {OVElement::kDialogueType, "It is the only boat to anywhere. Get in before the tide "
                                   "changes its mind."},
        {OVElement::kTransitionType, "CUT TO:"},
        {OVElement::kSceneHeadingType, "EXT. OPEN SEA - MORNING"},
        {OVElement::kActionType, "The boat cuts through grey swell. Tomas grips the rail."},
        {OVElement::kCharacterType, "TOMAS"},
        {OVElement::kDialogueType, "How long until we see land?"},
        {OVElement::kCharacterType, "ODILE"},
        {OVElement::kDialogueType, "When the gulls come back."},
    };
    return paragraphs;
}

// Headings and actions alternate, one summary under each of three scenes, with no dialogue.
const std::vector<TutorialParagraph>& TutorialOutline()
{
    static const std::vector<TutorialParagraph> paragraphs = {
        {OVElement::kSceneHeadingType, "EXT. VIZARARA HARBOUR - DAWN"},
        {OVElement::kActionType, "Tomas, late and lost, begs a crossing from Odile, the last "
                                 "ferrywoman of the harbour."},
        {OVElement::kSceneHeadingType, "EXT. OPEN SEA - MORNING"},
        {OVElement::kActionType, "The crossing: Tomas learns the sea keeps its own clock."},
        {OVElement::kSceneHeadingType, "EXT. ISLAND JETTY - NOON"},
        {OVElement::kActionType, "Landfall. Odile refuses his money and asks for a story "
                                 "instead."},
    };
    return paragraphs;
}

// Camera directions are plain action paragraphs, so this sample needs no element type that the
// script sample lacks.
const std::vector<TutorialParagraph>& TutorialShootingScript()
{
    static const std::vector<TutorialParagraph> paragraphs = {
        {OVElement::kSceneHeadingType, "EXT. VIZARARA HARBOUR - DAWN"},
        {OVElement::kActionType, "WIDE ON the pier in fog. Odile coils a rope on the last boat."},
        {OVElement::kActionType, "CLOSE ON Tomas, running, a suitcase bumping his knees."},
        {OVElement::kCharacterType, "TOMAS"},
        {OVElement::kDialogueType, "Is this the boat to the island?"},
        {OVElement::kCharacterType, "ODILE"},
        {OVElement::kDialogueType, "It is the only boat to anywhere."},
        {OVElement::kTransitionType, "CUT TO:"},
        {OVElement::kSceneHeadingType, "EXT. OPEN SEA - MORNING"},
        {OVElement::kActionType, "TRACKING with the boat through grey swell."},
        {OVElement::kCharacterType, "ODILE"},
        {OVElement::kDialogueType, "When the gulls come back."},
        {OVElement::kTransitionType, "FADE OUT."},
    };
    return paragraphs;
}

void WriteOneTutorial(OMNSDocument* document, const std::vector<TutorialParagraph>& paragraphs,
                      const std::filesystem::path& file)
{
    // Each lookup rests on the one before, so a missing document or one that is no script ends as
    // null pointers and a failed check, not a crash.
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    auto* script = document ? dynamic_cast<OMSPDocument*>(document->GetOMDocument()) : nullptr;
    OVSPText* text = script ? script->GetQuireDocument()->GetSPText() : nullptr;
    QWidget* view = window ? FindProbeWidget<OMQuireTextView>(window) : nullptr;
    TrackingCheck(window && text && view && ActivateProbeWindow(window),
                  "a new script's window for " + file.filename().string());
    if (!text || !view)
        return;
    view->setFocus();
    bool first = true;
    for (const TutorialParagraph& paragraph : paragraphs) {
        // Return goes between paragraphs only; one before the first or after the last would leave
        // an empty paragraph in the sample.
        if (!first)
            QTest::keyClick(view, Qt::Key_Return);
        first = false;
        // Set after Return and before the text, so the listed type replaces whatever type the new
        // paragraph was given.
        text->SetElementType(paragraph.mType, OVSelectionRangeSpec(), true);
        QTest::keyClicks(view, QString::fromLatin1(paragraph.mText));
    }
    SettleProbeEvents();
    OVSPDocument* saved = script->GetQuireDocument();
    // The template flag is on only while the XML is made, and the open document goes back to being
    // an ordinary script.
    saved->SetSaveAsTemplate(true);
    const std::string xml = OVXMLDocumentRoad::Get()->WriteToString(*saved);
    saved->SetSaveAsTemplate(false);
    // Binary mode keeps the line ends as the XML format wrote them. The folder must already exist,
    // as a stream does not create one; a file that cannot be opened fails the check below.
    std::ofstream out(file, std::ios::binary);
    out << xml;
    TrackingCheck(out.good() && !xml.empty(), "wrote " + file.string());
}

// The outline goes into the script the program opened at start-up, and the other two each get a
// new document, so no sample is typed after another's text.
void WriteTutorials(const std::filesystem::path& folder)
{
    SettleProbeEvents();
    OMDocumentController* controller = OMDocumentController::Instance();
    WriteOneTutorial(TrackingFrontDocument(), TutorialOutline(),
                     folder / "Vizarara - Outline.ovxt");
    WriteOneTutorial(controller->NewDocument(), TutorialScript(),
                     folder / "Vizarara - Script.ovxt");
    WriteOneTutorial(controller->NewDocument(), TutorialShootingScript(),
                     folder / "Vizarara - Shooting Script.ovxt");
    // The typing left the scripts changed; the marks are cleared before the run ends, passing over
    // any document that is not a script.
    for (OMNSDocument* document : controller->GetDocuments())
        if (OMDocument* open = document->GetOMDocument())
            if (auto* script = dynamic_cast<OMSPDocument*>(open))
                script->GetQuireDocument()->SetDirty(false);
    // A failed check ends the run with 3, so the check for an answer of 0 in
    // UsageTrackingProbeMain fails as well.
    QCoreApplication::exit(TrackingProbe().Passed() ? 0 : 3);
}

// A name that is absent gives names.size(), one past the last index, which the order check relies
// on.
std::size_t TrackingIndexOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

} // namespace

int UsageTrackingProbeMain(int argc, char** argv)
{
    std::filesystem::path tutorialFolder;
    // Resolved against the working directory as it is now, before the home is made and the program
    // runs. With any other number of arguments the option is ignored and the tracking probe runs.
    if (argc == 3 && std::string(argv[1]) == "--write-tutorials")
        tutorialFolder = std::filesystem::absolute(argv[2]);
    const std::filesystem::path home = MakeProbeHome("usage-tracking");
    if (home.empty())
        return 2;
    const std::filesystem::path runtime = home / "run";
    // The writer ticked "Automatically send anonymous usage data" on an
    // earlier start: tracking is off until then.
    OMPreference::WriteValue(OMCBundle().GetIdentifierString(), kUsageTrackingEnabledPrefKey,
                             QVariant(true));

    // These outlive the block below, because the listener is destroyed at its end and the checks
    // come later.
    int result = -1;
    std::chrono::steady_clock::time_point ended;
    std::vector<std::string> names;
    std::chrono::steady_clock::time_point replied;
    bool repliedToStop = false;
    {
        // Made before the program runs, since the program connects during start-up.
        TallywickTestListener listener((runtime / OVUsageTrackingClient::kServiceName).string(),
                                       TallywickTestListener::Answer::kReplyToStop);
        TrackingCheck(listener.IsListening(), "the listener serves the helper's socket");
        static char name[] = "orvane";
        char* programArgv[] = {name, nullptr};
        InstallProgramParts();
        result = RunOrvaneProgram(1, programArgv, [&] {
            if (tutorialFolder.empty())
                DriveHelpMenu(listener);
            else
                WriteTutorials(tutorialFolder);
        });
        // Taken as soon as the run returns: the wait below can last a second, which would
        // otherwise count against Quit's 2500 ms.
        ended = std::chrono::steady_clock::now();
        RemoveProgramParts();
        // Three names are due: the start, the sample and the stop.
        if (tutorialFolder.empty())
            listener.WaitForNames(3, std::chrono::milliseconds(1000));
        names = listener.Names();
        replied = listener.StopReplyTime();
        repliedToStop = listener.RepliedToStop();
    }

    TrackingCheck(result == 0,
                  "the program answered 0 (it answered " + std::to_string(result) + ")");
    if (tutorialFolder.empty()) {
        const std::size_t start = TrackingIndexOf(names, "UTXCPStartEvent");
        const std::size_t sample = TrackingIndexOf(names, "Sample Script");
        const std::size_t stop = TrackingIndexOf(names, "UTXPCStopEvent");
        // Start, sample and stop give 0, 1 and 2 of three names. Without the stop its index is 2,
        // equal to the size, and the last comparison fails; without the sample, its index 2 is not
        // below the stop's 1.
        TrackingCheck(start == 0 && start < sample && sample < stop && stop < names.size(),
                      "the listener saw the start, \"Sample Script\" and the stop in that order (" +
                          TrackingJoined(names) + ")");
        // The reply's time means something only if a reply was sent, so that is asked first.
        TrackingCheck(repliedToStop && ended >= replied,
                      "the program ended after the stop's reply");
        TrackingCheck(ended - sQuitChosenAt < std::chrono::milliseconds(2500),
                      "Quit ended with the reply, not by the wait's limit");
    }
    // Removed once the listener is gone, as its socket lies inside this home.
    RemoveProbeHome(home);
    return TrackingProbe().Finish();
}
