// Printing from the scene views in the running program, on the offscreen
// platform with a home of its own and no printer: three scenes are typed,
// View > Scene View turns the pane into the outline and File > Print prints
// its rows through the print panel into a PDF file; View > Index Cards
// (summary) and File > Print open the print-cards sheet, three cards a page
// are chosen and Print writes them to a second file. The files are read
// back with poppler's pdftotext.
// With ORVANE_SCENE_PRINT_SHOT set, the sheet is saved to that image file.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMGridView.h"
#include "OMNSDocument.h"
#include "OMPrintCardsDialog.h"
#include "OMPrintSession.h"
#include "OMPrinterSession.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMSplitView.h"
#include "OVScript.h"
#include "OVView.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"
#include "ProgramProbeScripts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

ProgramProbe& PrintProbe()
{
    static ProgramProbe probe("scene_print");
    return probe;
}

void PrintCheck(bool condition, const std::string& what)
{
    PrintProbe().Check(condition, what);
}

// The text of the PDF file as poppler reads it; empty when it cannot.
std::string PrintedText(const std::filesystem::path& file)
{
    const std::string command = "pdftotext -layout '" + file.string() + "' - 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    if (!pipe)
        return text;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()))
        text += buffer.data();
    return text;
}

std::int16_t PrintFirstPaneType(const OMNSDocument* document)
{
    OMSplitView* split = ProbeSplitView(document);
    return ProbePaneType(split ? split->GetFirstPane() : nullptr);
}

// A click on the first scene of the pane, which focuses it.
bool ClickFirstScene(QWidget* window)
{
    auto* grid = FindProbeWidget<OMGridView>(window);
    if (!grid || grid->GetNumberOfCells() != 3)
        return false;
    ClickProbeCard(*grid, 0);
    return true;
}

// File > Print validated as the menu does, then chosen.
bool ChoosePrint(QWidget* window)
{
    QAction* print = FindProbeMenuItem(window, 9);
    if (!print || !ValidateMenuItem(*print, window))
        return false;
    PerformMenuItem(*print, window);
    SettleProbeEvents();
    return true;
}

bool HasAll(const std::string& text, std::initializer_list<const char*> parts)
{
    for (const char* part : parts)
        if (text.find(part) == std::string::npos)
            return false;
    return true;
}

void DriveScenePrinting(const std::filesystem::path& home)
{
    const FrontProbeScript front = OpenFrontProbeScript();
    OMNSDocument* document = front.mDocument;
    QWidget* window = front.mWindow;
    PrintCheck(front.mActive, "the untitled script's window is active");
    OMQuireTextView* view = front.mView;
    OVSPDocument* scriptDocument = ProbeScriptDocument(document);
    if (!view || !scriptDocument)
        return;
    TypeProbeScenes(view, {"int. house - day", "ext. yard - night", "int. attic - dawn"},
                    "Rain falls.");
    OVScript* script = scriptDocument->GetScript();
    script->UpdateScenes();
    PrintCheck(script->GetSceneCount() == 3, "three scenes were typed");

    // No printer: the print panel is answered with a PDF file.
    OMPrinterSession::SetPrinterSource([] { return QPrinterInfo(); });
    auto panels = std::make_shared<int>(0);
    std::filesystem::path target;
    OMPrintSession::SetDialogRunner([panels, &target](QPrintDialog& dialog) {
        ++*panels;
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(QString::fromStdString(target.string()));
        return true;
    });

    // View > Scene View, then File > Print.
    const bool outline = RunProbeMenuItem(window, 1705);
    PrintCheck(outline, "the View menu has Scene View");
    if (!outline)
        return;
    PrintCheck(PrintFirstPaneType(document) == OVView::kOutlinePanel, "the pane is the outline");
    PrintCheck(ClickFirstScene(window), "the outline's first row was clicked");
    target = home / "Outline.pdf";
    PrintCheck(ChoosePrint(window), "File > Print is enabled in the outline");
    PrintCheck(*panels == 1, "the print panel came up once");
    const std::string rows = PrintedText(target);
    const bool rowsPrinted =
        HasAll(rows, {"INT. HOUSE - DAY", "EXT. YARD - NIGHT", "INT. ATTIC - DAWN", "Page 1"});
    PrintCheck(rowsPrinted, std::string("the outline's PDF holds the three rows under the header") +
                                (rowsPrinted ? "" : ":\n" + rows));

    // The print's progress window had the focus; the window takes it back
    // as the desktop gives it back.
    ActivateProbeWindow(window);

    // View > Index Cards (summary), then File > Print: the sheet.
    if (!RunProbeMenuItem(window, 7103))
        return;
    PrintCheck(PrintFirstPaneType(document) == OVView::kIndexCardPanel, "the pane shows cards");
    PrintCheck(ClickFirstScene(window), "the first card was clicked");
    PrintCheck(ChoosePrint(window), "File > Print is enabled in the cards");
    auto* sheet = FindProbeWidget<OMPrintCardsDialog>(window);
    PrintCheck(sheet && sheet->isVisible() && sheet->GetSelectedScenes() == std::vector<int>{0},
               "the print-cards sheet is open for the selected card");
    PrintCheck(*panels == 1, "no print panel before the sheet is confirmed");
    if (!sheet)
        return;
    QAbstractButton* threeUp = sheet->GetLayoutChoice()->button(1);
    QTest::mouseClick(threeUp, Qt::LeftButton, Qt::NoModifier, QPoint(6, threeUp->height() / 2));
    if (const char* shot = std::getenv("ORVANE_SCENE_PRINT_SHOT"))
        PrintCheck(sheet->grab().save(QString::fromUtf8(shot)),
                   std::string("the sheet was saved to ") + shot);
    target = home / "Cards.pdf";
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    SettleProbeEvents();
    PrintCheck(*panels == 2, "Print on the sheet brought up the print panel");
    const std::string printed = PrintedText(target);
    const bool cardsPrinted =
        HasAll(printed, {"INT. HOUSE - DAY", "EXT. YARD - NIGHT", "INT. ATTIC - DAWN"});
    PrintCheck(cardsPrinted, std::string("the cards' PDF holds the three cards") +
                                 (cardsPrinted ? "" : ":\n" + printed));
    auto* left = FindProbeWidget<OMPrintCardsDialog>(window);
    PrintCheck(!left || !left->isVisible(), "the sheet has closed");
    OMPrintSession::SetDialogRunner({});
    OMPrinterSession::SetPrinterSource({});
}

} // namespace

int ScenePrintProbeMain(int /*argc*/, char** /*argv*/)
{
    return RunProgramProbe(PrintProbe(), "scene-print", DriveScenePrinting);
}
