#include "OVScript.h"

#include "OVBaseToken.h"
#include "OVDeletionMgr.h"
#include "OVElement.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVSPTextCommandDelegate.h"
#include "OVSPTextDelegateToken.h"
#include "OVScene.h"
#include "ScriptTestSupport.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Each scene as its offset and heading text.
using SceneList = std::vector<std::pair<int, std::string>>;

Bytes Written(OVBaseToken& token)
{
    OVMemObject memory(0, 64);
    OVOStream stream(memory);
    token.Write(stream);
    return BytesOf(memory);
}

// Accepts every edit, keeping the written form of each deletion offered.
class DeletionRecorder : public OVSPTextCommandDelegate
{
public:
    std::vector<Bytes> mDeletions;

protected:
    bool HandleToken() override
    {
        auto* token = const_cast<OVBaseToken*>(GetCurrentToken());
        if (token->GetName() == "DeleteText")
            mDeletions.push_back(Written(*token));
        return true;
    }
};

class OVScriptSceneEditingTest : public ScriptTest
{
protected:
    void SetUp() override { AddStandardElements(mScript); }

    // Four scenes of eleven characters each: "INT. A\rAa.\r" at 0, then B at
    // 11, C at 22 and D at 33.
    void SetFourScenes()
    {
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. A"},
                                {OVElement::kActionType, "Aa."},
                                {OVElement::kSceneHeadingType, "INT. B"},
                                {OVElement::kActionType, "Bb."},
                                {OVElement::kSceneHeadingType, "INT. C"},
                                {OVElement::kActionType, "Cc."},
                                {OVElement::kSceneHeadingType, "INT. D"},
                                {OVElement::kActionType, "Dd."}});
        mScript.RebuildScenes();
    }

    // The paragraphs, without the return SetParagraphs closes the last one
    // with: the text ends in its last paragraph, as a typed one does.
    void SetOpenParagraphs(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        SetParagraphs(mScript, paragraphs);
        const std::int32_t length = mText.GetTextLength();
        mText.DeleteText(OVRangeSpec(length - 1, length));
        mScript.RebuildScenes();
    }

    SceneList Scenes() const
    {
        SceneList scenes;
        for (auto it = mScript.GetScenesBegin(); it != mScript.GetScenesEnd(); ++it)
            scenes.emplace_back(it->GetOffset(), it->GetHeadingText());
        return scenes;
    }

    std::vector<std::pair<int, int>> Deletions()
    {
        std::vector<std::pair<int, int>> runs;
        for (const OVDeletionRun& run : mScript.GetDeletionMgr().GetDeletionRuns())
            runs.emplace_back(run.GetOffset(), run.GetRevisionID());
        return runs;
    }

    OVScript mScript;
    OVSPText& mText = *mScript.GetText();
};

TEST_F(OVScriptSceneEditingTest, InsertingPutsAnEmptyHeadingBeforeTheSceneOrAppendsPastTheEnd)
{
    struct Case
    {
        int mIndex;
        const char* mText;
        SceneList mScenes;
    };
    // "INT. A\rOne.\rINT. B\rTwo." : A at 0, B at 12, the text 23 long.
    const std::vector<Case> cases{
        {0, "\rINT. A\rOne.\rINT. B\rTwo.", {{0, ""}, {1, "INT. A"}, {13, "INT. B"}}},
        {1, "INT. A\rOne.\r\rINT. B\rTwo.", {{0, "INT. A"}, {12, ""}, {13, "INT. B"}}},
        // At the count: a new heading after the last scene's text.
        {2, "INT. A\rOne.\rINT. B\rTwo.\r", {{0, "INT. A"}, {12, "INT. B"}, {24, ""}}},
        {7, "INT. A\rOne.\rINT. B\rTwo.\r", {{0, "INT. A"}, {12, "INT. B"}, {24, ""}}},
        // No place in the list: nothing changes.
        {-1, "INT. A\rOne.\rINT. B\rTwo.", {{0, "INT. A"}, {12, "INT. B"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mIndex);
        SetOpenParagraphs({{OVElement::kSceneHeadingType, "INT. A"},
                           {OVElement::kActionType, "One."},
                           {OVElement::kSceneHeadingType, "INT. B"},
                           {OVElement::kActionType, "Two."}});
        mScript.InsertScene(c.mIndex);
        EXPECT_EQ(Text(mText), c.mText);
        EXPECT_EQ(Scenes(), c.mScenes);
        for (const auto& scene : c.mScenes)
            EXPECT_EQ(mScript.GetElementTypeAt(scene.first), OVElement::kSceneHeadingType)
                << scene.first;
    }
}

TEST_F(OVScriptSceneEditingTest, TheNewHeadingGetsNoneOfTheSceneItGoesBefore)
{
    SetFourScenes();
    OVScene b = mScript.GetScene(1);
    b.SetTitle("Arrival");
    b.SetSummary("Bob comes home.");
    b.SetColorIndex(3);

    mScript.InsertScene(1);
    ASSERT_EQ(mScript.GetSceneCount(), 5);
    EXPECT_EQ(mScript.GetScene(1).GetOffset(), 11);
    EXPECT_EQ(mScript.GetScene(1).GetTitle(), "");
    EXPECT_EQ(mScript.GetScene(1).GetSummary(), "");
    const OVScene moved = mScript.GetScene(2);
    EXPECT_EQ(moved.GetHeadingText(), "INT. B");
    EXPECT_EQ(moved.GetTitle(), "Arrival");
    EXPECT_EQ(moved.GetSummary(), "Bob comes home.");
    EXPECT_EQ(moved.GetColorIndex(), 3);
}

TEST_F(OVScriptSceneEditingTest, AnEmptyHeadingAtTheEndKeepsItsRunWhenASceneGoesInBeforeIt)
{
    // The last scene is an empty heading after the text's last return: its
    // range holds no character.
    SetParagraphs(mScript,
                  {{OVElement::kSceneHeadingType, "INT. A"}, {OVElement::kActionType, "One."}});
    mScript.SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(12, 12), true);
    mScript.RebuildScenes();
    ASSERT_EQ(Scenes(), (SceneList{{0, "INT. A"}, {12, ""}}));
    mScript.GetScene(1).SetTitle("Finale");

    mScript.InsertScene(1);
    EXPECT_EQ(Text(mText), "INT. A\rOne.\r\r");
    EXPECT_EQ(Scenes(), (SceneList{{0, "INT. A"}, {12, ""}, {13, ""}}));
    EXPECT_EQ(mScript.GetScene(1).GetTitle(), "");
    EXPECT_EQ(mScript.GetScene(2).GetTitle(), "Finale");
}

TEST_F(OVScriptSceneEditingTest, AppendingPutsAnEmptyHeadingAfterTheLastSceneOrAfterAllTheText)
{
    struct Case
    {
        const char* mName;
        std::vector<std::pair<int, std::string>> mParagraphs;
        const char* mText;
        SceneList mScenes;
    };
    const std::vector<Case> cases{
        {"with scenes",
         {{OVElement::kActionType, "FADE IN:"},
          {OVElement::kSceneHeadingType, "INT. A"},
          {OVElement::kActionType, "One."}},
         "FADE IN:\rINT. A\rOne.\r",
         {{9, "INT. A"}, {21, ""}}},
        {"without scenes", {{OVElement::kActionType, "FADE IN:"}}, "FADE IN:\r", {{9, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SetOpenParagraphs(c.mParagraphs);
        mScript.AppendScene();
        EXPECT_EQ(Text(mText), c.mText);
        EXPECT_EQ(Scenes(), c.mScenes);
        EXPECT_EQ(mScript.GetElementTypeAt(c.mScenes.back().first), OVElement::kSceneHeadingType);
        // The paragraphs before keep their elements.
        EXPECT_EQ(mScript.GetElementTypeAt(0), OVElement::kActionType);
    }
}

TEST_F(OVScriptSceneEditingTest,
       DeletingScenesGoesFromTheHighestIndexAndTheLastTakesTheReturnBefore)
{
    struct Case
    {
        std::vector<int> mIndices;
        const char* mText;
        SceneList mScenes;
    };
    const std::vector<Case> cases{
        // Deleted first, B would move C to index 2 and C would go too.
        {{1, 2}, "INT. A\rAa.\rINT. D\rDd.\r", {{0, "INT. A"}, {11, "INT. D"}}},
        {{2, 1}, "INT. A\rAa.\rINT. D\rDd.\r", {{0, "INT. A"}, {11, "INT. D"}}},
        {{0, 2}, "INT. B\rBb.\rINT. D\rDd.\r", {{0, "INT. B"}, {11, "INT. D"}}},
        // The last scene takes the return that ended the scene before.
        {{3},
         "INT. A\rAa.\rINT. B\rBb.\rINT. C\rCc.",
         {{0, "INT. A"}, {11, "INT. B"}, {22, "INT. C"}}},
        {{1, 3}, "INT. A\rAa.\rINT. C\rCc.", {{0, "INT. A"}, {11, "INT. C"}}},
        // The first scene starts at 0: there is no return before it.
        {{3, 0, 2, 1}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.mIndices));
        SetFourScenes();
        OVScript::Scenes scenes;
        for (int index : c.mIndices)
            scenes.push_back(mScript.GetScene(index));
        mScript.DeleteScenes(scenes);
        EXPECT_EQ(Text(mText), c.mText);
        EXPECT_EQ(Scenes(), c.mScenes);
    }
}

TEST_F(OVScriptSceneEditingTest, TheOnlySceneGoesWithTheReturnOfTheTextBeforeIt)
{
    struct Case
    {
        const char* mName;
        std::vector<std::pair<int, std::string>> mParagraphs;
        const char* mText;
        OVGenericRange<int> mDeleted;
    };
    const std::vector<Case> cases{
        // Nothing stands before the scene: the deletion starts at 0, not one
        // before the text.
        {"at offset 0",
         {{OVElement::kSceneHeadingType, "INT. A"}, {OVElement::kActionType, "Aa."}},
         "",
         {0, 11}},
        {"after an opening",
         {{OVElement::kActionType, "FADE IN:"},
          {OVElement::kSceneHeadingType, "INT. A"},
          {OVElement::kActionType, "Aa."}},
         "FADE IN:",
         {8, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SetParagraphs(mScript, c.mParagraphs);
        mScript.RebuildScenes();
        ASSERT_EQ(mScript.GetSceneCount(), 1);
        // Peers are told of the deletion with the range the text deletes.
        DeletionRecorder peers;
        mText.SetCommandDelegate(&peers);
        mScript.DeleteScenes({mScript.GetScene(0)});
        mText.SetCommandDelegate(nullptr);
        EXPECT_EQ(Text(mText), c.mText);
        EXPECT_EQ(mScript.GetSceneCount(), 0);
        OVDeleteTextToken expected(nullptr, "DeleteText", true, c.mDeleted);
        EXPECT_EQ(peers.mDeletions, std::vector<Bytes>{Written(expected)});
    }
}

TEST_F(OVScriptSceneEditingTest, DeletingTheLastSceneKeepsThePreviousHeadingsProperties)
{
    struct Case
    {
        const char* mName;
        const char* mPreviousHeading;
        const char* mText;
    };
    // The previous scene is its heading alone, so the return that goes is
    // the heading's own.
    const std::vector<Case> cases{
        {"a heading with text", "INT. B", "INT. A\rAa.\rINT. B"},
        {"an empty heading", "", "INT. A\rAa.\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // A script of its own: the empty paragraph after a text's last
        // return keeps the element of the text it last followed.
        OVScript script;
        AddStandardElements(script);
        OVSPText& text = *script.GetText();
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. A"},
                               {OVElement::kActionType, "Aa."},
                               {OVElement::kSceneHeadingType, c.mPreviousHeading},
                               {OVElement::kSceneHeadingType, "INT. C"},
                               {OVElement::kActionType, "Cc."}});
        script.RebuildScenes();
        ASSERT_EQ(script.GetSceneCount(), 3);
        OVScene previous = script.GetScene(1);
        previous.SetTitle("Arrival");
        previous.SetSummary("Bob comes home.");
        previous.SetColorIndex(3);

        script.DeleteScenes({script.GetScene(2)});
        EXPECT_EQ(Text(text), c.mText);
        ASSERT_EQ(script.GetSceneCount(), 2);
        const OVScene kept = script.GetScene(1);
        EXPECT_EQ(kept.GetOffset(), 11);
        EXPECT_EQ(kept.GetTitle(), "Arrival");
        EXPECT_EQ(kept.GetSummary(), "Bob comes home.");
        EXPECT_EQ(kept.GetColorIndex(), 3);
        // The run covers the heading as it now stands.
        ASSERT_NE(kept.GetParagraphRun(), nullptr);
        EXPECT_EQ(kept.GetParagraphRun()->GetRange(), text.GetParagraphRange(11));
    }
}

TEST_F(OVScriptSceneEditingTest, TheDeletionPlacesOfADeletedSceneGoWithIt)
{
    struct Case
    {
        int mIndex;
        std::vector<std::pair<int, int>> mLeft;
    };
    // Places in A (3), in B (11, 14, 15), at the start of C (22), on the
    // return before D (32) and in D (40).
    const std::vector<Case> cases{
        // The places after B move back with the text.
        {1, {{3, 1}, {11, 2}, {21, 3}, {29, 1}}},
        // The last scene's range starts at its heading: the place on the
        // return before it stays, where the text now ends.
        {3, {{3, 1}, {11, 3}, {14, 1}, {15, 2}, {22, 2}, {32, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mIndex);
        SetFourScenes();
        mScript.GetDeletionMgr().SetDeletionRuns(
            {{3, 1}, {11, 3}, {14, 1}, {15, 2}, {22, 2}, {32, 3}, {40, 1}});
        mScript.DeleteScenes({mScript.GetScene(c.mIndex)});
        EXPECT_EQ(Deletions(), c.mLeft);
    }
}

} // namespace
