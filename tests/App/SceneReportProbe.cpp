// The program's Tools > Reports > Scene Report… from its entry, on the
// offscreen platform (or a virtual display) with a home of its own. A
// script of a prologue and three numbered scenes of different lengths is
// typed into the untitled window; of the Reports items only Scene Report,
// ScriptNote Report, Script Report, Location Report and Cast Report are
// enabled. Scene Report opens its sheet on the
// window; "Longest First" is picked and OK clicked. A new window titled
// "<name> - Scene Report" holds the rows longest first and ends with the
// page of the last scene. With ORVANE_REPORT_SHEET_SHOT (ORVANE_REPORT_SHOT)
// set, the screen is saved to that image file once the sheet (the report
// window) is up.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMSceneReportDialogController.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVMultiPageText.h"
#include "OVOrvaneStrings.h"
#include "OVQuireDocument.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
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

ProgramProbe& ReportProbe()
{
    static ProgramProbe probe("scene_report");
    return probe;
}

void ReportCheck(bool condition, const std::string& what)
{
    ReportProbe().Check(condition, what);
}

// The script's text becomes the paragraphs, the headings numbered 1 to 3.
void WriteScript(OVSPDocument& script)
{
    const std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kActionType, "FADE IN."},
        {OVElement::kSceneHeadingType, "INT. HALL - DAY"},
        {OVElement::kActionType, "One."},
        {OVElement::kSceneHeadingType, "EXT. FIELD - NIGHT"},
        {OVElement::kActionType, "One."},
        {OVElement::kActionType, "Two."},
        {OVElement::kActionType, "Three."},
        {OVElement::kActionType, "Four."},
        {OVElement::kActionType, "Five."},
        {OVElement::kActionType, "Six."},
        {OVElement::kSceneHeadingType, "INT. CAR - DAY"},
        {OVElement::kActionType, "One."},
        {OVElement::kActionType, "Two."},
        {OVElement::kActionType, "Three."},
    };
    // No return after the last paragraph: an empty paragraph after it would
    // keep the blank script's first element, a scene heading.
    std::string bytes;
    for (const auto& paragraph : paragraphs)
        bytes += (bytes.empty() ? "" : "\r") + paragraph.second;
    OVSPText& text = *script.GetSPText();
    text.ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
    int start = 0;
    int heading = 0;
    for (const auto& paragraph : paragraphs) {
        script.GetScript()->SetElementType(paragraph.first, OVRangeSpec(start, start), true);
        start += static_cast<int>(paragraph.second.size()) + 1;
    }
    start = 0;
    for (const auto& paragraph : paragraphs) {
        if (paragraph.first == OVElement::kSceneHeadingType)
            text.GetTextData().mSceneNumberMgr.SetNumberString(0, std::to_string(++heading),
                                                               OVTextPosition(start));
        start += static_cast<int>(paragraph.second.size()) + 1;
    }
    script.GetScript()->RebuildScenes();
}

// With the variable set, the screen is saved to the image file it names.
void SaveShot(const char* variable)
{
    if (const char* shot = std::getenv(variable)) {
        SettleProbeEvents();
        QScreen* screen = QGuiApplication::primaryScreen();
        ReportCheck(screen && screen->grabWindow(0).save(QString::fromUtf8(shot)),
                    "the screen's picture");
    }
}

bool IsEnabled(QWidget* window, int commandId)
{
    QAction* item = FindProbeMenuItem(window, commandId);
    return item && ValidateMenuItem(*item, window) && item->isEnabled();
}

void DriveReport(const std::filesystem::path& /*home*/)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* front = documents.empty() ? nullptr : documents.front();
    QWidget* window = front ? front->GetWindowWidget() : nullptr;
    OVSPDocument* script = ProbeScriptDocument(front);
    ReportCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    WriteScript(*script);
    SettleProbeEvents();
    ReportCheck(ActivateProbeWindow(window), "the script's window is active");

    // Every report of Tools > Reports is built.
    for (int id : {2600, 2601, 2602, 2603, 2604, 2605, 2607})
        ReportCheck(IsEnabled(window, id), "Reports item " + std::to_string(id) + " is enabled");

    QAction* item = FindProbeMenuItem(window, 2600);
    ReportCheck(item != nullptr, "Tools > Reports has Scene Report");
    if (!item)
        return;
    PerformMenuItem(*item, window);
    SettleProbeEvents();
    OMSceneReportDialogController* sheet = FindProbeWidget<OMSceneReportDialogController>(window);
    ReportCheck(sheet && sheet->isVisible() && sheet->windowModality() == Qt::WindowModal,
                "the Scene Report sheet is up on the script's window");
    if (!sheet)
        return;
    SaveShot("ORVANE_REPORT_SHEET_SHOT");
    const std::string longest = GetResourceString(kOrvaneSortByLongestSceneStr);
    const int index = sheet->GetSortBy()->findText(QString::fromStdString(longest));
    ReportCheck(index == 3, "the sort pop-up offers Longest First last");
    sheet->GetSortBy()->setCurrentIndex(index);
    const std::size_t before = documents.size();
    const std::string title = script->GetName(1);
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    SettleProbeEvents();

    ReportCheck(documents.size() == before + 1, "a new document came up");
    if (documents.size() != before + 1)
        return;
    OMNSDocument* result = documents.back();
    ReportCheck(result->GetDisplayName() == title + " - Scene Report",
                "the new window is titled \"" + title + " - Scene Report\" (it is \"" +
                    result->GetDisplayName() + "\")");
    ReportCheck(result->GetWindowWidget() && result->GetWindowWidget()->isVisible(),
                "the new window is shown");
    auto* quire = dynamic_cast<OVQuireDocument*>(result->GetOMDocument()->GetDocument());
    const std::string text =
        quire ? quire->GetMultiPageText()->GetText(OVDocumentRangeSpec(), false, true) : "";
    const std::size_t field = text.find("2\tEXT. FIELD");
    const std::size_t car = text.find("3\tINT. CAR");
    const std::size_t hall = text.find("1\tINT. HALL");
    ReportCheck(field != std::string::npos && car != std::string::npos &&
                    hall != std::string::npos && field < car && car < hall,
                "the rows are longest first");
    const std::string last = GetResourceString(kOrvaneLastScenePageLabelStr) + "1";
    ReportCheck(text.size() >= last.size() && text.substr(text.size() - last.size()) == last,
                "the report ends with the page of the last scene");
    SaveShot("ORVANE_REPORT_SHOT");
}

} // namespace

int SceneReportProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(ReportProbe(), "scene-report", DriveReport);
}
