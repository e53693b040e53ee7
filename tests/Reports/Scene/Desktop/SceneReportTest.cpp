/*
 * Tests the scene report from its dialog sheet to the text it writes. OpenSheet and ClickOK go the
 * user's way through the window and the sheet, RunSorted calls the report factory directly with a
 * chosen sort, and one test drives OVSceneReport step by step. Lines and RowNumbers cut the
 * finished text into pieces to compare. Sheet and prefs objects share the stored scene report
 * preferences, and a prefs object writes them when destroyed, so tests flush deferred deletes
 * before they look at what a sheet has stored.
 */
#include "OMSceneReportDialogController.h"
#include "OVFontFamilyRecord.h"
#include "OVFontTable.h"
#include "OVOrvaneStrings.h"
#include "OVReportFactory.h"
#include "OVSceneReport.h"
#include "OVSceneReportPrefs.h"
#include "OVSettingsKeys.h"
#include "OVStringResourceMgr.h"
#include "ReportTestSupport.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Splits at carriage returns, which separate the report's paragraphs. The piece after the last
// return is always added, so the result is never empty: "a\rb" gives two lines, and text that ends
// in a return gives an empty last line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\r', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

} // namespace

class SceneReportTest : public ReportTest
{
protected:
    // Tools > Reports > Scene Report on the script's window: the sheet.
    OMSceneReportDialogController* OpenSheet(OMNSDocument& host)
    {
        SourceOf(host).RunReport(OVReportFactory::kSceneReport);
        return SheetOn<OMSceneReportDialogController>(host);
    }

    // OK on the sheet; the report's new document.
    OVQuireDocument* ClickOK(OMSceneReportDialogController* sheet)
    {
        // The list is taken before the click, so that whatever is new afterwards is the report.
        // The result is null when no document was made, which callers must check.
        const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
        QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
        QApplication::processEvents();
        const std::vector<OMNSDocument*> made = NewDocuments(before);
        EXPECT_EQ(made.size(), 1u);
        return made.empty()
                   ? nullptr
                   : dynamic_cast<OVQuireDocument*>(made.front()->GetOMDocument()->GetDocument());
    }

    // The report run straight through the factory with the sort stored.
    std::string RunSorted(OMNSDocument& host, const std::string& sort)
    {
        // The text is gathered while prefs is alive; its destructor then leaves this sort as the
        // stored one for later prefs objects.
        OVSceneReportPrefs prefs;
        prefs.SetSort(sort);
        OVQuireDocument* made = OVReportFactory::Instance()->RunReport(
            &SourceOf(host), OVReportFactory::kSceneReport, &prefs);
        EXPECT_NE(made, nullptr);
        return made ? AllText(*made->GetMultiPageText()) : std::string();
    }

    // The scene numbers of the rows, in report order, up to the longest
    // scene's label.
    static std::vector<std::string> RowNumbers(const std::string& report)
    {
        std::vector<std::string> numbers;
        const std::string longest = GetResourceString(kOrvaneLongestSceneLabelStr);
        for (const std::string& line : Lines(report)) {
            // Below this label the longest and shortest scenes are written again, and these must
            // not be counted as further rows.
            if (line == longest)
                break;
            const std::string::size_type tab = line.find('\t');
            // A row begins with digits directly followed by a tab: in "12\tINT." the first
            // non-digit and the tab are both at 2. Lines that start with a tab or with a heading
            // fail this test.
            if (tab != std::string::npos && tab > 0 && line.find_first_not_of("0123456789") == tab)
                numbers.push_back(line.substr(0, tab));
        }
        return numbers;
    }
};

TEST_F(SceneReportTest, TheReportOfTheFixtureThroughTheSheet)
{
    for (bool numbered : {true, false}) {
        SCOPED_TRACE(numbered);
        OMNSDocument& host = OpenFixture(numbered);
        OMSceneReportDialogController* sheet = OpenSheet(host);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(sheet->parentWidget(), host.GetWindowWidget());
        // Item 0 is chosen explicitly so that the golden text does not depend on the stored sort.
        sheet->GetSortBy()->setCurrentIndex(0);
        OVQuireDocument* made = ClickOK(sheet);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(SheetOn<OMSceneReportDialogController>(host), nullptr);
        std::string dump = DumpDocument(*made->GetMultiPageText());
        // The date of the footer is a field; nothing of today is written.
        ExpectGolden(dump, GoldenBeside(__FILE__, numbered ? "numbered.txt" : "unnumbered.txt"));
    }
}

TEST_F(SceneReportTest, RowsFollowTheStoredSortAndEqualLengthsKeepScriptOrder)
{
    OMNSDocument& host = OpenFixture(true);
    struct Case
    {
        std::string mSort;
        std::vector<std::string> mRows;
    };
    // The numbers are those printed in the first column, so a list shows the order of the rows.
    // Scenes 0 and 3 tie in length and 0 comes first in both length sorts; merely turning the
    // shortest-first order round would give 1, 2, 3, 0.
    const std::vector<Case> cases{
        {GetResourceString(kOrvaneSortBySceneOrderStr), {"0", "1", "2", "3"}},
        // The prologue's empty heading comes first; then by heading.
        {GetResourceString(kOrvaneSortBySceneHeadingStr), {"0", "2", "3", "1"}},
        {GetResourceString(kOrvaneSortByShortestSceneStr), {"0", "3", "2", "1"}},
        // The prologue and the attic are equally long: script order.
        {GetResourceString(kOrvaneSortByLongestSceneStr), {"1", "2", "0", "3"}},
        // A stored text that matches no item: script order.
        {"By Colour", {"0", "1", "2", "3"}},
        {"", {"0", "1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSort);
        const std::string report = RunSorted(host, c.mSort);
        EXPECT_EQ(RowNumbers(report), c.mRows);
        // The last line names the page of the last scene in script order,
        // without a return after it.
        EXPECT_EQ(Lines(report).back(), GetResourceString(kOrvaneLastScenePageLabelStr) + "1");
    }

    // Three scenes alike: sorted by length they stay in script order, and
    // the first is both the longest and the shortest.
    OMNSDocument& alike = OpenScript("Alike", {{OVElement::kSceneHeadingType, "INT. A - DAY"},
                                               {OVElement::kActionType, "Same."},
                                               {OVElement::kSceneHeadingType, "INT. B - DAY"},
                                               {OVElement::kActionType, "Same."},
                                               {OVElement::kSceneHeadingType, "INT. C - DAY"},
                                               {OVElement::kActionType, "Same."}});
    for (const std::string& sort : {GetResourceString(kOrvaneSortByLongestSceneStr),
                                    GetResourceString(kOrvaneSortByShortestSceneStr)}) {
        const std::vector<std::string> lines = Lines(RunSorted(alike, sort));
        // Lines are picked by how they start, so the five entries are the three rows followed by
        // the longest and the shortest scene. Twelve characters are just the length of "INT. A -
        // DAY" and leave out the columns after it.
        std::vector<std::string> rows;
        for (const std::string& line : lines)
            if (line.rfind("INT. ", 0) == 0)
                rows.push_back(line.substr(0, 12));
        EXPECT_EQ(rows, (std::vector<std::string>{"INT. A - DAY", "INT. B - DAY", "INT. C - DAY",
                                                  "INT. A - DAY", "INT. A - DAY"}))
            << sort;
    }
}

TEST_F(SceneReportTest, TwentyFiveScenesAreGatheredTenAtATimeAndWrittenAtTheEnd)
{
    Paragraphs paragraphs;
    for (int i = 1; i <= 25; ++i) {
        paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. ROOM " + std::to_string(i));
        paragraphs.emplace_back(OVElement::kActionType, "Line.");
    }
    OMNSDocument& host = OpenScript("Long", paragraphs);
    OVSceneReportPrefs prefs;
    const OVReportFactory::DocumentAndDisplay made =
        OVReportFactory::Instance()->CreateBlankTextDocument();
    ASSERT_NE(made.first, nullptr);
    OVMultiPageText& text = *made.first->GetMultiPageText();
    const int empty = text.GetTextLength();
    OVSceneReport report("Long", SourceOf(host).GetSPText(), &text, &prefs);
    EXPECT_EQ(report.GetWorkCount(), 25);
    int position = 0;
    // A call handles up to ten scenes, moves position forward and returns true while scenes
    // remain. The text stays untouched until the third call, which takes the last five, returns
    // false and writes the report: a sort cannot place a row before all scenes are known.
    EXPECT_TRUE(report.DoIncrementalAction(position));
    EXPECT_EQ(position, 10);
    EXPECT_TRUE(report.DoIncrementalAction(position));
    EXPECT_EQ(position, 20);
    EXPECT_EQ(text.GetTextLength(), empty);
    EXPECT_FALSE(report.DoIncrementalAction(position));
    EXPECT_EQ(position, 25);
    EXPECT_GT(text.GetTextLength(), empty);

    // The recorder must exist before the run it listens to. The factory's run posts progress in
    // the same steps, and 10, 10 and 5 add up to the work count of 25.
    ReportPostRecorder posts({OVProgressMessages::kIncrementProgress});
    RunSorted(host, "");
    EXPECT_EQ(posts.mIncrements, (std::vector<int>{10, 10, 5}));
}

TEST_F(SceneReportTest, ScriptsWithoutScenesAndHeadingsTooWide)
{
    // Text without a heading is one row, the longest and the shortest; the
    // length of text before a heading that never comes reads "0".
    OMNSDocument& noScenes = OpenScript("Notes", {{OVElement::kActionType, "Just a thought."},
                                                  {OVElement::kActionType, "Another."}});
    const std::vector<std::string> lines = Lines(RunSorted(noScenes, ""));
    int rows = 0;
    // The line holds an empty heading, page 1 and length 0. It stands in the list, under the
    // longest label and under the shortest, hence three.
    for (const std::string& line : lines)
        rows += line == "\t1\t0" ? 1 : 0;
    EXPECT_EQ(rows, 3);

    // An empty script: the title and the headings, no rows.
    OMNSDocument& empty = OpenScript("Empty", {});
    const std::string nothing = RunSorted(empty, "");
    EXPECT_EQ(nothing.rfind("Empty -- Scene Report\r\r", 0), 0u);
    EXPECT_EQ(nothing.find(GetResourceString(kOrvaneLongestSceneLabelStr)), std::string::npos);

    // The heading is cut to the room left; page and length stay whole.
    const std::string wide(120, 'W');
    OMNSDocument& host = OpenScript("Wide", {{OVElement::kSceneHeadingType, "INT. " + wide},
                                             {OVElement::kActionType, "Line."}});
    const std::vector<std::string> wideLines = Lines(RunSorted(host, ""));
    // The heading has 125 characters, so a tab found before 120 proves that it was shortened. The
    // longest and shortest entries are cut as well, which makes three lines with the row itself.
    int cut = 0;
    for (const std::string& line : wideLines) {
        if (line.rfind("INT. W", 0) != 0)
            continue;
        ++cut;
        const std::string::size_type tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos);
        EXPECT_LT(tab, wide.size());
        EXPECT_EQ(line[tab - 1], '\xC9') << line; // the ellipsis
        EXPECT_EQ(line.substr(tab), "\t1\t1/8");
    }
    EXPECT_EQ(cut, 3);
}

TEST_F(SceneReportTest, TheSheetShowsAndStoresTheChoices)
{
    OMNSDocument& host = OpenFixture(false);
    const OVFontTable* table = OVFontTable::Instance();
    ASSERT_NE(table, nullptr);
    // Two fonts are needed because item 0 could not be told from a pop-up that ignores the stored
    // font.
    ASSERT_GT(table->GetCount(), 1);
    const std::string second = table->GetAt(1)->mName;
    {
        OVSceneReportPrefs stored;
        stored.SetFontName(second);
        stored.SetSort(GetResourceString(kOrvaneSortByLongestSceneStr));
    }
    const std::string loaded = StoredPreference(kSceneReportSectionKey);

    OMSceneReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    QComboBox& fonts = *sheet->GetSelectFont();
    ASSERT_EQ(fonts.count(), table->GetCount());
    for (int i = 0; i < fonts.count(); ++i)
        EXPECT_EQ(fonts.itemText(i).toStdString(), table->GetAt(i)->mName);
    EXPECT_EQ(fonts.currentIndex(), 1);
    QComboBox& sorts = *sheet->GetSortBy();
    ASSERT_EQ(sorts.count(), 4);
    // The order of the items matters: the tests select by index, and the stored sort is expected
    // at index 3.
    const OVStringResourceID* items[] = {&kOrvaneSortBySceneOrderStr, &kOrvaneSortBySceneHeadingStr,
                                         &kOrvaneSortByShortestSceneStr,
                                         &kOrvaneSortByLongestSceneStr};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sorts.itemText(i).toStdString(), GetResourceString(*items[i]));
    EXPECT_EQ(sorts.currentIndex(), 3);

    // Cancel stores what was loaded.
    sorts.setCurrentIndex(1);
    QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    // processEvents leaves deferred deletes in the queue, so they are sent by hand to have the
    // closed sheet gone before the store is read. fonts and sorts belong to that sheet, so the
    // code below asks the new sheet for its boxes.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(StoredPreference(kSceneReportSectionKey), loaded);

    // OK stores the sheet's choices.
    sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    sheet->GetSortBy()->setCurrentIndex(1);
    sheet->GetSelectFont()->setCurrentIndex(0);
    ASSERT_NE(ClickOK(sheet), nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OVSceneReportPrefs after;
    EXPECT_EQ(after.GetSort(), GetResourceString(kOrvaneSortBySceneHeadingStr));
    EXPECT_EQ(after.GetFontName(), table->GetAt(0)->mName);
    EXPECT_NE(StoredPreference(kSceneReportSectionKey), loaded);
}

TEST_F(SceneReportTest, AStoredFontNoLongerInstalledIsKeptWhenNoneIsChosen)
{
    OMNSDocument& host = OpenFixture(false);
    {
        OVSceneReportPrefs stored;
        stored.SetFontName("Gone Sans");
    }
    OMSceneReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    // A font name missing from the table selects no item. OK must then leave the stored name
    // alone, whereas an unselected sort is stored as it stands.
    EXPECT_EQ(sheet->GetSelectFont()->currentIndex(), -1);
    // No sort item selected answers "", which sorts in script order.
    sheet->GetSortBy()->setCurrentIndex(-1);
    OVQuireDocument* made = ClickOK(sheet);
    ASSERT_NE(made, nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OVSceneReportPrefs().GetFontName(), "Gone Sans");
    EXPECT_EQ(OVSceneReportPrefs().GetSort(), "");
    EXPECT_FALSE(made->GetMultiPageText()->GetFontDesc(OVRangeSpec(0, 1)).GetFont().empty());
}

TEST_F(SceneReportTest, BeforeAnyFontIsChosenThePopUpShowsTheFontTheReportUses)
{
    OMNSDocument& host = OpenFixture(false);
    // The premise of the test: no font has been stored, so the name in the pop-up has to come from
    // the report's own default.
    ASSERT_EQ(OVSceneReportPrefs().GetFontName(), "");
    OMSceneReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetSelectFont()->currentText().toStdString(), "Courier Orvane");
    OVQuireDocument* made = ClickOK(sheet);
    ASSERT_NE(made, nullptr);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The first character carries the font that the sheet showed, so a user who clicks OK at once
    // gets what was on display.
    EXPECT_EQ(made->GetMultiPageText()->GetFontDesc(OVRangeSpec(0, 1)).GetFont(), "Courier Orvane");
}
