#include "OVScript.h"

#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

class OVScriptScenesTest : public ScriptTest
{
protected:
    void SetUp() override { AddStandardElements(mScript); }

    // Text before the first heading, then two scenes.
    void TypeTwoScenes()
    {
        SetParagraphs(mScript, {{OVElement::kActionType, "Before."},
                                {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                {OVElement::kActionType, "Mary waits."},
                                {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                                {OVElement::kActionType, "Rain."}});
        mScript.RebuildScenes();
    }

    std::vector<int> Offsets(const OVScript::Scenes& scenes)
    {
        std::vector<int> offsets;
        for (const OVScene& scene : scenes)
            offsets.push_back(scene.GetOffset());
        return offsets;
    }

    static constexpr int kFirstHeading = 8;
    static constexpr int kSecondHeading = 37;
    static constexpr int kLength = 63;
    OVScript mScript;
};

TEST_F(OVScriptScenesTest, TheSceneListHoldsEveryHeadingAndNothingBeforeTheFirst)
{
    TypeTwoScenes();
    ASSERT_EQ(mScript.GetSceneCount(), 2);
    EXPECT_EQ(Offsets({mScript.GetScenesBegin(), mScript.GetScenesEnd()}),
              (std::vector<int>{kFirstHeading, kSecondHeading}));
    EXPECT_EQ(mScript.GetSceneStart(1), kSecondHeading);
    EXPECT_EQ(mScript.IndexOfScene(mScript.GetScene(1)), 1);
    EXPECT_EQ(mScript.IndexOfScene(OVScene()), 2);

    struct Case
    {
        int mOffset;
        int mIndex;
    };
    const std::vector<Case> cases{
        {0, 2},                  // before the first heading: no scene
        {kFirstHeading - 1, 2},  // the return of the text before it
        {kFirstHeading, 0},      // the heading's first character
        {kSecondHeading - 1, 0}, // the first scene's last return
        {kSecondHeading, 1},
        {kLength - 1, 1},
        {kLength, 1}, // the end of the text is in the last scene
        {kLength + 5, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mScript.GetSceneIndexAt(c.mOffset), c.mIndex) << c.mOffset;

    mScript.GetText()->SetSelection(OVRangeSpec(40, 40), false);
    EXPECT_EQ(mScript.GetCurrentSceneIndex(), 1);
}

TEST_F(OVScriptScenesTest, IndicesOutsideTheListAnswerTheEmptyScene)
{
    TypeTwoScenes();
    for (const int index : {-1, 2, INT_MAX}) {
        const OVScene scene = mScript.GetScene(index);
        EXPECT_FALSE(scene.IsValid()) << index;
        EXPECT_EQ(scene.GetRange(), OVGenericRange<int>(INT_MAX, 0)) << index;
    }
    EXPECT_EQ(mScript.GetSceneStart(2), -1);
    EXPECT_EQ(mScript.GetSceneStart(-1), -1);
}

TEST_F(OVScriptScenesTest, CollectingARangeTakesTheScenesItOverlaps)
{
    TypeTwoScenes();
    struct Case
    {
        int mStart;
        int mEnd;
        std::vector<int> mOffsets;
    };
    const std::vector<Case> cases{
        {0, 3, {}},                                         // before the first heading
        {0, kLength, {kFirstHeading, kSecondHeading}},      // everything
        {20, 20, {kFirstHeading}},                          // inside the first scene
        {20, 40, {kFirstHeading, kSecondHeading}},          // across the break
        {kSecondHeading, kSecondHeading, {kSecondHeading}}, // on a heading
        {kLength + 10, kLength + 20, {kSecondHeading}},     // past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(Offsets(mScript.CollectScenes(OVRangeSpec(c.mStart, c.mEnd))), c.mOffsets)
            << c.mStart << ".." << c.mEnd;
}

TEST_F(OVScriptScenesTest, AnEmptyHeadingAfterTheLastReturnIsASceneOfItsOwn)
{
    TypeTwoScenes();
    mScript.SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(kLength, kLength), true);
    mScript.RebuildScenes();
    ASSERT_EQ(mScript.GetSceneCount(), 3);
    EXPECT_EQ(mScript.GetScene(2).GetOffset(), kLength);
    EXPECT_EQ(mScript.GetSceneIndexAt(kLength), 2);
    EXPECT_EQ(mScript.GetScene(1).GetRange(), OVGenericRange<int>(kSecondHeading, kLength));
}

TEST_F(OVScriptScenesTest, TheLengthBeforeTheFirstSceneIsZeroWhenItStartsTheText)
{
    EXPECT_EQ(mScript.GetPreSceneLength(), "0"); // no scene at all
    TypeTwoScenes();
    EXPECT_EQ(mScript.GetPreSceneLength(), "1/8");
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                            {OVElement::kActionType, "Mary waits."}});
    mScript.RebuildScenes();
    ASSERT_EQ(mScript.GetSceneCount(), 1);
    EXPECT_EQ(mScript.GetPreSceneLength(), "0");
}

TEST_F(OVScriptScenesTest, AnEmptyTextWithAHeadingStyleIsOneScene)
{
    mScript.SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0), true);
    mScript.RebuildScenes();
    ASSERT_EQ(mScript.GetSceneCount(), 1);
    EXPECT_EQ(mScript.GetSceneIndexAt(0), 0);
}

} // namespace
