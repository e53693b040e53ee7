/*
 * Checks how a script's scenes print, as outline rows and as index cards, mostly by reading back
 * the PDF that results. OpenScript numbers its headings, actions, titles and summaries, so a scene
 * can be recognised in extracted text by its number. A test then prints through a printer object
 * or through the print-cards sheet, with the print panel answered by a callback that directs the
 * output to a file, and poppler's tools report page count, paper size and text. A closed sheet
 * goes away through a posted delete event, which has to be delivered before the window is searched
 * for a sheet again.
 */
#include "OMDocumentWindow.h"
#include "OMPrintCardsAdjustmentDialog.h"
#include "OMPrintCardsDialog.h"
#include "OMScenePrintMakers.h"
#include "OMScenePrintSpec.h"
#include "OVElement.h"
#include "OVIndexCardPrinter.h"
#include "OVOutlinePrinter.h"
#include "OVPrintSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "PrintDocumentTestSupport.h"
#include "PrintingFlag.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Takes the number after "Pages:" in pdfinfo's output. A missing or unreadable file gives no such
// line, since the tool's errors are discarded, and the result is then -1, which no expected page
// count equals.
int PDFPages(const std::string& path)
{
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + path + "' 2>/dev/null");
    static const std::regex pages("Pages:\\s+(\\d+)");
    return std::regex_search(info, match, pages) ? std::stoi(match[1]) : -1;
}

// Returns the size as pdfinfo words it, in points, for instance "360 x 216", or an empty string
// when there is no such line. Callers compare the text itself, so the spacing round the x matters.
std::string PDFSize(const std::string& path)
{
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + path + "' 2>/dev/null");
    static const std::regex size("Page size:\\s+([0-9.]+ x [0-9.]+) pts");
    return std::regex_search(info, match, size) ? std::string(match[1]) : std::string();
}

// Pages count from 1. First and last page are set to the same number, so text from a neighbouring
// page cannot satisfy a check, and the lone dash sends the text to standard output, where RunTool
// picks it up.
std::string PDFText(const std::string& path, int page)
{
    const std::string n = std::to_string(page);
    return RunTool("pdftotext -layout -f " + n + " -l " + n + " '" + path + "' - 2>/dev/null");
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// A script of seven scenes in its real window, printing installed as the
// program installs it, and the print panel answered into a PDF file.
class ScenePrinters : public PrintDocumentTest
{
protected:
    void SetUp() override
    {
        // Page counts and page texts in these tests come from these two tools. Skipping in SetUp
        // keeps the test body from running at all, so a machine without them reports a skip and
        // not a failure.
        if (!HasTool("pdfinfo") || !HasTool("pdftotext"))
            GTEST_SKIP() << "poppler's tools are not installed";
    }

    // Builds a script of the given number of scenes and shows its window. Scene n has the heading
    // "INT. ROOM n - DAY", one action line, "Title n" and "Summary n", with n counted from 1 while
    // the script's own scene indexes count from 0.
    OMNSDocument& OpenScript(int scenes)
    {
        OMNSDocument& host = NewScript(true);
        OVScript& script = *Script(host).GetQuireDocument()->GetScript();
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 1; scene <= scenes; ++scene) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "INT. ROOM " + std::to_string(scene) + " - DAY");
            paragraphs.emplace_back(OVElement::kActionType,
                                    "Action of scene " + std::to_string(scene) + ".");
        }
        // With zero scenes a single action paragraph stands in, so the script has text but no
        // heading from which a scene could be made.
        if (paragraphs.empty())
            paragraphs.emplace_back(OVElement::kActionType, "Nothing happens yet.");
        SetParagraphs(script, paragraphs);
        const std::int32_t end = script.GetText()->GetTextLength();
        // The range is empty and sits at the very end of the text, so this sets the element type
        // at that position without covering any characters.
        script.SetElementType(OVElement::kActionType, OVRangeSpec(end, end), true);
        // Titles and summaries are set through the scene list, so the list has to be rebuilt from
        // the new paragraphs before the loop below can reach the scenes.
        script.RebuildScenes();
        for (int scene = 0; scene < script.GetSceneCount(); ++scene) {
            script.GetScene(scene).SetTitle("Title " + std::to_string(scene + 1));
            script.GetScene(scene).SetSummary("Summary " + std::to_string(scene + 1));
        }
        // Later page counts rest on this number, so a script that came out with more or fewer
        // scenes is reported here and not as a puzzling page count.
        EXPECT_EQ(script.GetSceneCount(), scenes);
        EXPECT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        return host;
    }

    static OVScript& ScriptOf(const OMNSDocument& host)
    {
        return *Script(host).GetQuireDocument()->GetScript();
    }

    std::string Output(const std::string& name) const { return mFolder / name; }

    // The print-cards sheet opened through the installed maker, as the card
    // pane's Print opens it.
    OMPrintCardsDialog& OpenCardsSheet(const OMNSDocument& host, const std::vector<int>& scenes,
                                       bool scriptText = false)
    {
        EXPECT_TRUE(OMScenePrintMakers::OpenPrintCards(Window(host), scenes, scriptText));
        // The sheet is looked up as a child of the document's window. findChild returns one match,
        // so a test that opens a second sheet first has to get the earlier one deleted, or it
        // might be handed the old one.
        auto* sheet = Window(host).GetNSWindow()->findChild<OMPrintCardsDialog*>();
        EXPECT_NE(sheet, nullptr);
        return *sheet;
    }

    // The layout is the button's id in the group: 0 is one card per sheet, 1 is three cards a page
    // and 2 is the grid. It must be one of these, as the button found is used at once.
    static void ChooseLayout(OMPrintCardsDialog& sheet, int layout)
    {
        // On the button's circle: the button is wider than its label.
        QAbstractButton* cell = sheet.GetLayoutChoice()->button(layout);
        QTest::mouseClick(cell, Qt::LeftButton, Qt::NoModifier, QPoint(6, cell->height() / 2));
    }
};

TEST_F(ScenePrinters, TheOutlinePrintsItsRowsUnderAHeaderWithTheFieldsShown)
{
    OMNSDocument& host = OpenScript(3);
    const std::string path = Output("outline.pdf");
    AnswerPrintPanel(true, path);
    OMScenePrintMakers::OutlineOrder order;
    order.mDocumentName = "Storm Front";
    order.mScript = &ScriptOf(host);
    // Indexes from 0 and out of order on purpose: the output must still hold all three scenes in
    // script order, which shows that this list has no effect while selection-only is off.
    order.mScenes = {2, 0};
    order.mSummaryVisible = false;
    order.mRowHeight = 40;
    // Starts from a known value, so the check after printing shows that the flag has not been left
    // set.
    gPrinting = false;
    EXPECT_TRUE(OMScenePrintMakers::PrintOutline(order));
    EXPECT_FALSE(gPrinting);
    EXPECT_EQ(mPrintPanels, 1);

    // One page in all, so the text of page 1 read below is the whole output, and something absent
    // from it was not printed anywhere.
    ASSERT_EQ(PDFPages(path), 1);
    const std::string page = PDFText(path, 1);
    EXPECT_TRUE(Has(page, "Storm Front")) << page;
    EXPECT_TRUE(Has(page, "Page 1")) << page;
    // Without selection-only every scene prints, in script order, with its
    // title and action line but no summary.
    const std::size_t first = page.find("INT. ROOM 1 - DAY");
    const std::size_t second = page.find("INT. ROOM 2 - DAY");
    const std::size_t third = page.find("INT. ROOM 3 - DAY");
    // Checking the third position is enough. npos is the largest value of its type, so the two
    // less-than checks that follow can pass only if the first and second headings were found as
    // well.
    ASSERT_NE(third, std::string::npos) << page;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_TRUE(Has(page, "Title 2")) << page;
    // The action line is accepted in capitals or as typed, since letter case is not what this test
    // is about.
    EXPECT_TRUE(Has(page, "ACTION OF SCENE 3.") || Has(page, "Action of scene 3.")) << page;
    EXPECT_FALSE(Has(page, "Summary")) << page;
}

TEST_F(ScenePrinters, OutlineRowsRunOverOntoNumberedPagesWithEveryRowPrintedOnce)
{
    OMNSDocument& host = OpenScript(40);
    const std::string path = Output("long.pdf");
    AnswerPrintPanel(true, path);
    // This test drives the printer itself, without the order structure, so Print's own result can
    // be checked.
    OVOutlinePrinter printer(CreateScenePrintSpec(), "Long", &ScriptOf(host), {}, true, true, true,
                             40);
    EXPECT_TRUE(printer.Print());
    const int pages = PDFPages(path);
    // Stops the test if everything fitted on one page, because nothing would then have run over.
    // It also stops on the -1 that PDFPages gives for an unreadable file.
    ASSERT_GT(pages, 1);
    std::string all;
    for (int page = 1; page <= pages; ++page) {
        const std::string text = PDFText(path, page);
        EXPECT_TRUE(Has(text, "Page " + std::to_string(page))) << page;
        // The pages are joined into one text so that a row repeated at the top of the next page
        // shows up as a second match.
        all += text;
    }
    for (int scene = 1; scene <= 40; ++scene) {
        const std::string heading = "INT. ROOM " + std::to_string(scene) + " - DAY";
        const std::size_t at = all.find(heading);
        ASSERT_NE(at, std::string::npos) << scene;
        // Searching again from one character further on finds a repeat. The digits are enclosed by
        // "ROOM " and " - DAY", so the heading of scene 1 does not match inside that of scene 11.
        EXPECT_EQ(all.find(heading, at + 1), std::string::npos) << scene;
    }
}

TEST_F(ScenePrinters, NoSceneToPrintShowsThePrintPanelButPrintsNothing)
{
    struct Case
    {
        int mScenes;
        bool mSelectionOnly;
    };
    // Two ways to have nothing to print: a script without scenes, and a script of three scenes
    // where only the selection should print and the selection is empty.
    for (const Case& test : {Case{0, false}, Case{3, true}}) {
        SCOPED_TRACE(test.mScenes);
        OMNSDocument& host = OpenScript(test.mScenes);
        const std::string path = Output("none" + std::to_string(test.mScenes) + ".pdf");
        // The count belongs to the fixture and would carry over from the first case, so it starts
        // again for each one.
        mPrintPanels = 0;
        AnswerPrintPanel(true, path);
        OVIndexCardPrinter printer(CreateScenePrintSpec(), "None", &ScriptOf(host), {}, false);
        printer.SetSelectionOnly(test.mSelectionOnly);
        EXPECT_EQ(printer.GetPageCount(), 0);
        // The panel is confirmed and Print still returns false, so the result tells whether
        // something was printed and not merely how the panel was answered. No file may appear
        // either.
        EXPECT_FALSE(printer.Print());
        EXPECT_EQ(mPrintPanels, 1);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    }
}

TEST_F(ScenePrinters, ThreeCardsAPageFromTheSheetPrintSevenScenesOnThreePages)
{
    OMNSDocument& host = OpenScript(7);
    const std::string path = Output("cards.pdf");
    OMPrintCardsDialog& sheet = OpenCardsSheet(host, {});
    EXPECT_TRUE(sheet.isVisible());
    ChooseLayout(sheet, 1);
    EXPECT_TRUE(sheet.IsThreeUpLayout());
    // The print panel runs while the printing flag is set; it is put back
    // after.
    std::vector<bool> flagInPanel;
    // Takes the place of the usual panel answer because the flag has to be read while the panel is
    // up. It then directs the output to the PDF file and returns true, as a confirmed panel would.
    OMPrintSession::SetDialogRunner([&flagInPanel, path](QPrintDialog& dialog) {
        flagInPanel.push_back(gPrinting);
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(QString::fromStdString(path));
        return true;
    });
    gPrinting = false;
    QTest::mouseClick(sheet.GetOkButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(gPrinting);
    // Comparing with a list of one true value checks two things at once: the panel ran exactly
    // once, and the flag was set while it ran.
    EXPECT_EQ(flagInPanel, std::vector<bool>{true});
    // The sheet has closed and gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window(host).GetNSWindow()->findChild<OMPrintCardsDialog*>(), nullptr);

    // Seven scenes at three a page fill two pages and leave one card for the third: 3 + 3 + 1.
    ASSERT_EQ(PDFPages(path), 3);
    const std::string first = PDFText(path, 1);
    EXPECT_TRUE(Has(first, "INT. ROOM 1 - DAY") && Has(first, "INT. ROOM 3 - DAY")) << first;
    EXPECT_TRUE(Has(first, "Summary 2")) << first;
    const std::string last = PDFText(path, 3);
    EXPECT_TRUE(Has(last, "INT. ROOM 7 - DAY")) << last;
    // Scene 6 is the last card of page 2, so finding it here would mean that the cards were
    // divided wrongly.
    EXPECT_FALSE(Has(last, "INT. ROOM 6 - DAY")) << last;
    EXPECT_TRUE(Has(last, "Page 3")) << last;
}

TEST_F(ScenePrinters, SelectedCardsPrintOnceInSceneOrderAndOneCardSheetsAreCardPaper)
{
    OMNSDocument& host = OpenScript(5);
    struct Case
    {
        bool mLarge;
        const char* mSize;
    };
    // Card paper is given in points, 72 to the inch: 360 x 216 is 5 by 3 inches and 432 x 288 is 6
    // by 4 inches.
    for (const Case& test : {Case{false, "360 x 216"}, Case{true, "432 x 288"}}) {
        SCOPED_TRACE(test.mLarge);
        const std::string path = Output(test.mLarge ? "large.pdf" : "small.pdf");
        AnswerPrintPanel(true, path);
        // Indexes 4 and 1 are scenes 5 and 2, with scene 2 named twice. Two pages must come out,
        // scene 2 first, so the repeat is dropped and the order given does not count.
        OMPrintCardsDialog& sheet = OpenCardsSheet(host, {4, 1, 1}, true);
        EXPECT_TRUE(sheet.GetCardSize()->isEnabled());
        sheet.GetCardSize()->setCurrentIndex(test.mLarge ? 1 : 0);
        sheet.GetPrintSelectedCheck()->setChecked(true);
        QTest::mouseClick(sheet.GetOkButton(), Qt::LeftButton);
        // Delivers the pending delete of the closed sheet, so the next case finds its own new
        // sheet under the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_EQ(PDFPages(path), 2);
        EXPECT_EQ(PDFSize(path), test.mSize);
        // Script text on the cards, not the summary.
        const std::string first = PDFText(path, 1);
        EXPECT_TRUE(Has(first, "INT. ROOM 2 - DAY")) << first;
        EXPECT_FALSE(Has(first, "Summary 2")) << first;
        EXPECT_TRUE(Has(PDFText(path, 2), "INT. ROOM 5 - DAY"));
    }
}

TEST_F(ScenePrinters, TheSheetsLayoutsEnableTheirControlsAndTheChoicesReachThePrinter)
{
    OMNSDocument& host = OpenScript(2);
    OMPrintCardsDialog& sheet = OpenCardsSheet(host, {});
    // Opened on one card per sheet, 3 across and 5 down.
    EXPECT_EQ(sheet.GetLayout(), 0);
    EXPECT_EQ(sheet.GetCardsAcrossPopUp()->currentText(), "3");
    EXPECT_EQ(sheet.GetCardsDownPopUp()->currentText(), "5");
    struct Case
    {
        int mLayout;
        bool mCardSize;
        bool mGridControls;
    };
    // The sheet opens on layout 0, so starting with 2 and ending with 0 makes every click a real
    // change of layout. The card size goes with single cards, and the grid controls go with the
    // grid.
    for (const Case& test : {Case{2, false, true}, Case{1, false, false}, Case{0, true, false}}) {
        SCOPED_TRACE(test.mLayout);
        ChooseLayout(sheet, test.mLayout);
        EXPECT_EQ(sheet.GetLayout(), test.mLayout);
        EXPECT_EQ(sheet.GetCardSize()->isEnabled(), test.mCardSize);
        for (QWidget* control :
             std::vector<QWidget*>{sheet.GetCardsAcrossPopUp(), sheet.GetCardsDownPopUp(),
                                   sheet.GetFrameCardCheck(), sheet.GetPaintGreyBackGround()})
            EXPECT_EQ(control->isEnabled(), test.mGridControls)
                << control->metaObject()->className();
    }
    // Across and down are the pop-up positions plus one.
    ChooseLayout(sheet, 2);
    sheet.GetCardsAcrossPopUp()->setCurrentIndex(0);
    sheet.GetCardsDownPopUp()->setCurrentIndex(3);
    EXPECT_EQ(sheet.GetCardsAcross(), 1);
    EXPECT_EQ(sheet.GetCardsDown(), 4);
    sheet.GetFrameCardCheck()->setChecked(true);
    sheet.GetPaintGreyBackGround()->setChecked(true);
    {
        OVIndexCardPrinter printer(CreateScenePrintSpec(), "Grid", &ScriptOf(host), {}, false);
        printer.ApplyDialogSettings(sheet);
        // One across times four down gives four cards a page.
        EXPECT_EQ(printer.GetItemsPerPage(), 4);
    }
    // A frame ticked in the grid still frames the three cards a page.
    ChooseLayout(sheet, 1);
    EXPECT_FALSE(sheet.GetFrameCardCheck()->isEnabled());
    // The sheet now has layout 1, so the counts of 1 and 4 still standing in the grid pop-ups must
    // not be used: three cards a page are expected.
    OVIndexCardPrinter printer(CreateScenePrintSpec(), "Three", &ScriptOf(host), {}, false);
    printer.ApplyDialogSettings(sheet);
    EXPECT_TRUE(printer.IsFrameCards());
    EXPECT_EQ(printer.GetLayout(), 1);
    EXPECT_EQ(printer.GetItemsPerPage(), 3);
    QTest::mouseClick(sheet.GetCancelButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window(host).GetNSWindow()->findChild<OMPrintCardsDialog*>(), nullptr);
    // The sheet was cancelled and the printers above were only asked for their settings, so no
    // print panel may have appeared.
    EXPECT_EQ(mPrintPanels, 0);
}

TEST_F(ScenePrinters, TheAdjustmentStartsAtZeroEachOpeningAndOnlyAConfirmedOneCounts)
{
    OMNSDocument& host = OpenScript(2);
    struct StRunner
    {
        // Clears the runner when the test ends, on an early return too, so it cannot answer an
        // adjustment dialog in a later test.
        ~StRunner() { OMPrintCardsAdjustmentDialog::SetRunnerForTests({}); }
    } runner;
    // The second round matters most: the first one confirmed 0.25 and 0.5, and a newly opened
    // sheet must still start from zero.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        OMPrintCardsDialog& sheet = OpenCardsSheet(host, {});
        EXPECT_EQ(sheet.GetHorizontalAdjustment(), 0.0);
        EXPECT_EQ(sheet.GetVerticalAdjustment(), 0.0);
        OMPrintCardsAdjustmentDialog::SetRunnerForTests([](OMPrintCardsAdjustmentDialog& dialog) {
            EXPECT_EQ(dialog.GetHorizontalAdjustment()->text(), "0.00");
            dialog.GetHorizontalAdjustment()->setValue(0.25);
            dialog.GetVerticalAdjustment()->setValue(0.5);
            return int(QDialog::Accepted);
        });
        // The click runs the dialog through the runner above, which returns before the click does,
        // so the sheet's values can be read straight away.
        QTest::mouseClick(sheet.GetPrinterAdjustment(), Qt::LeftButton);
        EXPECT_EQ(sheet.GetHorizontalAdjustment(), 0.25);
        EXPECT_EQ(sheet.GetVerticalAdjustment(), 0.5);
        // Cancelled: the earlier values stay.
        OMPrintCardsAdjustmentDialog::SetRunnerForTests([](OMPrintCardsAdjustmentDialog& dialog) {
            // On the same sheet the dialog opens with the values confirmed last, shown to two
            // decimals. Zero applies only to a newly opened sheet.
            EXPECT_EQ(dialog.GetVerticalAdjustment()->text(), "0.50");
            dialog.GetHorizontalAdjustment()->setValue(-0.75);
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(sheet.GetPrinterAdjustment(), Qt::LeftButton);
        EXPECT_EQ(sheet.GetHorizontalAdjustment(), 0.25);

        // Three cards a page move by the adjustment: 18 points right and
        // 36 down.
        ChooseLayout(sheet, 1);
        OVIndexCardPrinter printer(CreateScenePrintSpec(), "Adjusted", &ScriptOf(host), {}, false);
        printer.ApplyDialogSettings(sheet);
        ChooseLayout(sheet, 0);
        OVIndexCardPrinter plain(CreateScenePrintSpec(), "Plain", &ScriptOf(host), {}, false);
        plain.ApplyDialogSettings(sheet);
        auto graphics = OVGraphics::CreateOffscreen();
        // The adjustment is in inches: 0.25 x 72 = 18 and 0.5 x 72 = 36 points, added to the
        // margins of 126 and 72. The width and height lose both plain margins, 2 x 126 = 252 and 2
        // x 72 = 144, so the body moves without changing size.
        const OVGenericRect<int> body = printer.GetBodyRect(*graphics);
        // The paper is read from the printer's own context, so the expected width and height hold
        // whatever paper is set.
        const OVGenericRect<int> paper = printer.GetPrintContext().GetPaperSize();
        EXPECT_EQ(body.mX, 126 + 18);
        EXPECT_EQ(body.mY, 72 + 36);
        EXPECT_EQ(body.mWidth, paper.mWidth - 252);
        EXPECT_EQ(body.mHeight, paper.mHeight - 144);
        QTest::mouseClick(sheet.GetCancelButton(), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScenePrinters, GridCardsShareTheBodyAndLeaveTheRemainderEmpty)
{
    OMNSDocument& host = OpenScript(1);
    OMPrintCardsDialog& sheet = OpenCardsSheet(host, {});
    ChooseLayout(sheet, 2);
    // Pop-up positions plus one: three cards across and two down.
    sheet.GetCardsAcrossPopUp()->setCurrentIndex(2);
    sheet.GetCardsDownPopUp()->setCurrentIndex(1);
    OVIndexCardPrinter printer(CreateScenePrintSpec(), "Grid", &ScriptOf(host), {}, false);
    printer.ApplyDialogSettings(sheet);
    // The size does not divide evenly: 500 / 3 is 166 with 2 left over, and 301 / 2 is 150 with 1
    // left over. The origin away from zero shows that the body's position is added to each card.
    const OVGenericRect<int> body(10, 20, 500, 301);
    struct Case
    {
        int mPosition;
        OVGenericRect<int> mCard;
    };
    // Positions run along a row and then down. Position 2 is the last of the first row, at x = 10
    // + 2 x 166 = 342. Position 4 is row 1, column 1, at x = 10 + 166 = 176 and y = 20 + 150 =
    // 170.
    for (const Case& test : {Case{0, {10, 20, 166, 150}}, Case{2, {342, 20, 166, 150}},
                             Case{4, {176, 170, 166, 150}}}) {
        const OVGenericRect<int> card = printer.GetCardRect(body, test.mPosition);
        EXPECT_EQ(card.mX, test.mCard.mX) << test.mPosition;
        EXPECT_EQ(card.mY, test.mCard.mY) << test.mPosition;
        EXPECT_EQ(card.mWidth, test.mCard.mWidth) << test.mPosition;
        EXPECT_EQ(card.mHeight, test.mCard.mHeight) << test.mPosition;
    }
    QTest::mouseClick(sheet.GetCancelButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
