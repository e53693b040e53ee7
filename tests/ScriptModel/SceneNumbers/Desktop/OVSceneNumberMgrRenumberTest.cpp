/*
 * Tests how scene numbers are made: renumbering a whole element, finding a number between two
 * neighbours, counting on from the previous one, and clearing. Build lays out headings with
 * actions between them and stores the given numbers; the manager under test then changes or reads
 * them, and Numbers collects the result heading by heading. Numbers are strings, so much of the
 * checking concerns how digits and letters are carried on. Offsets in mHeadings hold only until
 * the next Build.
 */
#include "OVSceneNumberMgr.h"

#include "OVPredefinedRangeSpecs.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class OVSceneNumberMgrRenumberTest : public ScriptTest
{
protected:
    OVSceneNumberMgrRenumberTest()
        : mText(*mScript.GetText()), mNumbers(mText.GetTextData().mSceneNumberMgr)
    {
        AddStandardElements(mScript);
    }

    // An action, then the headings, each followed by an action; the numbers
    // of the headings are stored as given (an empty one stores none).
    void Build(const std::vector<std::string>& numbers)
    {
        std::vector<std::pair<int, std::string>> paragraphs{{OVElement::kActionType, "Before."}};
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. ROOM " + std::to_string(i));
            paragraphs.emplace_back(OVElement::kActionType, "They talk.");
        }
        SetParagraphs(mScript, paragraphs);
        mHeadings.clear();
        // "Before." and its return take 8 characters, so the first heading starts there.
        std::int32_t start = 8;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            mHeadings.push_back(start);
            mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, numbers[i], start);
            // The heading's text and return are followed by 11 characters for "They talk." and its
            // return. With a one-digit room, a scene is 12 + 11 = 23 long, which puts the headings
            // at 8, 31 and 54.
            start += static_cast<std::int32_t>(paragraphs[2 * i + 1].second.size()) + 1 + 11;
        }
        // Puts the caret at the start, so a test that renumbers from the selection has to place it
        // itself.
        mText.Select(OVRangeSpec(0, 0), false);
    }

    std::vector<std::string> Numbers() const
    {
        std::vector<std::string> numbers;
        for (std::int32_t heading : mHeadings)
            numbers.push_back(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, heading));
        return numbers;
    }

    // The result is dereferenced unchecked, which relies on the constructor having added the
    // standard elements.
    const OVElement& Heading()
    {
        return *mScript.GetElementList().FindByType(OVElement::kSceneHeadingType);
    }
    const OVElement& Action()
    {
        return *mScript.GetElementList().FindByType(OVElement::kActionType);
    }

    // Both references below point into the script, which therefore has to be declared before them.
    OVScript mScript;
    OVSPText& mText;
    OVSceneNumberMgr& mNumbers;
    std::vector<std::int32_t> mHeadings;
};

TEST_F(OVSceneNumberMgrRenumberTest, RenumberingNumbersTheElementsParagraphsFromTheStartNumber)
{
    Build({"", "", ""});
    ASSERT_EQ(mScript.GetElementTypeAt(mHeadings[2]), OVElement::kSceneHeadingType);
    // Made after Build, so that it counts only what the renumbering sends.
    NotificationRecorder changes({kSceneNumbersChangedNotification}, nullptr);
    mNumbers.Renumber(Heading(), false, "1", OVTextPosition(0));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"1", "2", "3"}));
    // Three numbers changed, but the views are told once.
    EXPECT_EQ(changes.Count(kSceneNumbersChangedNotification), 1u);
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, 0), "");
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, mHeadings[0] + 18), "")
        << "the action after a heading";

    // Only the digits at the end count up; the leading "A" is carried along.
    mNumbers.Renumber(Heading(), false, "A1", OVTextPosition(0));
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"A1", "A2", "A3"}));
}

TEST_F(OVSceneNumberMgrRenumberTest, FromTheCaretRenumberingStartsAtTheSceneOfTheSelection)
{
    Build({"5", "6", "7"});
    // 31 + 20 is 51, inside the action below the second heading. Numbering goes back to that
    // scene's heading, so it gets 20 and the first scene keeps its 5.
    mText.Select(OVRangeSpec(mHeadings[1] + 20, mHeadings[1] + 20), false);
    mNumbers.Renumber(Heading(), false, "20", kSelectionStartPosition);
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"5", "20", "21"}));
}

TEST_F(OVSceneNumberMgrRenumberTest, KeepingNumbersGivesNewHeadingsNumbersBetweenTheirNeighbours)
{
    Build({"12", "", "12A", "", "12B", "", "13", ""});
    // With true, existing numbers stay and only the empty headings are filled. The heading between
    // 12B and 13 gets 12C; the last one has nothing after it and simply counts on to 14. The start
    // number goes unused because a number is already there.
    mNumbers.Renumber(Heading(), true, "1", OVTextPosition(0));
    EXPECT_EQ(Numbers(),
              (std::vector<std::string>{"12", "12aA", "12A", "12AA", "12B", "12C", "13", "14"}));
}

TEST_F(OVSceneNumberMgrRenumberTest, InsertedNumbersFollowTheirNeighboursShapes)
{
    // A letter is added or raised as long as the result is free: 12 before 13 gives 12A, and 12A
    // before 13 gives 12B. Where the raised letter is taken, as with 12A before 12B, another is
    // appended, giving 12AA. A lower-case "a" makes room ahead of an existing A, so 12aA comes
    // between 12 and 12A.
    const std::vector<std::pair<std::pair<std::string, std::string>, std::string>> cases{
        {{"12", "13"}, "12A"},   {{"12A", "13"}, "12B"},    {{"12A", "12B"}, "12AA"},
        {{"12", "12A"}, "12aA"}, {{"12AA", "12B"}, "12AB"}, {{"12B", "12BA"}, "12BaA"},
        {{"12", "14A"}, "12A"},  {{"12A", "14B"}, "12AA"},  {{"A1", "A2"}, "A2"},
        {{"12", "B"}, "13"},
    };
    for (const auto& [neighbours, expected] : cases) {
        Build({neighbours.first, "", neighbours.second});
        // The heading that carries the second neighbour is passed as the last numbered one, and
        // the empty heading before it asks for a number.
        const std::int32_t last = mHeadings[2];
        EXPECT_EQ(mNumbers.GetInsertedNumber(last, mHeadings[1], Heading()), expected)
            << neighbours.first << " " << neighbours.second;
    }
    // At or after the last numbered heading: the next number.
    Build({"12", "", "13"});
    EXPECT_EQ(mNumbers.GetInsertedNumber(mHeadings[1], mHeadings[1], Heading()), "13");
}

TEST_F(OVSceneNumberMgrRenumberTest, TheNextNumberFollowsThePreviousNumberedParagraph)
{
    // Trailing digits count up and the text before them stays. With no digits at the end a 1 is
    // appended, so 12A gives 12A1. 2147483647 still counts up past the 32-bit range, but twenty
    // nines are more than 64 bits hold, and they too get a 1 appended.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"12", "13"},
        {"A12", "A13"},
        {"12A1", "12A2"},
        {"12A", "12A1"},
        {"", "1"},
        {"-3", "-2"},
        {"2147483647", "2147483648"},
        {"99999999999999999999", "999999999999999999991"},
    };
    for (const auto& [previous, expected] : cases) {
        Build({previous, ""});
        EXPECT_EQ(mNumbers.GetNextNumber(mHeadings[1], Heading()), expected) << previous;
    }
    // No paragraph comes before offset 0, which gives an empty string; a heading with only
    // unnumbered ones before it gets "1".
    EXPECT_EQ(mNumbers.GetNextNumber(0, Heading()), "") << "at the text's start";
    // Another element's numbers do not count.
    Build({"", ""});
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "40", 0);
    // The 40 sits on an action, so headings still begin at 1, while actions count on to 41.
    EXPECT_EQ(mNumbers.GetNextNumber(mHeadings[1], Heading()), "1");
    EXPECT_EQ(mNumbers.GetNextNumber(mHeadings[1], Action()), "41");
}

TEST_F(OVSceneNumberMgrRenumberTest, ClearingTakesTheElementsNumbersAndTellsTheViews)
{
    Build({"1", "2"});
    EXPECT_FALSE(mNumbers.HasNumbers(OVSceneNumberMgr::kLabel));
    // One number on another element and one label on a heading: clearing the headings' scene
    // numbers must leave both.
    mNumbers.SetNumberString(OVSceneNumberMgr::kSceneNumber, "X", 0);
    mNumbers.SetNumberString(OVSceneNumberMgr::kLabel, "L", mHeadings[0]);
    EXPECT_TRUE(mNumbers.HasNumbers(OVSceneNumberMgr::kLabel));
    NotificationRecorder changes({kSceneNumbersChangedNotification}, nullptr);

    mNumbers.ClearSceneNumbers(&Heading());
    EXPECT_EQ(Numbers(), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, 0), "X");
    EXPECT_EQ(mNumbers.GetNumberString(OVSceneNumberMgr::kLabel, mHeadings[0]), "L");
    EXPECT_EQ(changes.Count(kSceneNumbersChangedNotification), 1u);
    // The action's "X" is still stored, so the kind as a whole is not yet empty.
    EXPECT_TRUE(mNumbers.HasNumbers(OVSceneNumberMgr::kSceneNumber));

    // A null element stands for all elements, and this takes the "X" as well.
    mNumbers.ClearSceneNumbers(nullptr);
    EXPECT_FALSE(mNumbers.HasNumbers(OVSceneNumberMgr::kSceneNumber));
}

} // namespace
