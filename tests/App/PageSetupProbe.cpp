// Document > Page Layout…, Header and Footer… and Watermark… in the running
// program, from its entry, on the offscreen platform with a home of its own:
// on a script of numbered scenes, Page Layout sets the top margin to 1.5
// inches and the paper to A4, Header and Footer puts the scene field into
// the header, Watermark sets "DRAFT"; the script is saved, File > Save as
// PDF… writes pages of 595 x 842 points whose second page shows, where the
// header stands, the number of the scene in force at its top, and the script
// opened again keeps what the sheets set. Each sheet is answered through its own widgets.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMHeaderFooterViewController.h"
#include "OMHeaderSheet.h"
#include "OMHeaderSheetDialogController.h"
#include "OMMainMenuBar.h"
#include "OMMarginsStepperController.h"
#include "OMNSDocument.h"
#include "OMPageLayoutMarginsController.h"
#include "OMPageLayoutWindowController.h"
#include "OMSPDocument.h"
#include "OMWatermarkDialogController.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVHeaderMgr.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// Built on the first call and kept for the whole run, so the checks made inside the running
// program and those made after it has ended are counted by the same probe.
ProgramProbe& PageSetupProbe()
{
    static ProgramProbe probe("page_setup");
    return probe;
}

void PageSetupCheck(bool condition, const std::string& what)
{
    PageSetupProbe().Check(condition, what);
}

// Runs the command through the shell and gathers its standard output. A pipe that can't be opened
// and a command that prints nothing both give an empty string, and the exit status isn't kept, so
// callers judge by the text alone.
std::string PageSetupToolOutput(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    // fgets takes at most 511 characters at a time; a longer line comes in pieces that the loop
    // joins again.
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()))
        output += buffer.data();
    return output;
}

// The pattern needs one capture group, whose text is the answer: "Pages:\s+(\d+)" on a line
// "Pages:   9" gives "9". No match, or no output from pdfinfo, gives an empty string.
std::string PageSetupPDFInfo(const std::filesystem::path& pdf, const char* pattern)
{
    std::smatch match;
    // Kept in a named string because the match holds iterators into it, which must still be valid
    // when match[1] is copied out.
    const std::string info = PageSetupToolOutput("pdfinfo '" + pdf.string() + "' 2>/dev/null");
    return std::regex_search(info, match, std::regex(pattern)) ? std::string(match[1])
                                                               : std::string();
}

// Eight scenes numbered 101 to 108, ten action lines each; answers the
// offsets of their headings.
std::vector<std::int32_t> WriteNumberedScenes(OVSPDocument& document)
{
    OVScript& script = *document.GetScript();
    OVSPText& text = *document.GetSPText();
    std::vector<std::string> lines;
    std::vector<bool> headings;
    // The body only counts scenes 1 to 8 and beats 1 to 10, so a number such as 103 found later on
    // a printed page can't have come from these words.
    for (int scene = 1; scene <= 8; ++scene) {
        lines.push_back("INT. CABIN " + std::to_string(scene) + " - NIGHT");
        headings.push_back(true);
        for (int line = 1; line <= 10; ++line) {
            lines.push_back("Scene " + std::to_string(scene) + ", beat " + std::to_string(line) +
                            ".");
            headings.push_back(false);
        }
    }
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r";
    text.ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
    std::vector<std::int32_t> starts;
    {
        OVTextLocker locker(&text, true);
        // Offset of the current paragraph, moved on by its length and one for the "\r". "INT.
        // CABIN 1 - NIGHT" has 20 characters, so the first beat starts at 21; the second heading
        // starts at 192. This holds because the lines are plain ASCII, one byte to a character.
        std::int32_t start = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            script.SetElementType(headings[i] ? OVElement::kSceneHeadingType
                                              : OVElement::kActionType,
                                  OVRangeSpec(start, start), true);
            if (headings[i])
                starts.push_back(start);
            start += static_cast<std::int32_t>(lines[i].size()) + 1;
        }
    }
    // The numbers are set by heading offset, so this needs the finished list of starts: the
    // heading at 0 gets 101, the one at 192 gets 102.
    for (std::size_t i = 0; i < starts.size(); ++i)
        text.GetTextData().mSceneNumberMgr.SetNumberString(0, std::to_string(101 + i),
                                                           OVTextPosition(starts[i]));
    script.RebuildScenes();
    return starts;
}

// Searches all descendants of the window, at any depth, and answers the first visible one of the
// type, or null. Hidden ones are passed over, so a sheet that exists but isn't showing doesn't
// count as opened.
template <typename T> T* FindSheetOf(QWidget* window)
{
    for (QWidget* child : window->findChildren<QWidget*>())
        if (auto* sheet = dynamic_cast<T*>(child))
            if (sheet->isVisible())
                return sheet;
    return nullptr;
}

// Chooses the Document menu's item of that text in the window.
bool ChooseDocumentItem(QWidget* window, const QString& text)
{
    QAction* item = FindProbeMenuItem(window, text);
    PageSetupCheck(item != nullptr && item->isEnabled(),
                   "Document > " + text.toStdString() + " is there and enabled");
    if (!item || !item->isEnabled())
        return false;
    // The sheet is looked for after this function returns, so the item must open it without
    // waiting for its answer; a sheet that blocked here would never be reached.
    item->trigger();
    SettleProbeEvents();
    return true;
}

// Each sheet is confirmed with its own OK button before the next item is chosen. A sheet that
// doesn't open is recorded as a failed check and the following ones are still tried; the results
// are read from the document later, in DrivePageSetup.
void DriveSheets(QWidget* window)
{
    PageSetupCheck(ActivateProbeWindow(window), "the script's window is active");

    if (ChooseDocumentItem(window, QStringLiteral("Page Layout\u2026"))) {
        auto* layout = FindSheetOf<OMPageLayoutWindowController>(window);
        PageSetupCheck(layout != nullptr, "Page Layout… opened its sheet");
        if (layout) {
            OMPageLayoutMarginsController& margins = *layout->GetMarginsController();
            // The steps are relative: the 108 points checked afterwards depend on the margin the
            // sheet opens with and on the size of one step.
            margins.GetTopStepper()->stepBy(4);
            // findText answers -1 when there is no such entry, which leaves the box without a
            // choice; the later check of the paper's name is what would show it.
            margins.GetPaperPopUp()->setCurrentIndex(margins.GetPaperPopUp()->findText("A4"));
            QTest::mouseClick(layout->GetOkButton(), Qt::LeftButton);
            SettleProbeEvents();
        }
    }

    if (ChooseDocumentItem(window, QStringLiteral("Header and Footer\u2026"))) {
        auto* header = FindSheetOf<OMHeaderSheetDialogController>(window);
        PageSetupCheck(header != nullptr, "Header and Footer… opened its sheet");
        if (header) {
            // A blank and the scene field beside the page field.
            OVQuireText& copy = *header->GetDialog().GetHeaderCopy();
            // An empty range at offset 0 puts the blank in front of the header's text and removes
            // nothing.
            copy.ReplaceText(" ", OVRangeSpec(0, 0), false, false);
            QTest::mouseClick(header->GetHeaderController()->GetFieldButton("Scene"),
                              Qt::LeftButton);
            QTest::mouseClick(header->GetOkButton(), Qt::LeftButton);
            SettleProbeEvents();
        }
    }

    if (ChooseDocumentItem(window, QStringLiteral("Watermark\u2026"))) {
        auto* watermark = FindSheetOf<OMWatermarkDialogController>(window);
        PageSetupCheck(watermark != nullptr, "Watermark… opened its sheet");
        if (watermark) {
            // With everything selected, the typed letters replace whatever the field already held
            // instead of joining it.
            watermark->GetEditField()->selectAll();
            QTest::keyClicks(watermark->GetEditField(), "DRAFT");
            QTest::mouseClick(watermark->GetOkButton(), Qt::LeftButton);
            SettleProbeEvents();
        }
    }
}

// File > Save as PDF… in the window, its save panel answered with the path;
// answers whether the panel came up.
bool SaveAsPDFThroughMenu(QWidget* window, const std::filesystem::path& pdf)
{
    QAction* save = FindProbeMenuItem(window, QStringLiteral("Save as PDF\u2026"));
    PageSetupCheck(save != nullptr && save->isEnabled(), "File > Save as PDF… is enabled");
    if (!save)
        return false;
    // Shared with the timer's callback, which keeps its own reference and so doesn't depend on
    // this function's locals.
    auto panelUp = std::make_shared<bool>(false);
    auto* answer = new QTimer(qApp);
    // Started before the menu item is performed, because a modal panel may hold that call until it
    // is answered; the ticks go on in the panel's own event loop. A tick that finds no visible
    // panel just waits for the next.
    QObject::connect(answer, &QTimer::timeout, [answer, panelUp, pdf] {
        QFileDialog* panel = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible())
                panel = dialog;
        if (!panel)
            return;
        // Stopped before the panel is answered, since answering may run events and another tick
        // would then answer it a second time.
        answer->stop();
        *panelUp = true;
        PageSetupCheck(ChooseProbeFile(panel, pdf), "the file panel took " + pdf.string());
        answer->deleteLater();
    });
    answer->start(20);
    PerformMenuItem(*save, window);
    SettleProbeEvents();
    // When the panel came up, the callback has already asked for the timer's deletion and it may
    // be gone by now, so it is touched here only if that never happened.
    if (!*panelUp)
        answer->deleteLater();
    return *panelUp;
}

void DrivePageSetup(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    auto* script = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    PageSetupCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    OVSPDocument& document = *script->GetQuireDocument();
    const std::vector<std::int32_t> headings = WriteNumberedScenes(document);
    DriveSheets(window);

    OVSPText& text = *document.GetSPText();
    // Margins are kept in points, 72 to the inch: 1.5 x 72 = 108.
    PageSetupCheck(text.GetPageData().mTopMargin == 108, "the top margin is 1.5 inches");
    PageSetupCheck(text.GetPaperName() == "A4", "the paper is A4");
    PageSetupCheck(text.GetWatermark() == "DRAFT", "the watermark is \"DRAFT\"");
    PageSetupCheck(document.IsDirty(), "the script is marked changed");

    const std::filesystem::path saved = home / "Cabin.ovx";
    PageSetupCheck(
        host->SaveToURL(saved.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs),
        "the script was saved");

    // The scene in force at the top of the second page.
    const std::int32_t pageTwo = text.GetRange(OVPageRangeSpec(1)).mStart;
    std::string scene;
    // The headings ascend, so the last one at or before the page's start wins. If page two started
    // at 500, headings 0, 192 and 384 would qualify and the scene would be 103; a heading exactly
    // at the page's start counts as in force.
    for (std::size_t i = 0; i < headings.size(); ++i)
        if (headings[i] <= pageTwo)
            scene = std::to_string(101 + i);
    const std::filesystem::path pdf = home / "Cabin.pdf";
    PageSetupCheck(SaveAsPDFThroughMenu(window, pdf), "Save as PDF… opened the save panel");
    const std::string size = PageSetupPDFInfo(pdf, "Page size:\\s+([0-9.]+ x [0-9.]+ pts)");
    PageSetupCheck(size == "595 x 842 pts",
                   "the PDF's pages are 595 x 842 points (pdfinfo says \"" + size + "\")");
    const std::string pages = PageSetupPDFInfo(pdf, "Pages:\\s+(\\d+)");
    // Pages the PDF has before the script's own. With 10 pages in the PDF and 9 in the script this
    // is 1, so the script's second page is PDF page 3. An empty reading counts as 0, as stoi would
    // throw on it.
    const int first = (pages.empty() ? 0 : std::stoi(pages)) - text.GetPageCount(true);
    const std::string n = std::to_string(first + 2);
    const std::string page = PageSetupToolOutput("pdftotext -layout -f " + n + " -l " + n + " '" +
                                                 pdf.string() + "' - 2>/dev/null");
    // Action lines begin with "Scene ", so the text before the first of them is the header, plus a
    // scene heading if one opens the page. Without a match the whole page is taken.
    const std::string top = page.substr(0, page.find("Scene "));
    PageSetupCheck(!scene.empty() && top.find(scene) != std::string::npos &&
                       top.find("2.") != std::string::npos,
                   "page 2's header shows scene " + scene + " and the page's label (it reads \"" +
                       top + "\")");

    // Closed first so that the script is read back from the saved file and not found still open.
    // Nothing obtained through host is used after this.
    host->Close();
    SettleProbeEvents();
    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(saved.string());
    auto* again = reopened ? dynamic_cast<OMSPDocument*>(reopened->GetOMDocument()) : nullptr;
    PageSetupCheck(again != nullptr, "the saved script opened again");
    if (!again)
        return;
    OVSPText& read = *again->GetQuireDocument()->GetSPText();
    PageSetupCheck(read.GetPageData().mTopMargin == 108 && read.GetPaperName() == "A4" &&
                       read.GetWatermark() == "DRAFT",
                   "it kept its margin, paper and watermark");
    // Measured against the header of a newly made manager, so the check doesn't depend on how long
    // the default text is, only on the saved one being longer.
    PageSetupCheck(read.GetHeaderMgr().GetHeader().GetTextLength() >
                       OVHeaderMgr().GetHeader().GetTextLength(),
                   "it kept the header's scene field");
}

} // namespace

// Answers 1 without pdfinfo and 2 without a home directory, before the program is started;
// otherwise the probe's own verdict.
int PageSetupProbeMain(int /*argc*/, char** /*argv*/)
{
    if (PageSetupToolOutput("command -v pdfinfo").empty()) {
        std::cerr << "page_setup: poppler's pdfinfo is not installed" << std::endl;
        return 1;
    }
    const std::filesystem::path home = MakeProbeHome("page-setup");
    if (home.empty())
        return 2;

    // Qt wants writable arguments that stay valid as long as the application object, hence a
    // static array and not a string literal.
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    // The callback ends the event loop itself, with 3 if a check has failed by then, and that code
    // comes back as the result.
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        DrivePageSetup(home);
        QCoreApplication::exit(PageSetupProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    // Must come before Finish, so that a program that ended badly fails the probe even when every
    // check inside it passed.
    PageSetupCheck(result == 0,
                   "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return PageSetupProbe().Finish();
}
