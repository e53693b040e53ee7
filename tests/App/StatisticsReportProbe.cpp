// The program's Tools > Reports > Statistics Report… and Character Report…
// from its entry, on the offscreen platform (or a virtual display) with a
// home of its own. Two scenes with JOHN's and MARY's cues and a "damn" are
// typed into the untitled window. The statistics sheet, with profanity
// ticked, writes the totals, the element table and the "Damn" entry with
// its page into a new window; the character sheet, with JOHN's row clicked,
// writes JOHN's speeches under each scene line into another. With
// ORVANE_REPORT_SHEET_SHOT (ORVANE_REPORT_SHOT) set, the screen is saved to
// that image file once the statistics sheet (its report window) is up.

#include "OMCharacterReportDialogController.h"
#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMStatReportSheetController.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVMultiPageText.h"
#include "OVOrvaneStrings.h"
#include "OVQuireDocument.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "ProbeScriptParagraphs.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScripts.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Drives both report sheets with menu commands and mouse clicks and records every expectation on
// one shared probe object. The entry point hands the driver to the runner; the driver fills the
// first open document, then for each report opens a sheet, presses OK and searches the text of the
// document that results. Both reports read the same script, so it has to be written before either
// sheet opens. Null tests beside the checks end the run early where the next step would need the
// missing object.
ProgramProbe& StatisticsProbe()
{
    static ProgramProbe probe("statistics_report");
    return probe;
}

void StatisticsCheck(bool condition, const std::string& what)
{
    StatisticsProbe().Check(condition, what);
}

// The later checks depend on this exact list: eight paragraphs for the total, one "damn" in the
// first scene, and one speech by JOHN in each scene. His second cue carries (CONT'D), yet the
// report is expected to print it as plain "JOHN: Again."
void WriteStatisticsScript(OVSPDocument& script)
{
    const std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. HALL - DAY"},
        {OVElement::kCharacterType, "JOHN"},
        {OVElement::kDialogueType, "Hello there."},
        {OVElement::kCharacterType, "Mary (V.O.)"},
        {OVElement::kDialogueType, "Oh damn, you again."},
        {OVElement::kSceneHeadingType, "EXT. FIELD - NIGHT"},
        {OVElement::kCharacterType, "JOHN (CONT'D)"},
        {OVElement::kDialogueType, "Again."},
    };
    SetProbeScriptParagraphs(script, paragraphs);
}

void SaveStatisticsShot(const char* variable)
{
    if (const char* shot = std::getenv(variable)) {
        // Pending events run first so that a sheet or window just opened is painted before the
        // grab. Window 0 means the whole screen, so the picture holds everything on it.
        SettleProbeEvents();
        QScreen* screen = QGuiApplication::primaryScreen();
        StatisticsCheck(screen && screen->grabWindow(0).save(QString::fromUtf8(shot)),
                        "the screen's picture");
    }
}

// Opens the report's sheet from its menu item on the window.
template <class Sheet> Sheet* OpenReportSheet(QWidget* window, int command, const std::string& name)
{
    StatisticsCheck(ActivateProbeWindow(window), "the script's window is active");
    QAction* item = FindProbeMenuItem(window, command);
    // The operands run left to right, so the enabled state is read only after validation against
    // this window has answered true.
    StatisticsCheck(item && ValidateMenuItem(*item, window) && item->isEnabled(),
                    "Tools > Reports > " + name + " is enabled");
    // Only a missing item stops here; a disabled one fails the check above but is still performed.
    if (!item)
        return nullptr;
    PerformMenuItem(*item, window);
    SettleProbeEvents();
    auto* sheet = FindProbeWidget<Sheet>(window);
    StatisticsCheck(sheet && sheet->isVisible() && sheet->windowModality() == Qt::WindowModal,
                    "the " + name + " sheet is up on the script's window");
    return sheet;
}

// OK on the sheet; the text of the one new document, "" without one.
std::string ClickOkForReport(QPushButton* ok, const std::string& title)
{
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    // The count is kept as a number because the reference above has to follow the controller's
    // list as it grows.
    const std::size_t before = documents.size();
    QTest::mouseClick(ok, Qt::LeftButton);
    SettleProbeEvents();
    StatisticsCheck(documents.size() == before + 1, "a new document came up");
    // With one document before, only a count of two goes on. Otherwise the last entry could be an
    // older document, or there might be none.
    if (documents.size() != before + 1)
        return std::string();
    OMNSDocument* result = documents.back();
    StatisticsCheck(result->GetDisplayName() == title, "the new window is titled \"" + title +
                                                           "\" (it is \"" +
                                                           result->GetDisplayName() + "\")");
    // A document of another kind gives an empty string, in which the callers' searches find
    // nothing, so their checks fail without a crash.
    auto* quire = dynamic_cast<OVQuireDocument*>(result->GetOMDocument()->GetDocument());
    return quire ? quire->GetMultiPageText()->GetText(OVDocumentRangeSpec(), false, true) : "";
}

void DriveStatisticsReport(const std::filesystem::path& /*home*/)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* front = documents.empty() ? nullptr : documents.front();
    QWidget* window = front ? front->GetWindowWidget() : nullptr;
    OVSPDocument* script = ProbeScriptDocument(front);
    StatisticsCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    WriteStatisticsScript(*script);
    SettleProbeEvents();
    const std::string name = script->GetName(1);

    auto* sheet = OpenReportSheet<OMStatReportSheetController>(window, 2607, "Statistics Report");
    if (!sheet)
        return;
    // A click toggles the box, so one that is already ticked must be left alone. The point lies 8
    // pixels from the left edge at half height, because the centre of a wide check box can fall
    // beyond its label, where a click does nothing.
    if (!sheet->GetProfanity()->isChecked())
        QTest::mouseClick(sheet->GetProfanity(), Qt::LeftButton, {},
                          QPoint(8, sheet->GetProfanity()->height() / 2));
    StatisticsCheck(sheet->GetProfanity()->isChecked(), "the profanity box is ticked");
    SaveStatisticsShot("ORVANE_REPORT_SHEET_SHOT");
    const std::string statistics = ClickOkForReport(
        sheet->GetOkButton(), name + " - " + GetResourceString(kOrvaneStatisticsReportNameStr));
    // The program's automatic CONT'D may change the cues' words; the
    // paragraphs stand.
    StatisticsCheck(
        statistics.find(GetResourceString(kOrvaneStatTotalWordsStr) + " ") != std::string::npos &&
            statistics.find(GetResourceString(kOrvaneStatTotalParagraphsStr) + " 8\r") !=
                std::string::npos,
        "the totals count the words and 8 paragraphs");
    // The carriage return before the name and the tab after it make the match a whole first cell,
    // so a longer name that merely ends the same way does not count.
    bool everyElement = true;
    for (const OVElement& element : script->GetScript()->GetElementList().GetElements())
        everyElement &=
            statistics.find("\r" + element.GetDisplayName() + "\t") != std::string::npos;
    StatisticsCheck(everyElement, "the element table lists every element");
    // The page list must be exactly "1" between two paragraph ends; "1, 2" or "12" would fail.
    StatisticsCheck(statistics.find("\"Damn\" ") != std::string::npos &&
                        statistics.find(GetResourceString(kOrvaneStatProfanityPagesStr) +
                                        "\r1\r") != std::string::npos,
                    "the profanity section has \"Damn\" on page 1");
    SaveStatisticsShot("ORVANE_REPORT_SHOT");

    // The statistics report has opened a window of its own by now, so the script's window is
    // passed again and activated before its menu is used.
    auto* character =
        OpenReportSheet<OMCharacterReportDialogController>(window, 2603, "Character Report");
    if (!character)
        return;
    QTableView* table = character->GetCharacterListTableView();
    const int john = 0; // JOHN, MARY
    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the table itself.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(john, 0)).center());
    StatisticsCheck(character->GetSelectedCharacter() == "JOHN", "JOHN's row is selected");
    const std::string report =
        ClickOkForReport(character->GetOkButton(),
                         name + " - " + GetResourceString(kOrvaneCharacterReportNameStr) + " JOHN");
    const std::string scene = GetResourceString(kOrvaneCharacterSceneLineStr) + ": ";
    const std::size_t hall = report.find(scene + "INT. HALL - DAY\t");
    const std::size_t field = report.find(scene + "EXT. FIELD - NIGHT\t");
    const std::size_t first = report.find("JOHN: Hello there.");
    const std::size_t second = report.find("JOHN: Again.");
    // The npos tests are needed beside the order tests: npos is the largest size_t, so a missing
    // second speech would still satisfy field < second. The order wanted is hall, first speech,
    // field, second speech.
    StatisticsCheck(hall != std::string::npos && field != std::string::npos &&
                        first != std::string::npos && second != std::string::npos && hall < first &&
                        first < field && field < second,
                    "JOHN's speeches follow their scene lines");
}

} // namespace

int StatisticsReportProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(StatisticsProbe(), "statistics-report", DriveStatisticsReport);
}
