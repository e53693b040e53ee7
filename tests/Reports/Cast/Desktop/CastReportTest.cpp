/*
 * Checks the cast report by three routes: through the sheet on a script's window, through the
 * report factory with choices set in code, and by stepping the report object by hand. The fixture
 * class opens scripts, presses OK and finds the new document by comparing the document lists
 * before and after, and cuts the report's text into its data rows. The tests compare those rows
 * with hand-counted figures and sort orders, compare a whole report with a golden dump, and check
 * that choices are stored by OK but not by Cancel.
 */
#include "OMCastReportDialogController.h"
#include "OVCastReport.h"
#include "OVCastReportPrefs.h"
#include "OVFontFamilyRecord.h"
#include "OVFontTable.h"
#include "OVOrvaneStrings.h"
#include "OVReportFactory.h"
#include "OVSettingsKeys.h"
#include "OVStringResourceMgr.h"
#include "ReportTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Splits at carriage returns, which end the paragraphs here. What follows the last one is added
// even when empty, so "A\rB\r" gives "A", "B" and "".
std::vector<std::string> CastLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.find('\r', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The four number columns, shown unless switched off. The order of the fields matters because a
// test fills them by position: {false, false, false, true} leaves all scenes alone.
struct CastColumns
{
    bool mSpeeches = true;
    bool mSpeaking = true;
    bool mNonSpeaking = true;
    bool mAll = true;
};

} // namespace

class CastReportTest : public ReportTest
{
protected:
    // Tools > Reports > Cast Report on the script's window: the sheet.
    OMCastReportDialogController* OpenSheet(OMNSDocument& host)
    {
        SourceOf(host).RunReport(OVReportFactory::kCastReport);
        return SheetOn<OMCastReportDialogController>(host);
    }

    // Returns the document the click made, or null with a failed expectation when none appears.
    // EXPECT is used since gtest's ASSERT cannot leave a function that returns a value. The list
    // is taken before the click, as the new document is the one it lacks.
    OVQuireDocument* ClickOK(OMCastReportDialogController* sheet)
    {
        const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
        QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
        QApplication::processEvents();
        const std::vector<OMNSDocument*> made = NewDocuments(before);
        EXPECT_EQ(made.size(), 1u);
        return made.empty()
                   ? nullptr
                   : dynamic_cast<OVQuireDocument*>(made.front()->GetOMDocument()->GetDocument());
    }

    // The report run through the factory with these choices; its text.
    std::string Run(OMNSDocument& host, const std::string& sort, CastColumns columns = {})
    {
        // The choices go in through their own object, without the sheet, so a test can pass a sort
        // text the pop-up does not offer.
        OVCastReportPrefs prefs;
        prefs.SetSort(sort);
        prefs.SetTotalDialogues(columns.mSpeeches);
        prefs.SetNumberOfSpeakingScenes(columns.mSpeaking);
        prefs.SetNumberOfNonSpeakingScenes(columns.mNonSpeaking);
        prefs.SetTotalSceneAppearances(columns.mAll);
        OVQuireDocument* made = OVReportFactory::Instance()->RunReport(
            &SourceOf(host), OVReportFactory::kCastReport, &prefs);
        EXPECT_NE(made, nullptr);
        return made ? AllText(*made->GetMultiPageText()) : std::string();
    }

    // The rows of a report: the lines after the second heading row and the
    // empty line that follows it.
    static std::vector<std::string> Rows(const std::string& report)
    {
        const std::vector<std::string> lines = CastLines(report);
        const std::string names = GetResourceString(kOrvaneCastNameHeadingStr);
        std::vector<std::string> rows;
        bool inRows = false;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // rfind with position 0 asks whether the line starts with the heading. Skipping takes
            // two moves: with the heading at index 3, ++i goes to the empty line at 4 and the
            // loop's own step to the first row at 5.
            if (!inRows && lines[i].rfind(names + "\t", 0) == 0) {
                inRows = true;
                ++i; // the empty line under the headings
                continue;
            }
            if (inRows && !lines[i].empty())
                rows.push_back(lines[i]);
        }
        return rows;
    }

    // A script for the counts: cues spelt three ways over two scenes, a cue
    // without parentheses, a bare extension, a member who never speaks in
    // three scenes, and a cue before the first heading.
    OMNSDocument& OpenCounts()
    {
        OMNSDocument& host =
            OpenScript("Counts", {
                                     {OVElement::kCharacterType, "NARRATOR"},
                                     {OVElement::kDialogueType, "Before it all."},
                                     {OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                                     {OVElement::kCharacterType, "JOHN"},
                                     {OVElement::kDialogueType, "One."},
                                     {OVElement::kCharacterType, "John (V.O.)"},
                                     {OVElement::kDialogueType, "Two."},
                                     {OVElement::kSceneHeadingType, "INT. STAIRS - DAY"},
                                     {OVElement::kCharacterType, "JOHN (CONT'D)"},
                                     {OVElement::kDialogueType, "Three."},
                                     {OVElement::kCharacterType, "JOHN CONT'D"},
                                     {OVElement::kDialogueType, "Four."},
                                     {OVElement::kCharacterType, "(V.O.)"},
                                     {OVElement::kDialogueType, "Nobody."},
                                     {OVElement::kSceneHeadingType, "INT. ROOF - DAY"},
                                     {OVElement::kActionType, "Wind."},
                                 });
        OVScript& script = *SourceOf(host).GetScript();
        // The butler is added to the scenes directly, not through a cue, so he is listed in three
        // scenes and speaks in none. He goes in as "Butler" and is expected in the report as
        // "BUTLER".
        for (int scene = 0; scene < 3; ++scene)
            script.GetScene(scene).AddCharacter("Butler", "", false);
        return host;
    }
};

TEST_F(CastReportTest, TheReportOfTheFixtureThroughTheSheet)
{
    OMNSDocument& host = OpenFixture(false);
    OMCastReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->parentWidget(), host.GetWindowWidget());
    OVQuireDocument* made = ClickOK(sheet);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(SheetOn<OMCastReportDialogController>(host), nullptr);
    // The column headings repeat in the page header from page 2.
    ExpectGolden(DumpDocument(*made->GetMultiPageText()), GoldenBeside(__FILE__, "fixture.txt"));
}

// The cues "JOHN", "John (V.O.)" and "JOHN (CONT'D)" fold into one entry: three speeches over the
// hall and the stairs, so two speaking scenes and two in all. "JOHN CONT'D" has no parentheses and
// keeps a row of its own with one speech.
TEST_F(CastReportTest, CuesAndNonSpeakingMembersAreCountedPerCharacter)
{
    OMNSDocument& host = OpenCounts();
    // Name, an empty column, speeches, speaking, non-speaking, all scenes.
    // The narrator speaks before the first heading, in scene 0; "(V.O.)"
    // alone names nobody. The butler, listed at the first heading, comes
    // before JOHN's first cue.
    EXPECT_EQ(Rows(Run(host, "First Appearance")),
              (std::vector<std::string>{"NARRATOR\t\t1\t1\t0\t1", "BUTLER\t\t0\t0\t3\t3",
                                        "JOHN\t\t3\t2\t0\t2", "JOHN CONT'D\t\t1\t1\t0\t1"}));

    // With only all scenes shown: the name, two tabs and one number, and the
    // heading rows carry that column's headings.
    const std::string onlyAll =
        Run(host, "First Appearance", CastColumns{false, false, false, true});
    // Hidden columns drop their tab as well as their number. The extra tab before the number
    // belongs to the empty column after the name.
    EXPECT_EQ(Rows(onlyAll), (std::vector<std::string>{"NARRATOR\t\t1", "BUTLER\t\t3", "JOHN\t\t2",
                                                       "JOHN CONT'D\t\t1"}));
    const std::vector<std::string> lines = CastLines(onlyAll);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "\t\t" + GetResourceString(kOrvaneCastAllScenesHeading1Str));
    EXPECT_EQ(lines[3], GetResourceString(kOrvaneCastNameHeadingStr) + "\t\t" +
                            GetResourceString(kOrvaneCastAllScenesHeading2Str));
}

TEST_F(CastReportTest, RowsFollowTheStoredSortAndEqualsKeepFirstAppearance)
{
    OMNSDocument& host = OpenCounts();
    struct Case
    {
        const OVStringResourceID* mSort; // null: a text that matches no item
        std::vector<std::string> mNames;
    };
    // Equal counts keep the order of first appearance in both directions: NARRATOR and JOHN CONT'D
    // have one scene each, and NARRATOR comes first by most and by fewest. By most scenes the
    // counts run 3, 2, 1, 1, and by fewest 1, 1, 2, 3.
    const std::vector<Case> cases{
        {&kOrvaneCastSortByFirstAppearanceStr, {"NARRATOR", "BUTLER", "JOHN", "JOHN CONT'D"}},
        {&kOrvaneCastSortByNameStr, {"BUTLER", "JOHN", "JOHN CONT'D", "NARRATOR"}},
        {&kOrvaneCastSortByMostScenesStr, {"BUTLER", "JOHN", "NARRATOR", "JOHN CONT'D"}},
        {&kOrvaneCastSortByFewestScenesStr, {"NARRATOR", "JOHN CONT'D", "JOHN", "BUTLER"}},
        {&kOrvaneCastSortByMostSpeakingStr, {"JOHN", "NARRATOR", "JOHN CONT'D", "BUTLER"}},
        {&kOrvaneCastSortByFewestSpeakingStr, {"BUTLER", "NARRATOR", "JOHN CONT'D", "JOHN"}},
        {nullptr, {"NARRATOR", "BUTLER", "JOHN", "JOHN CONT'D"}},
    };
    for (const Case& c : cases) {
        // A sort text that fits no item is not an error: the expected order is then that of first
        // appearance.
        const std::string sort = c.mSort ? GetResourceString(*c.mSort) : "By Colour";
        SCOPED_TRACE(sort);
        std::vector<std::string> names;
        for (const std::string& row : Rows(Run(host, sort)))
            names.push_back(row.substr(0, row.find('\t')));
        EXPECT_EQ(names, c.mNames);
    }
}

TEST_F(CastReportTest, EmptyScriptsAndNamesTooWide)
{
    OMNSDocument& empty = OpenScript("Empty", {});
    const std::string nothing = Run(empty, "");
    // rfind from position 0 can match at the very start only, so this tests for a prefix: script
    // name, report name and an empty line.
    EXPECT_EQ(nothing.rfind("Empty -- " + GetResourceString(kOrvaneCastReportNameStr) + "\r\r", 0),
              0u);
    EXPECT_TRUE(Rows(nothing).empty());
    EXPECT_NE(nothing.find(GetResourceString(kOrvaneCastNameHeadingStr) + "\t"), std::string::npos);

    // A name longer than its column is cut with the ellipsis; the numbers
    // stay whole.
    const std::string wide(90, 'W');
    OMNSDocument& host = OpenScript("Wide", {{OVElement::kSceneHeadingType, "INT. A - DAY"},
                                             {OVElement::kCharacterType, wide},
                                             {OVElement::kDialogueType, "Hi."}});
    const std::vector<std::string> rows = Rows(Run(host, ""));
    ASSERT_EQ(rows.size(), 1u);
    const std::string::size_type tab = rows[0].find('\t');
    ASSERT_NE(tab, std::string::npos);
    // The cut is measured against the 90 letters put in, not a fixed length, since where it falls
    // depends on the font and the column's width.
    EXPECT_LT(tab, wide.size());
    // 0xC9 is the ellipsis in Mac Roman, a single byte, so it is the character right before the
    // tab.
    EXPECT_EQ(rows[0][tab - 1], '\xC9');
    EXPECT_EQ(rows[0].substr(tab), "\t\t1\t1\t0\t1");
}

TEST_F(CastReportTest, TheSheetShowsAndStoresTheChoices)
{
    OMNSDocument& host = OpenFixture(false);
    const OVFontTable* table = OVFontTable::Instance();
    ASSERT_NE(table, nullptr);

    // First use: every box on, the name sort selected.
    OMCastReportDialogController* sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    QCheckBox* boxes[] = {sheet->GetTotalDialogues(), sheet->GetNumberOfSpeakingScenes(),
                          sheet->GetNumberOfNonSpeakingScenes(), sheet->GetTotalSceneAppearances()};
    for (QCheckBox* box : boxes)
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    QComboBox& sorts = *sheet->GetSortBy();
    // The pop-up's order counts as well as its texts, as the test goes by index: 1 is by name, 2
    // is by most scenes.
    const OVStringResourceID* items[] = {
        &kOrvaneCastSortByFirstAppearanceStr, &kOrvaneCastSortByNameStr,
        &kOrvaneCastSortByMostScenesStr,      &kOrvaneCastSortByFewestScenesStr,
        &kOrvaneCastSortByMostSpeakingStr,    &kOrvaneCastSortByFewestSpeakingStr};
    ASSERT_EQ(sorts.count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(sorts.itemText(i).toStdString(), GetResourceString(*items[i]));
    EXPECT_EQ(sorts.currentIndex(), 1);

    // OK stores the boxes, the sort and the font; the report follows them.
    QTest::mouseClick(sheet->GetNumberOfSpeakingScenes(), Qt::LeftButton);
    QTest::mouseClick(sheet->GetTotalDialogues(), Qt::LeftButton);
    sorts.setCurrentIndex(2);
    sheet->GetSelectFont()->setCurrentIndex(0);
    OVQuireDocument* made = ClickOK(sheet);
    ASSERT_NE(made, nullptr);
    // processEvents outside Qt's event loop leaves deleteLater requests waiting. Delivering them
    // here removes a closed sheet waiting for deletion before the next one is looked up.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        OVCastReportPrefs after;
        EXPECT_FALSE(after.GetNumberOfSpeakingScenes());
        EXPECT_FALSE(after.GetTotalDialogues());
        EXPECT_TRUE(after.GetNumberOfNonSpeakingScenes());
        EXPECT_TRUE(after.GetTotalSceneAppearances());
        EXPECT_EQ(after.GetSort(), GetResourceString(kOrvaneCastSortByMostScenesStr));
        EXPECT_EQ(after.GetFontName(), table->GetAt(0)->mName);
    }
    // JOHN is in two scenes and speaks in both; ANN is present in one.
    EXPECT_EQ(Rows(AllText(*made->GetMultiPageText())),
              (std::vector<std::string>{"JOHN\t\t0\t2", "ANN\t\t1\t1", "MARY\t\t0\t1"}));

    // The next sheet shows what was stored; Cancel stores nothing new.
    const std::string stored = StoredPreference(kCastReportSectionKey);
    sheet = OpenSheet(host);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->GetNumberOfSpeakingScenes()->isChecked());
    EXPECT_TRUE(sheet->GetNumberOfNonSpeakingScenes()->isChecked());
    EXPECT_EQ(sheet->GetSortBy()->currentIndex(), 2);
    // The index moves from 2 to 0 before Cancel, so the stored section would differ if Cancel
    // saved the sort.
    sheet->GetSortBy()->setCurrentIndex(0);
    QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(StoredPreference(kCastReportSectionKey), stored);
}

// Drives the report object without the factory, one step at a time. A call handles up to 100
// paragraphs, moves the position on and returns whether another call is needed, so the 126
// paragraphs take a step of 100 and one of 26.
TEST_F(CastReportTest, AHundredParagraphsAStepAndTheTableWrittenInTheLast)
{
    Paragraphs paragraphs{{OVElement::kSceneHeadingType, "INT. ROOM - DAY"}};
    // Even numbers from 0 to 124 give BOB 63 cues and odd ones give ANN 62.
    for (int i = 0; i < 125; ++i)
        paragraphs.emplace_back(OVElement::kCharacterType, i % 2 ? "ANN" : "BOB");
    OMNSDocument& host = OpenScript("Long", paragraphs);
    OVCastReportPrefs prefs;
    const OVReportFactory::DocumentAndDisplay made =
        OVReportFactory::Instance()->CreateBlankTextDocument();
    ASSERT_NE(made.first, nullptr);
    OVMultiPageText& text = *made.first->GetMultiPageText();
    // The blank document's length is the mark for "nothing written yet"; the test does not assume
    // that it is 0.
    const int empty = text.GetTextLength();
    OVSPText& source = *SourceOf(host).GetSPText();
    OVCastReport report("Long", &source, &text, &prefs);
    EXPECT_EQ(report.GetWorkCount(), source.GetTextLength());
    int position = 0;
    EXPECT_TRUE(report.DoIncrementalAction(position));
    // The heading and 99 cues of four characters each.
    EXPECT_EQ(position, static_cast<int>(std::string("INT. ROOM - DAY\r").size()) + 99 * 4);
    EXPECT_EQ(text.GetTextLength(), empty);
    // False means finished: this step takes the last 26 cues and then writes the table.
    EXPECT_FALSE(report.DoIncrementalAction(position));
    EXPECT_EQ(position, source.GetTextLength());
    std::vector<std::pair<std::string, int>> speeches;
    for (const OVCastReportEntry& entry : report.GetEntries())
        speeches.emplace_back(entry.mName, entry.mSpeeches);
    std::sort(speeches.begin(), speeches.end());
    EXPECT_EQ(speeches, (std::vector<std::pair<std::string, int>>{{"ANN", 62}, {"BOB", 63}}));
    EXPECT_GT(text.GetTextLength(), empty);
}
