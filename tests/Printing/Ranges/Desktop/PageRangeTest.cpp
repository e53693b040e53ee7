#include "OVElement.h"
#include "OVLockedPageMgr.h"
#include "OVPageNavigator.h"
#include "OVPageRangeSpec.h"
#include "OVSceneNumberMgr.h"
#include "OVTextPosition.h"
#include "ScenesToPageRange.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The selected pages by their index, in document order.
std::vector<int> SelectedPages(const OVPageNavigator& navigator)
{
    std::vector<int> pages;
    for (int i = 0; i < navigator.GetPageCount(); ++i)
        if (navigator.IsSelected(i))
            pages.push_back(i);
    return pages;
}

// The pages a navigator walks, in walking order.
std::vector<int> WalkedPages(OVPageNavigator navigator)
{
    std::vector<int> pages;
    for (navigator.GoToFirst(); navigator.HasCurrent(); navigator.Next())
        pages.push_back(navigator.GetCurrent());
    return pages;
}

} // namespace

// A script of real pages: plain action lines, or scenes of a heading and
// action lines, in "Courier Orvane" on the real engine.
class PrintPageRangeTest : public ScriptTest
{
protected:
    PrintPageRangeTest() : mText(*mScript.GetText()) { AddStandardElements(mScript); }

    // Action lines until the text has exactly the pages asked for.
    void FillPages(int pages)
    {
        for (int lines = 10;; lines += 5) {
            std::vector<std::pair<int, std::string>> paragraphs;
            for (int i = 0; i < lines; ++i)
                paragraphs.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
            SetParagraphs(mScript, paragraphs);
            const int count = mText.GetPageCount(true);
            ASSERT_LE(count, pages) << "five lines made two pages more";
            if (count == pages)
                return;
        }
    }

    // Scenes of a heading and the lines each, numbered when numbers are
    // given.
    void MakeScenes(int scenes, int linesEach, const std::vector<std::string>& numbers = {})
    {
        std::vector<std::pair<int, std::string>> paragraphs;
        std::vector<std::int32_t> headings;
        std::int32_t offset = 0;
        for (int s = 0; s < scenes; ++s) {
            const std::string heading = "INT. ROOM " + std::to_string(s + 1) + " - DAY";
            headings.push_back(offset);
            paragraphs.emplace_back(OVElement::kSceneHeadingType, heading);
            offset += static_cast<std::int32_t>(heading.size()) + 1;
            for (int l = 0; l < linesEach; ++l) {
                const std::string line =
                    "Scene " + std::to_string(s + 1) + " line " + std::to_string(l);
                paragraphs.emplace_back(OVElement::kActionType, line);
                offset += static_cast<std::int32_t>(line.size()) + 1;
            }
        }
        SetParagraphs(mScript, paragraphs);
        for (std::size_t i = 0; i < numbers.size() && i < headings.size(); ++i)
            mText.GetTextData().mSceneNumberMgr.SetNumberString(0, numbers[i],
                                                                OVTextPosition(headings[i]));
        mScript.RebuildScenes();
        mText.GetPageCount(true);
    }

    std::int32_t PageStart(std::int32_t page) const
    {
        return mText.GetRange(OVPageRangeSpec(page)).mStart;
    }

    std::string LabelOfPageHolding(const std::string& text)
    {
        const std::string all = mText.GetText(OVRangeSpec(0, mText.GetTextLength()), false, true);
        const std::size_t at = all.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        return mText.GetPageLabel(OVTextPosition(static_cast<std::int32_t>(at)), true);
    }

    // The labels of the pages holding each scene's heading and last line
    // (lines of their scene), joined as a range text: in byte order, once
    // each.
    std::string LabelsOfScenes(const std::vector<int>& scenes, int linesEach)
    {
        std::set<std::string> labels;
        for (int s : scenes) {
            labels.insert(LabelOfPageHolding("INT. ROOM " + std::to_string(s) + " - DAY"));
            labels.insert(LabelOfPageHolding("Scene " + std::to_string(s) + " line " +
                                             std::to_string(linesEach - 1)));
        }
        std::string joined;
        for (const std::string& label : labels)
            joined += (joined.empty() ? "" : ",") + label;
        return joined;
    }

    OVScript mScript;
    OVSPText& mText;
};

TEST_F(PrintPageRangeTest, ARangeTextSelectsThePagesItNames)
{
    FillPages(10);
    struct Case
    {
        const char* mRange;
        std::vector<int> mPages;
    };
    const std::vector<Case> cases{
        {"", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"3", {2}},
        {"2, 5-7", {1, 4, 5, 6}},
        {"7-5", {4, 5, 6}},
        {"-3", {0, 1, 2}},
        {"8-", {7, 8, 9}},
        // The semicolon stops the reading while 4 is still pending.
        {"2,4;6", {1}},
        {"A3", {}},
        // Bad input: reading stops, what was selected stays.
        {"--", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {",,", {}},
        {"999999999999", {}},
        {"2,999999999999,4", {1}},
        {"3,11,5", {2}},
        {"4-11", {}},
        {"1\x01"
         "5",
         {}},
        {"1 \xA5 5", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mRange);
        const OVPageNavigator navigator(mText.GetPageCount(true), false, c.mRange, &mText);
        EXPECT_EQ(SelectedPages(navigator), c.mPages);
        EXPECT_EQ(navigator.GetSelectedCount(), static_cast<int>(c.mPages.size()));
        // The walk starts on the first selected page, or has none.
        EXPECT_EQ(navigator.HasCurrent(), !c.mPages.empty());
        if (!c.mPages.empty()) {
            EXPECT_EQ(navigator.GetCurrent(), c.mPages.front());
        }
    }
}

TEST_F(PrintPageRangeTest, ALabelOfALockedAPageNamesThatPageNotTheThirdOne)
{
    FillPages(5);
    // Page index 2 is the A-page after page 2; the page labelled 3 is the
    // fourth.
    mText.GetTextData().mLockedPageMgr.SetSPText(&mText);
    mText.GetTextData().mLockedPageMgr.SetLockedPagesList({{0, 0, 0, "1"},
                                                           {PageStart(1), 0, 1, "2"},
                                                           {PageStart(2), 1, 0, "2A"},
                                                           {PageStart(3), 0, 2, "3"},
                                                           {PageStart(4), 0, 3, "4"}});
    ASSERT_EQ(mText.GetPageLabelForIndex(2, true), "2A");
    const OVPageNavigator three(5, false, "3", &mText);
    EXPECT_EQ(SelectedPages(three), std::vector<int>{3});
    const OVPageNavigator aPage(5, false, "2A-3", &mText);
    EXPECT_EQ(SelectedPages(aPage), (std::vector<int>{2, 3}));
}

TEST_F(PrintPageRangeTest, TheNavigatorWalksTheSelectedPagesEitherWay)
{
    FillPages(5);
    OVPageNavigator empty(0, false, "", &mText);
    EXPECT_FALSE(empty.HasCurrent());
    empty.Next();
    EXPECT_FALSE(empty.HasCurrent());
    EXPECT_EQ(OVPageNavigator(0, true, "3", &mText).GetCurrent(), -1);

    OVPageNavigator backwards(5, true, "", &mText);
    backwards.Deselect(1);
    backwards.Deselect(3);
    EXPECT_EQ(WalkedPages(backwards), (std::vector<int>{4, 2, 0}));
    OVPageNavigator forwards(5, false, "", &mText);
    forwards.DeselectRange(3, 0);
    forwards.Select(1);
    EXPECT_EQ(WalkedPages(forwards), (std::vector<int>{1, 4}));
    // Going to a page left out moves on only when asked to skip.
    forwards.GoTo(2, false);
    EXPECT_EQ(forwards.GetCurrent(), 2);
    forwards.GoTo(2, true);
    EXPECT_EQ(forwards.GetCurrent(), 4);
    forwards.GoTo(5, true);
    EXPECT_FALSE(forwards.HasCurrent());
}

TEST_F(PrintPageRangeTest, UnnumberedScenesAreNamedByTheirPlace)
{
    MakeScenes(12, 30);
    ASSERT_GE(mText.GetPageCount(true), 6);
    ASSERT_EQ(LabelsOfScenes({2, 6}, 30).substr(0, 2), "1,");
    EXPECT_EQ(ScenesToPageRange("2, 4-6", &mScript), LabelsOfScenes({2, 4, 5, 6}, 30));
    EXPECT_EQ(ScenesToPageRange("2,4 - 6", &mScript), LabelsOfScenes({2, 4, 5, 6}, 30));
    // One end found adds the scene's own number, which is empty here.
    EXPECT_EQ(ScenesToPageRange("4-99", &mScript), "");
    EXPECT_EQ(ScenesToPageRange("6-4", &mScript), LabelsOfScenes({4, 5, 6}, 30));
    // Bad input names nothing.
    for (const char* text : {"13", ", ,,", "", "--", "-", "999999999999", "A3", "3;4"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ScenesToPageRange(text, &mScript), "");
    }
    EXPECT_EQ(ScenesToPageRange("2", nullptr), "");
}

TEST_F(PrintPageRangeTest, NumberedScenesAreNamedByTheirNumbersAndLabelsSortByBytes)
{
    MakeScenes(12, 50, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
    EXPECT_EQ(ScenesToPageRange("4-99", &mScript), LabelsOfScenes({4}, 50));
    // The last scene lies on pages numbered 10 and up, which sort before
    // the second scene's single-digit pages.
    ASSERT_GE(LabelOfPageHolding("Scene 12 line 49").size(), 2U);
    const std::string range = ScenesToPageRange("2, 12", &mScript);
    EXPECT_EQ(range, LabelsOfScenes({2, 12}, 50));
    EXPECT_EQ(range.substr(0, 1), "1");
    EXPECT_EQ(range.substr(range.size() - 2), "," + LabelOfPageHolding("Scene 2 line 49"));
}

TEST_F(PrintPageRangeTest, AnInsertedSceneNumberAndAReversedRangeNameTheRightScenes)
{
    MakeScenes(6, 45, {"1", "2", "2A", "3", "4", "5"});
    // The third scene carries 2A.
    EXPECT_EQ(ScenesToPageRange("2A", &mScript), LabelsOfScenes({3}, 45));
    EXPECT_EQ(ScenesToPageRange("4-2", &mScript), LabelsOfScenes({2, 3, 4, 5}, 45));
    EXPECT_EQ(ScenesToPageRange("2-4", &mScript), ScenesToPageRange("4-2", &mScript));
    EXPECT_EQ(ScenesToPageRange("7", &mScript), "");
}
