// The program's Tools > Reports > Cast Report… from its entry, on the
// offscreen platform (or a virtual display) with a home of its own. Two
// scenes with JOHN's and MARY's cues are typed into the untitled window;
// Cast Report opens its sheet on the window and OK writes the table into a
// new window titled "<name> - Cast Report". With ORVANE_REPORT_SHEET_SHOT
// (ORVANE_REPORT_SHOT) set, the screen is saved to that image file once the
// sheet (the report window) is up.

#include "OMCastReportDialogController.h"
#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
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

ProgramProbe& CastProbe()
{
    static ProgramProbe probe("cast_report");
    return probe;
}

void CastCheck(bool condition, const std::string& what)
{
    CastProbe().Check(condition, what);
}

// The script's text becomes the paragraphs.
void WriteCastScript(OVSPDocument& script)
{
    const std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. HALL - DAY"},
        {OVElement::kCharacterType, "JOHN"},
        {OVElement::kDialogueType, "Hello."},
        {OVElement::kCharacterType, "Mary (V.O.)"},
        {OVElement::kDialogueType, "Hi."},
        {OVElement::kSceneHeadingType, "EXT. FIELD - NIGHT"},
        {OVElement::kCharacterType, "JOHN (CONT'D)"},
        {OVElement::kDialogueType, "Again."},
    };
    SetProbeScriptParagraphs(script, paragraphs);
}

// With the variable set, the screen is saved to the image file it names.
void SaveCastShot(const char* variable)
{
    if (const char* shot = std::getenv(variable)) {
        SettleProbeEvents();
        QScreen* screen = QGuiApplication::primaryScreen();
        CastCheck(screen && screen->grabWindow(0).save(QString::fromUtf8(shot)),
                  "the screen's picture");
    }
}

void DriveCastReport(const std::filesystem::path& /*home*/)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* front = documents.empty() ? nullptr : documents.front();
    QWidget* window = front ? front->GetWindowWidget() : nullptr;
    OVSPDocument* script = ProbeScriptDocument(front);
    CastCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    WriteCastScript(*script);
    SettleProbeEvents();
    CastCheck(ActivateProbeWindow(window), "the script's window is active");

    QAction* item = FindProbeMenuItem(window, 2605);
    CastCheck(item && ValidateMenuItem(*item, window) && item->isEnabled(),
              "Tools > Reports > Cast Report is enabled");
    if (!item)
        return;
    PerformMenuItem(*item, window);
    SettleProbeEvents();
    auto* sheet = FindProbeWidget<OMCastReportDialogController>(window);
    CastCheck(sheet && sheet->isVisible() && sheet->windowModality() == Qt::WindowModal,
              "the Cast Report sheet is up on the script's window");
    if (!sheet)
        return;
    SaveCastShot("ORVANE_REPORT_SHEET_SHOT");
    const std::size_t before = documents.size();
    const std::string title = script->GetName(1);
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    SettleProbeEvents();

    CastCheck(documents.size() == before + 1, "a new document came up");
    if (documents.size() != before + 1)
        return;
    OMNSDocument* result = documents.back();
    CastCheck(result->GetDisplayName() == title + " - Cast Report",
              "the new window is titled \"" + title + " - Cast Report\" (it is \"" +
                  result->GetDisplayName() + "\")");
    auto* quire = dynamic_cast<OVQuireDocument*>(result->GetOMDocument()->GetDocument());
    const std::string text =
        quire ? quire->GetMultiPageText()->GetText(OVDocumentRangeSpec(), false, true) : "";
    // Sorted by name: speeches, speaking, non-speaking and all scenes.
    const std::size_t john = text.find("JOHN\t\t2\t2\t0\t2\r");
    const std::size_t mary = text.find("MARY\t\t1\t1\t0\t1\r");
    CastCheck(john != std::string::npos && mary != std::string::npos && john < mary,
              "the rows count JOHN's and MARY's speeches and scenes, by name");
    SaveCastShot("ORVANE_REPORT_SHOT");
}

} // namespace

int CastReportProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(CastProbe(), "cast-report", DriveCastReport);
}
