// A feature-length script's pages in the running program, on the offscreen
// platform with a home of its own and no printer: a generated screenplay of
// 120 pages or more (cues, parentheticals, voice-over cues, cues typed with
// CONT'D) with automatic CONT'D on is edited through the data-insert, typed,
// paste, delete and element roads; after each edit its pages are those of
// the whole text laid out again. Then File > Save as PDF… and File > Print
// (answered with a PDF file) leave the script as it was: its text, its undo
// steps and its changed flag. No page ends on a parenthetical. The PDF, read
// back with poppler, places the screenplay font's characters at the step the
// layout measures with.

#include "GeneratedScreenplay.h"
#include "OMPrintSession.h"
#include "OMPrinterSession.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVMoreContinued.h"
#include "OVPageRangeSpec.h"
#include "OVPrintingPrefs.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextLocker.h"
#include "OVTextPosition.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"
#include "ProgramProbeScripts.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// The screenplay font's step from one character to the next as the layout
// measures it, in hundredths of a point: 12 pt Courier's 7.2 rounded to a
// whole unit.
constexpr long kPagesCharacterStep = 700;

ProgramProbe& PagesAsPrintedProbe()
{
    static ProgramProbe probe("pages_as_printed");
    return probe;
}

void PagesCheck(bool condition, const std::string& what)
{
    PagesAsPrintedProbe().Check(condition, what);
}

std::string PagesToolOutput(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()))
        output += buffer.data();
    return output;
}

std::vector<std::int32_t> PagesStartsOf(OVSPText& text)
{
    const std::int32_t count = text.GetPageCount(true);
    std::vector<std::int32_t> starts;
    for (int page = 0; page < count; ++page)
        starts.push_back(text.GetRange(OVPageRangeSpec(page)).mStart);
    return starts;
}

// The pages as the edits left them against the whole text laid out again.
bool PagesAsAFreshLayout(OVSPText& text)
{
    const std::vector<std::int32_t> incremental = PagesStartsOf(text);
    text.InvalidateRange(OVDocumentRangeSpec());
    return incremental == PagesStartsOf(text);
}

int PagesFill(OVSPDocument& document, const std::vector<std::pair<int, std::string>>& paragraphs)
{
    OVScript& script = *document.GetScript();
    OVSPText& text = *document.GetSPText();
    std::string bytes;
    for (const auto& paragraph : paragraphs)
        bytes += paragraph.second + "\r";
    text.ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
    {
        OVTextLocker locker(&text, true);
        std::int32_t start = 0;
        for (const auto& paragraph : paragraphs) {
            script.SetElementType(paragraph.first, OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
        }
    }
    script.RebuildScenes();
    return text.GetPageCount(true);
}

std::int32_t PagesParagraphOnPage(OVSPText& text, int page, int index)
{
    std::int32_t at = text.GetRange(OVPageRangeSpec(page)).mStart;
    at = text.GetParagraphRange(at).mEnd;
    for (int i = 0; i < index; ++i)
        at = text.GetParagraphRange(at).mEnd;
    return at;
}

struct PagesSnapshot
{
    std::string mText;
    int mUndoSteps = 0;
    bool mDirty = false;

    bool operator==(const PagesSnapshot& other) const
    {
        return mText == other.mText && mUndoSteps == other.mUndoSteps && mDirty == other.mDirty;
    }
};

PagesSnapshot PagesSnapshotOf(OVSPDocument& document)
{
    return {document.GetSPText()->GetText(OVDocumentRangeSpec(), false, false),
            document.GetUndoCount(), document.IsDirty()};
}

// The next save panel is given the path and confirmed.
void PagesAnswerSavePanel(const std::filesystem::path& path)
{
    auto attempts = std::make_shared<int>(0);
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, path] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel) {
            if (++*attempts > 500)
                timer->deleteLater();
            return;
        }
        timer->stop();
        PagesCheck(ChooseProbeFile(panel, path), "the file panel took " + path.string());
        timer->deleteLater();
    });
    timer->start(20);
}

struct PagesWord
{
    double mLeft;
    double mTop;
    double mRight;
    std::string mText;
};

// The words of one page of the PDF with their boxes, as poppler reads them.
std::vector<PagesWord> PagesWordsOf(const std::filesystem::path& pdf, int page)
{
    const std::string n = std::to_string(page);
    const std::string xml =
        PagesToolOutput("pdftotext -bbox -f " + n + " -l " + n + " '" + pdf.string() + "' -");
    static const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                 "yMax=\"[0-9.]+\">([^<]*)</word>");
    std::vector<PagesWord> words;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), word); it != std::sregex_iterator();
         ++it)
        words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), (*it)[4]});
    return words;
}

// The pages (from 1) whose last paragraph is a Parenthetical: its speech
// goes on overleaf, so it should have gone over with it.
std::vector<int> PagesEndingOnAParenthetical(OVScript& script, OVSPText& text)
{
    std::vector<int> found;
    const std::int32_t count = text.GetPageCount(true);
    for (int page = 0; page + 1 < count; ++page) {
        const OVGenericRange<int> range = text.GetRange(OVPageRangeSpec(page));
        if (range.mEnd <= range.mStart)
            continue;
        if (script.GetElementTypeAt(OVTextPosition(range.mEnd - 1)) ==
            OVElement::kParentheticalType)
            found.push_back(page + 1);
    }
    return found;
}

void DrivePagesAsPrinted(const std::filesystem::path& home)
{
    const FrontProbeScript front = CheckFrontProbeScript(PagesCheck);
    OVSPDocument* document = ProbeScriptDocument(front.mDocument);
    QWidget* window = front.mWindow;
    if (!document || !window)
        return;
    OVScript& script = *document->GetScript();
    OVSPText& text = *document->GetSPText();
    script.GetMoreContinued().SetDialogueTop("(CONT'D)");
    script.GetMoreContinued().mAutoCharacterContinued = true;

    int pages = 0;
    for (int scenes = 100; pages < 120 && scenes < 400; scenes += 20)
        pages = PagesFill(*document, GeneratedScreenplay(scenes));
    PagesCheck(pages >= 120,
               "the generated script has 120 pages or more (it has " + std::to_string(pages) + ")");
    PagesCheck(PagesAsAFreshLayout(text), "laid out once, its pages are those of a fresh layout");

    // Each editing road, its pages then compared with a fresh layout.
    const std::unique_ptr<OVScript> source = std::make_unique<OVScript>();
    const struct
    {
        const char* mName;
        std::function<void()> mEdit;
    } roads[] = {
        {"27 action lines put in on page 3 through the data-insert road",
         [&] {
             const std::int32_t at = PagesParagraphOnPage(text, 2, 4);
             std::string lines;
             for (int i = 0; i < 27; ++i)
                 lines += "Inserted line " + std::to_string(i) + ".\r";
             text.ReplaceText(lines, OVRangeSpec(at, at), false, false);
         }},
        {"a speech pasted on page 60",
         [&] {
             source->GetText()->ReplaceText("EDWARD\rPasted words that run on for a while.\r",
                                            OVDocumentRangeSpec(), false, false);
             const std::int32_t at = PagesParagraphOnPage(text, 59, 0);
             text.InsertQuireText(source->GetText(), OVRangeSpec(at, at));
         }},
        {"ten paragraphs deleted on page 80",
         [&] {
             text.DeleteText(OVRangeSpec(PagesParagraphOnPage(text, 79, 0),
                                         PagesParagraphOnPage(text, 79, 10)));
         }},
        {"an action made a cue on page 100",
         [&] {
             const std::int32_t at = PagesParagraphOnPage(text, 99, 2);
             script.SetElementType(OVElement::kCharacterType, OVRangeSpec(at, at), true);
         }},
        // Last: the roads that put text in outside an undo step clear the
        // history, and the typing's step is what the saves below must keep.
        {"words typed on page 40",
         [&] {
             const std::int32_t at = PagesParagraphOnPage(text, 39, 1) + 2;
             text.SetSelection(OVRangeSpec(at, at), false);
             text.InsertText("typed words and more typed words\r");
         }},
    };
    for (const auto& road : roads) {
        road.mEdit();
        PagesCheck(PagesAsAFreshLayout(text),
                   road.mName + std::string(": pages as laid out afresh"));
    }

    // A parenthetical never ends a page: it goes over with the speech it
    // introduces.
    int parentheticals = 0;
    for (std::int32_t at = 0; at < text.GetTextLength();
         at = std::max(text.GetParagraphRange(at).mEnd, at + 1))
        if (script.GetElementTypeAt(OVTextPosition(at)) == OVElement::kParentheticalType)
            ++parentheticals;
    PagesCheck(parentheticals > 100, "the script has parentheticals to place (it has " +
                                         std::to_string(parentheticals) + ")");
    std::string stranded;
    for (const int page : PagesEndingOnAParenthetical(script, text))
        stranded += " " + std::to_string(page);
    PagesCheck(stranded.empty(), "no page ends on a parenthetical (pages:" + stranded + ")");

    // The writer pauses: the upkeep on screen is done before the prints.
    text.SetSelection(OVRangeSpec(0, 0), false);
    QTest::qWait(1500);
    SettleProbeEvents();
    document->SetDirty(false);
    const PagesSnapshot before = PagesSnapshotOf(*document);
    PagesCheck(before.mUndoSteps > 0, "the edits left undo steps");

    OVPrintingPrefs::SetRunFormatAssistant(false);
    const std::filesystem::path saved = home / "Saved.pdf";
    QAction* saveAsPDF = FindProbeMenuItem(window, QStringLiteral("Save as PDF…"));
    PagesCheck(saveAsPDF != nullptr, "the File menu has Save as PDF…");
    if (saveAsPDF) {
        PagesAnswerSavePanel(saved);
        saveAsPDF->trigger();
        SettleProbeEvents();
        PagesCheck(std::filesystem::exists(saved), "Save as PDF… wrote the file");
        PagesCheck(PagesSnapshotOf(*document) == before,
                   "Save as PDF… left the text, the undo steps and the changed flag");
    }

    OMPrinterSession::SetPrinterSource([] { return QPrinterInfo(); });
    const std::filesystem::path printed = home / "Printed.pdf";
    OMPrintSession::SetDialogRunner([printed](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(QString::fromStdString(printed.string()));
        return true;
    });
    ActivateProbeWindow(window);
    QAction* print = FindProbeMenuItem(window, 9);
    PagesCheck(print != nullptr, "the File menu has Print");
    if (print) {
        print->trigger();
        SettleProbeEvents();
        PagesCheck(std::filesystem::exists(printed), "Print wrote the file");
        PagesCheck(PagesSnapshotOf(*document) == before,
                   "Print left the text, the undo steps and the changed flag");
    }
    OMPrintSession::SetDialogRunner({});
    OMPrinterSession::SetPrinterSource({});

    // The words of the screenplay font span their characters at the step
    // the layout measures with, whole points (a word's box is poppler's
    // glyph boxes, a few hundredths wider).
    std::map<long, int> steps;
    int words = 0;
    for (int page = 1; page <= 3; ++page)
        for (const PagesWord& word : PagesWordsOf(saved, page))
            if (word.mText.size() >= 4) {
                ++steps[std::lround((word.mRight - word.mLeft) / word.mText.size() * 100)];
                ++words;
            }
    int atStep = 0;
    std::string found;
    for (const auto& [step, count] : steps) {
        found += " " + std::to_string(step) + "/100 pt x" + std::to_string(count);
        if (step >= kPagesCharacterStep && step <= kPagesCharacterStep + 6)
            atStep += count;
    }
    PagesCheck(words > 100 && atStep * 10 >= words * 9,
               "the PDF places nine words in ten or more at the layout's step of " +
                   std::to_string(kPagesCharacterStep) + "/100 pt a character (it has" + found +
                   ")");
}

} // namespace

int PagesAsPrintedProbeMain(int /*argc*/, char** /*argv*/)
{
    if (PagesToolOutput("command -v pdftotext").empty()) {
        std::cerr << "pages_as_printed: poppler's pdftotext is not installed" << std::endl;
        return 1;
    }
    return RunProgramProbe(PagesAsPrintedProbe(), "pages-as-printed", DrivePagesAsPrinted);
}
