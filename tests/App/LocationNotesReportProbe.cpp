// The program's Tools > Reports > Location Report… and ScriptNote Report…
// from their entries, on the offscreen platform (or a virtual display) with a
// home of its own. A script of three places seen in 3, 1 and 2 scenes over two
// pages, with a note on page 2, a note on no page and a note on page 1 (made
// in that order), is typed into the untitled window. Location Report opens
// its sheet, the most-scenes-first sort is picked and OK clicked: the new
// window's places come with their counts falling. ScriptNote Report opens its
// sheet, "Page" is picked and OK clicked: the note on no page comes first,
// then the " Pg " lines in page order. With ORVANE_REPORT_SHEET_SHOT
// (ORVANE_REPORT_SHOT) set, the screen is saved to that image file once the
// script-note sheet (its report window) is up, and with
// ORVANE_LOCATION_REPORT_SHOT once the location report's window is.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMLocationReportDialogController.h"
#include "OMNSDocument.h"
#include "OMScriptNotesDialogController.h"
#include "OVColor.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVMultiPageText.h"
#include "OVNumberText.h"
#include "OVOrvaneStrings.h"
#include "OVQuireDocument.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResourceMgr.h"
#include "ProbeScriptParagraphs.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScripts.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

ProgramProbe& LocationNotesProbe()
{
    static ProgramProbe probe("location_notes_report");
    return probe;
}

void LocationNotesCheck(bool condition, const std::string& what)
{
    LocationNotesProbe().Check(condition, what);
}

std::vector<std::string> ReportLinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\r', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The script's text becomes the paragraphs; answers the start of each.
std::vector<int> WriteLocationScript(OVSPDocument& script)
{
    std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. CAFE - DAY"},    {OVElement::kActionType, "Coffee."},
        {OVElement::kSceneHeadingType, "EXT. BANK - DAY"},    {OVElement::kActionType, "A queue."},
        {OVElement::kSceneHeadingType, "INT. ALLEY - NIGHT"}, {OVElement::kActionType, "Rats."},
    };
    for (int i = 0; i < 70; ++i)
        paragraphs.emplace_back(OVElement::kActionType, "They wait and wait.");
    for (const char* heading : {"INT. BANK - NIGHT", "EXT. ALLEY - DAY", "INT. BANK - DAY"}) {
        paragraphs.emplace_back(OVElement::kSceneHeadingType, heading);
        paragraphs.emplace_back(OVElement::kActionType, "Late.");
    }
    return SetProbeScriptParagraphs(script, paragraphs);
}

// A note of the name, anchored in the paragraph at the offset, or in none
// for -1.
void AddNote(OVSPText& text, const std::string& name, int offset)
{
    OVScriptNote given(-1);
    given.InsertText("About " + name + ".", OVRangeSpec(0, 0), false, false);
    if (offset >= 0)
        text.SetSelectionRange(OVRangeSpec(offset, offset), false);
    const std::int64_t now = OVScriptNote::GetCurrentTime();
    text.GetScriptNoteMgr()->InsertScriptNote(given, OVColor(), name, "Idea", now, now,
                                              offset >= 0);
}

// With the variable set, the screen is saved to the image file it names.
void SaveLocationNotesShot(const char* variable)
{
    if (const char* shot = std::getenv(variable)) {
        SettleProbeEvents();
        QScreen* screen = QGuiApplication::primaryScreen();
        LocationNotesCheck(screen && screen->grabWindow(0).save(QString::fromUtf8(shot)),
                           "the screen's picture");
    }
}

// The report's text in the window the OK of the sheet brought up.
std::string ClickOkForReport(QPushButton* ok, const std::string& title, const std::string& what)
{
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    const std::size_t before = documents.size();
    QTest::mouseClick(ok, Qt::LeftButton);
    SettleProbeEvents();
    LocationNotesCheck(documents.size() == before + 1, what + ": a new document came up");
    if (documents.size() != before + 1)
        return std::string();
    OMNSDocument* result = documents.back();
    LocationNotesCheck(result->GetDisplayName() == title, what + ": the new window is titled \"" +
                                                              title + "\" (it is \"" +
                                                              result->GetDisplayName() + "\")");
    LocationNotesCheck(result->GetWindowWidget() && result->GetWindowWidget()->isVisible(),
                       what + ": the new window is shown");
    auto* quire = dynamic_cast<OVQuireDocument*>(result->GetOMDocument()->GetDocument());
    return quire ? quire->GetMultiPageText()->GetText(OVDocumentRangeSpec(), false, true) : "";
}

void RunLocationReport(QWidget* window, const std::string& name)
{
    QAction* item = FindProbeMenuItem(window, 2604);
    LocationNotesCheck(item && ValidateMenuItem(*item, window) && item->isEnabled(),
                       "Tools > Reports has Location Report, enabled");
    if (!item)
        return;
    PerformMenuItem(*item, window);
    SettleProbeEvents();
    auto* sheet = FindProbeWidget<OMLocationReportDialogController>(window);
    LocationNotesCheck(sheet && sheet->isVisible() && sheet->windowModality() == Qt::WindowModal,
                       "the Location Report sheet is up on the script's window");
    if (!sheet)
        return;
    const std::string most = GetResourceString(kOrvaneLocationSortByMostScenesStr);
    const int index = sheet->GetSortBy()->findText(QString::fromStdString(most));
    LocationNotesCheck(index == 2, "the sort pop-up offers most scenes first third");
    sheet->GetSortBy()->setCurrentIndex(index);
    const std::string text = ClickOkForReport(
        sheet->GetOkButton(), name + " - " + GetResourceString(kOrvaneLocationReportNameStr),
        "Location Report");
    // The lines of the places end with their count and the plural or the
    // singular word.
    std::vector<int> counts;
    std::vector<std::string> places;
    for (const std::string& line : ReportLinesOf(text)) {
        for (const OVStringResourceID* word :
             {&kOrvaneLocationScenesWordStr, &kOrvaneLocationSceneWordStr}) {
            const std::string tail = " " + GetResourceString(*word) + ")";
            const std::string::size_type open = line.rfind(" (");
            if (open != std::string::npos && line.size() > tail.size() &&
                line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
                places.push_back(line.substr(0, open));
                counts.push_back(StringToInt(line.substr(open + 2)));
                break;
            }
        }
    }
    LocationNotesCheck(places == std::vector<std::string>{"BANK", "ALLEY", "CAFE"},
                       "the places come BANK, ALLEY, CAFE");
    LocationNotesCheck(counts == std::vector<int>{3, 2, 1}, "their counts fall 3, 2, 1");
    SaveLocationNotesShot("ORVANE_LOCATION_REPORT_SHOT");
}

void RunNotesReport(QWidget* window, const std::string& name)
{
    QAction* item = FindProbeMenuItem(window, 2601);
    LocationNotesCheck(item && ValidateMenuItem(*item, window) && item->isEnabled(),
                       "Tools > Reports has ScriptNote Report, enabled");
    if (!item)
        return;
    PerformMenuItem(*item, window);
    SettleProbeEvents();
    auto* sheet = FindProbeWidget<OMScriptNotesDialogController>(window);
    LocationNotesCheck(sheet && sheet->isVisible() && sheet->windowModality() == Qt::WindowModal,
                       "the ScriptNote Report sheet is up on the script's window");
    if (!sheet)
        return;
    SaveLocationNotesShot("ORVANE_REPORT_SHEET_SHOT");
    const int index = sheet->GetSortScriptNotes()->findText(QStringLiteral("Page"));
    LocationNotesCheck(index == 4, "the sort pop-up offers Page fifth");
    sheet->GetSortScriptNotes()->setCurrentIndex(index);
    const std::string text = ClickOkForReport(
        sheet->GetOkButton(), name + " - " + GetResourceString(kOrvaneScriptNoteReportNameStr),
        "ScriptNote Report");
    std::vector<std::string> notes;
    std::vector<int> pages;
    for (const std::string& line : ReportLinesOf(text)) {
        const std::string::size_type dash = line.find(" - Idea\t");
        if (dash == std::string::npos)
            continue;
        notes.push_back(line.substr(0, dash));
        const std::string::size_type page = line.find(" Pg ");
        pages.push_back(page == std::string::npos ? -1 : StringToInt(line.substr(page + 4)));
    }
    LocationNotesCheck(notes == std::vector<std::string>{"Loose", "Early", "Late"},
                       "the notes come Loose, Early, Late");
    std::string shown;
    for (int page : pages)
        shown += " " + std::to_string(page);
    LocationNotesCheck(pages.size() == 3 && pages[0] == -1 && pages[1] == 1 && pages[2] > 1,
                       "the note on no page first, then the \" Pg \" lines in page order (pages" +
                           shown + ")");
    SaveLocationNotesShot("ORVANE_REPORT_SHOT");
}

void DriveLocationNotes(const std::filesystem::path& /*home*/)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* front = documents.empty() ? nullptr : documents.front();
    QWidget* window = front ? front->GetWindowWidget() : nullptr;
    OVSPDocument* script = ProbeScriptDocument(front);
    LocationNotesCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    const std::vector<int> starts = WriteLocationScript(*script);
    OVSPText& text = *script->GetSPText();
    LocationNotesCheck(text.GetPageCount(true) >= 2, "the script runs onto page 2");
    AddNote(text, "Late", starts[starts.size() - 2]);
    AddNote(text, "Loose", -1);
    AddNote(text, "Early", starts[1]);
    text.SetSelectionRange(OVRangeSpec(0, 0), false);
    SettleProbeEvents();
    LocationNotesCheck(ActivateProbeWindow(window), "the script's window is active");
    const std::string name = script->GetName(1);

    RunLocationReport(window, name);
    LocationNotesCheck(ActivateProbeWindow(window), "the script's window is active again");
    RunNotesReport(window, name);
}

} // namespace

int LocationNotesReportProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(LocationNotesProbe(), "location-notes-report", DriveLocationNotes);
}
