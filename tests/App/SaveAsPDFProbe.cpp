// The program's File > Save as PDF... from its entry, on the offscreen
// platform with a home of its own: the untitled script gets a title page and
// three pages of text; the menu item opens the save panel, whose "Include
// title page" check box is on at first. Saved as it stands the PDF has four
// 612 x 792 pages, the title page first; with the box clicked off, three;
// "Include title page in PDF" then reads false, and the next panel starts
// with the box off. The panels are answered through their own widgets.

#include "LargestFittingCount.h"
#include "OMDocumentController.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVPreference.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextLocker.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

ProgramProbe& SaveAsPDFProbe()
{
    static ProgramProbe probe("save_as_pdf");
    return probe;
}

void SaveAsPDFCheck(bool condition, const std::string& what)
{
    SaveAsPDFProbe().Check(condition, what);
}

std::string ToolOutput(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()))
        output += buffer.data();
    return output;
}

// The page count and the first page's size that pdfinfo reports.
int ProbePDFPages(const std::filesystem::path& pdf)
{
    std::smatch match;
    const std::string info = ToolOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    static const std::regex pages("Pages:\\s+(\\d+)");
    return std::regex_search(info, match, pages) ? std::stoi(match[1]) : -1;
}

std::string ProbePDFPageSize(const std::filesystem::path& pdf)
{
    std::smatch match;
    const std::string info = ToolOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    static const std::regex size("Page size:\\s+([0-9.]+ x [0-9.]+ pts)");
    return std::regex_search(info, match, size) ? std::string(match[1]) : std::string();
}

std::string ProbePDFFirstPageText(const std::filesystem::path& pdf)
{
    return ToolOutput("pdftotext -f 1 -l 1 '" + pdf.string() + "' - 2>/dev/null");
}

// What the panel showed, and what the probe did with it.
struct PanelAnswer
{
    bool mCameUp = false;
    bool mBoxShown = false;
    bool mBoxWasOn = false;
    QString mBoxText;
};

// The next save panel: the check box is read, clicked when asked, then the
// path is typed and the panel confirmed; an empty path cancels.
void AnswerNextSavePanel(PanelAnswer& answer, bool clickBox, const std::filesystem::path& path)
{
    auto* attempts = new int(0);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, &answer, clickBox, path] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel) {
            if (++*attempts > 200) {
                timer->deleteLater();
                delete attempts;
            }
            return;
        }
        timer->stop();
        answer.mCameUp = true;
        auto* box = panel->findChild<QCheckBox*>(QStringLiteral("includeTitlePage"));
        answer.mBoxShown = box && box->isVisible();
        answer.mBoxWasOn = box && box->isChecked();
        answer.mBoxText = box ? box->text() : QString();
        if (box && clickBox)
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        if (path.empty()) {
            panel->reject();
        } else {
            SaveAsPDFCheck(ChooseProbeFile(panel, path), "the file panel took " + path.string());
        }
        timer->deleteLater();
        delete attempts;
    });
    timer->start(20);
}

// Three script pages: a heading, then action lines until a fourth page
// would begin.
// The script's lines, each its own paragraph, the first a scene heading and
// the rest actions; answers the pages they fill.
std::int32_t SetThreePagesLines(OVSPDocument& document, const std::vector<std::string>& lines)
{
    OVScript& script = *document.GetScript();
    OVSPText& text = *document.GetSPText();
    std::string bytes;
    for (const std::string& each : lines)
        bytes += each + "\r";
    text.ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
    {
        // One redraw for the batch, not one per paragraph: the redraws made
        // the probe's set-up most of its time.
        OVTextLocker locker(&text, true);
        std::int32_t start = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            script.SetElementType(i == 0 ? OVElement::kSceneHeadingType : OVElement::kActionType,
                                  OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(lines[i].size()) + 1;
        }
    }
    return text.GetPageCount(true);
}

// The heading and as many action lines (of 399 at most) as three pages hold;
// pages only grow with the lines.
bool FillThreePages(OVSPDocument& document)
{
    const auto fill = [&document](int count) {
        std::vector<std::string> lines{"INT. LIGHTHOUSE - NIGHT"};
        for (int line = 1; line <= count; ++line)
            lines.push_back("The keeper climbs, step " + std::to_string(line) + ".");
        return SetThreePagesLines(document, lines);
    };
    constexpr int kMostLines = 399;
    const int fits =
        LargestFittingCount(kMostLines, [&fill](int count) { return fill(count) <= 3; });
    if (fits == kMostLines)
        return false;
    return fill(fits) == 3;
}

bool StoredIncludeTitlePageInPDF()
{
    bool include = true;
    OVPreference().GetBool("Include title page in PDF", include);
    return include;
}

void DriveSaveAsPDF(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    auto* script = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    SaveAsPDFCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    OVSPDocument& document = *script->GetQuireDocument();
    document.GetTitlePage()->ReplaceText("THE KEEPER\r", OVDocumentRangeSpec(), false, false);
    SaveAsPDFCheck(FillThreePages(document), "the script has three pages");
    SaveAsPDFCheck(StoredIncludeTitlePageInPDF(), "\"Include title page in PDF\" is not set yet");

    SaveAsPDFCheck(ActivateProbeWindow(window), "the script's window is active");
    QAction* item = FindProbeMenuItem(window, QStringLiteral("Save as PDF…"));
    SaveAsPDFCheck(item != nullptr, "the File menu has Save as PDF…");
    if (!item)
        return;

    // As the panel comes up: the box on, saved as it stands.
    const std::filesystem::path with = home / "With title page.pdf";
    PanelAnswer first;
    AnswerNextSavePanel(first, false, with);
    item->trigger();
    SettleProbeEvents();
    SaveAsPDFCheck(first.mCameUp, "Save as PDF… opened the save panel");
    SaveAsPDFCheck(first.mBoxShown && first.mBoxWasOn, "the panel shows the check box, on");
    SaveAsPDFCheck(first.mBoxText == QStringLiteral("Include title page"),
                   "the check box reads \"Include title page\"");
    SaveAsPDFCheck(ProbePDFPages(with) == 4, "with the title page the PDF has four pages (it has " +
                                                 std::to_string(ProbePDFPages(with)) + ")");
    SaveAsPDFCheck(ProbePDFPageSize(with) == "612 x 792 pts", "its pages are 612 x 792 points");
    SaveAsPDFCheck(ProbePDFFirstPageText(with).find("THE KEEPER") != std::string::npos,
                   "its first page is the title page");

    // The box clicked off.
    const std::filesystem::path without = home / "Without title page.pdf";
    PanelAnswer second;
    AnswerNextSavePanel(second, true, without);
    item->trigger();
    SettleProbeEvents();
    SaveAsPDFCheck(second.mCameUp && second.mBoxWasOn, "the second panel starts with the box on");
    SaveAsPDFCheck(ProbePDFPages(without) == 3, "without the title page the PDF has three pages");
    SaveAsPDFCheck(ProbePDFPageSize(without) == "612 x 792 pts", "its pages are 612 x 792 points");
    SaveAsPDFCheck(ProbePDFFirstPageText(without).find("INT. LIGHTHOUSE") != std::string::npos,
                   "its first page is the script's first");
    SaveAsPDFCheck(!StoredIncludeTitlePageInPDF(), "\"Include title page in PDF\" reads false");

    // The next panel starts as the box was left; cancelled, it writes nothing.
    PanelAnswer third;
    AnswerNextSavePanel(third, false, std::filesystem::path());
    item->trigger();
    SettleProbeEvents();
    SaveAsPDFCheck(third.mCameUp && !third.mBoxWasOn, "the next panel starts with the box off");
    std::size_t pdfs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(home))
        pdfs += entry.path().extension() == ".pdf" ? 1 : 0;
    SaveAsPDFCheck(pdfs == 2, "the cancelled panel wrote nothing");
}

} // namespace

int SaveAsPDFProbeMain(int /*argc*/, char** /*argv*/)
{
    if (ToolOutput("command -v pdfinfo").empty()) {
        std::cerr << "save_as_pdf: poppler's pdfinfo is not installed" << std::endl;
        return 1;
    }
    const std::filesystem::path home = MakeProbeHome("save-as-pdf");
    if (home.empty())
        return 2;

    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        DriveSaveAsPDF(home);
        QCoreApplication::exit(SaveAsPDFProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    SaveAsPDFCheck(result == 0,
                   "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return SaveAsPDFProbe().Finish();
}
