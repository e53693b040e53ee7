/*
 * Checks what a scene, made from a text and an offset, reads back from that text: its range,
 * heading, page labels and stored properties. Title, summary and colour live in the paragraph run
 * of the scene's heading, so several tests set them through the scene and then look at the text's
 * paragraph data manager. The fixture lays down a script of two scenes before each test, and a
 * test that needs other paragraphs replaces them first. Offsets count characters, with one return
 * after each paragraph.
 */
#include "OVScene.h"

#include "OVColor.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

namespace {

class OVSceneTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        AddStandardElements(mScript);
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "int. house - day"},
                                {OVElement::kActionType, "Mary waits."},
                                {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                                {OVElement::kActionType, "Rain."}});
    }

    OVScene Scene(int offset) { return OVScene(mScript.GetText(), offset); }

    // "int. house - day" is 16 characters and "Mary waits." is 11, each followed by a return, so
    // the second heading starts at 17 + 12 = 29. A change to either paragraph in SetUp moves this
    // offset and the ends 49 and 55 used below.
    static constexpr int kSecondHeading = 29;
    OVScript mScript;
};

TEST_F(OVSceneTest, TheEmptySceneAnswersFixedValues)
{
    // An offset far past the 55 characters must answer like a scene with no text at all. The range
    // (INT_MAX, 0) starts after it ends, so it can't be mistaken for an empty scene at a real
    // offset.
    for (const OVScene& scene : {OVScene(), OVScene(mScript.GetText(), 10000)}) {
        EXPECT_EQ(scene.GetRange(), OVGenericRange<int>(INT_MAX, 0));
        EXPECT_EQ(scene.GetHeadingText(), "");
        EXPECT_EQ(scene.GetSceneNumber(), "");
        EXPECT_EQ(scene.GetLength(), "0");
        EXPECT_EQ(scene.GetLengthInPages(), 0.0f);
        EXPECT_EQ(scene.GetTitle(), "");
        EXPECT_EQ(scene.GetSummary(), "");
        EXPECT_EQ(scene.GetColorIndex(), 0);
        EXPECT_EQ(scene.GetCastList().Size(), 0u);
    }
    // Setting a property of a scene past the end makes no run for it.
    OVSPParagraphDataMgr& runs = mScript.GetText()->GetTextData().mParagraphDataMgr;
    // Counted before the setter runs, so a run made for the missing heading would show as a
    // difference.
    const std::size_t count = runs.GetRunCount();
    OVScene beyond(mScript.GetText(), 10000);
    beyond.SetTitle("Lost");
    EXPECT_EQ(runs.GetRunCount(), count);
    EXPECT_EQ(beyond.GetParagraphRun(), nullptr);

    const OVScene empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.GetPage(), "");
    EXPECT_EQ(empty.GetText(), "");
    EXPECT_EQ(empty.GetParagraphRun(), nullptr);
}

TEST_F(OVSceneTest, ASceneRunsFromItsHeadingToTheNextOrTheEnd)
{
    const OVScene first = Scene(0);
    const OVScene last = Scene(kSecondHeading);
    EXPECT_EQ(first.GetRange(), OVGenericRange<int>(0, kSecondHeading));
    EXPECT_EQ(last.GetRange(), OVGenericRange<int>(kSecondHeading, 55));
    EXPECT_EQ(first.GetText(), "int. house - day\rMary waits.\r");
    // Headings read in capitals whatever was typed.
    EXPECT_EQ(first.GetHeadingText(), "INT. HOUSE - DAY");
    EXPECT_EQ(first.GetScript(), &mScript);
    EXPECT_EQ(first.GetPage(), "1");
    EXPECT_EQ(first.GetPageLabels(), std::set<std::string>{"1"});
    // The length is given in eighths of a page and rounds up: the scene measures less than 0.125
    // pages and still reads 1/8.
    EXPECT_EQ(first.GetLength(), "1/8");
    EXPECT_GT(first.GetLengthInPages(), 0.0f);
    EXPECT_LT(first.GetLengthInPages(), 0.125f);
}

TEST_F(OVSceneTest, ScenesAreEqualAtTheSameOffsetWithTheSameHeading)
{
    OVScene scene = Scene(0);
    EXPECT_TRUE(scene == Scene(0));
    EXPECT_FALSE(scene == Scene(kSecondHeading));
    EXPECT_TRUE(scene < Scene(kSecondHeading));
    // A scene of another script at the same offset with the same heading is
    // the same scene, so a scene clipboard can find it again.
    OVScript other;
    AddStandardElements(other);
    SetParagraphs(other, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"}});
    // The fixture's heading was typed in small letters and this one in capitals, so the comparison
    // can't be of the text as typed.
    EXPECT_TRUE(scene == OVScene(other.GetText(), 0));
    SetParagraphs(other, {{OVElement::kSceneHeadingType, "INT. BARN - DAY"}});
    EXPECT_FALSE(scene == OVScene(other.GetText(), 0));
}

TEST_F(OVSceneTest, ANewHeadingKeepsTheScenesSummary)
{
    OVScene scene = Scene(kSecondHeading);
    scene.SetSummary("It rains.");
    scene.SetTitle("Garden");
    // The new heading is one character longer than the old one. The same scene object is used
    // across the edit and must still find its run at 29, which a replacement of the paragraph
    // together with its run would have lost.
    scene.SetHeadingText("EXT. ORCHARD - NIGHT");
    EXPECT_EQ(Text(*mScript.GetText()),
              "int. house - day\rMary waits.\rEXT. ORCHARD - NIGHT\rRain.\r");
    EXPECT_EQ(scene.GetSummary(), "It rains.");
    EXPECT_EQ(scene.GetTitle(), "Garden");
}

TEST_F(OVSceneTest, PropertiesLiveInTheHeadingsRunMadeOnlyWhenSet)
{
    OVSPParagraphDataMgr& runs = mScript.GetText()->GetTextData().mParagraphDataMgr;
    OVScene scene = Scene(kSecondHeading);
    // Reading comes before setting here, because a getter that made a run would spoil the count of
    // 0 that follows.
    EXPECT_EQ(scene.GetTitle(), "");
    EXPECT_EQ(runs.GetRunCount(), 0u);
    scene.SetTitle("Garden");
    ASSERT_EQ(runs.GetRunCount(), 1u);
    // The run covers the heading paragraph with its return.
    EXPECT_EQ(runs.GetRun(0)->GetRange(), OVGenericRange<int>(kSecondHeading, 49));

    OVSPParagraphRun other;
    // A range unlike the heading's own, so that copying it along with the title and colour would
    // show. The heading's run has to stay on [29, 49).
    other.SetRange(OVGenericRange<int>(3, 4));
    other.SetTitle("Orchard");
    other.SetColorIndex(2);
    scene.ReplaceParagraphRun(other);
    EXPECT_EQ(runs.GetRun(0)->GetRange(), OVGenericRange<int>(kSecondHeading, 49));
    EXPECT_EQ(scene.GetTitle(), "Orchard");
    EXPECT_EQ(scene.GetColorIndex(), 2);
}

TEST_F(OVSceneTest, ColoursAreIndicesIntoTheScriptsColourList)
{
    OVScene scene = Scene(0);
    scene.SetColorIndex(5);
    EXPECT_EQ(scene.GetColorIndex(), 5);
    EXPECT_EQ(scene.GetColor().GetColor(), OVColor(0, 0, 65535));

    // A colour the list does not have leaves the index alone.
    scene.SetColor(OVColor(1, 2, 3));
    EXPECT_EQ(scene.GetColorIndex(), 5);
    scene.SetColor(OVColor(65535, 0, 0));
    EXPECT_EQ(scene.GetColorIndex(), 1);

    // An index stored beyond the list, or below it, reads as no colour.
    for (const int stored : {8, 100, -3}) {
        scene.SetColorIndex(stored);
        EXPECT_EQ(scene.GetColorIndex(), 0) << stored;
        EXPECT_EQ(scene.GetColor().GetColor(), OVColor(-1, -1, -1)) << stored;
    }
}

TEST_F(OVSceneTest, AScenesPageLabelsAreThoseOfEveryPageItTouches)
{
    std::vector<std::pair<int, std::string>> paragraphs{
        {OVElement::kSceneHeadingType, "INT. HALL - DAY"}};
    // Seventy short paragraphs spill over the first page but end on the second, where the kitchen
    // then starts.
    for (int i = 0; i < 70; ++i)
        paragraphs.emplace_back(OVElement::kActionType, "A line of action.");
    paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. KITCHEN - DAY");
    SetParagraphs(mScript, paragraphs);

    const OVScene hall = Scene(0);
    EXPECT_EQ(hall.GetPageLabels(), (std::set<std::string>{"1", "2"}));
    EXPECT_EQ(hall.GetPage(), "1");
    // Range ends are exclusive, so the end of the hall is the offset of the next heading and
    // nothing has to be counted by hand.
    const OVScene kitchen = Scene(hall.GetRange().mEnd);
    EXPECT_EQ(kitchen.GetPage(), "2");
    EXPECT_EQ(kitchen.GetPageLabels(), std::set<std::string>{"2"});
}

} // namespace
