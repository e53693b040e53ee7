/*
 * Checks copying scenes out of one script and into another, their byte form, and the test that
 * decides where a drag may land. A scrap is built from a script and some of its scenes, and keeps
 * their indexes and a token of the script. It can be written and read back, then inserts its
 * scenes at a scene index or answers whether a drop there is allowed, for which it uses the
 * indexes and the token. The scene list has to be rebuilt after the text changes, which SetOpen
 * and Headings take care of.
 */
#include "OVSceneCopyScrap.h"

#include "OVElement.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "ScriptTestSupport.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Paragraphs = std::vector<std::pair<int, std::string>>;

class OVSceneCopyScrapTest : public ScriptTest
{
protected:
    OVSceneCopyScrapTest()
    {
        AddStandardElements(mSource);
        AddStandardElements(mTarget);
    }

    // The paragraphs, the text ending in the last one as a typed text does.
    static void SetOpen(OVScript& script, const Paragraphs& paragraphs)
    {
        SetParagraphs(script, paragraphs);
        OVSPText& text = *script.GetText();
        const std::int32_t length = text.GetTextLength();
        // SetParagraphs closes the last paragraph with a return too, and this takes it away. The
        // scenes are rebuilt afterwards so that they match the shortened text. Pass at least one
        // paragraph: with an empty text, length - 1 would be -1.
        text.DeleteText(OVRangeSpec(length - 1, length));
        script.RebuildScenes();
    }

    static std::vector<OVScene> ScenesOf(OVScript& script, const std::vector<int>& indexes)
    {
        std::vector<OVScene> scenes;
        // The given order is kept, which lets a test hand over scenes out of order.
        for (int index : indexes)
            scenes.push_back(script.GetScene(index));
        return scenes;
    }

    // Each scene's heading and title.
    static std::vector<std::pair<std::string, std::string>> Headings(OVScript& script)
    {
        // An insertion may just have changed the text, so the list is refreshed before it is read.
        script.RebuildScenes();
        std::vector<std::pair<std::string, std::string>> rows;
        for (auto it = script.GetScenesBegin(); it != script.GetScenesEnd(); ++it)
            rows.emplace_back(it->GetHeadingText(), it->GetTitle());
        return rows;
    }

    static Bytes Written(OVSceneCopyScrap& scrap)
    {
        OVMemObject memory(0, 256);
        OVOStream stream(memory);
        // WriteObject puts a four-byte length in front of the scrap; ReadInto expects its bytes to
        // begin with that same frame.
        stream.WriteObject(scrap);
        return BytesOf(memory);
    }

    static void ReadInto(OVSceneCopyScrap& scrap, const Bytes& bytes)
    {
        OVMemObject memory(0, 256);
        Load(memory, bytes);
        OVIStream stream(memory);
        stream.ReadObject(scrap);
    }

    // Scenes are copied out of the first script and inserted into the second. As separate objects
    // they have different tokens.
    OVScript mSource;
    OVScript mTarget;
};

TEST_F(OVSceneCopyScrapTest, WrittenAndReadBackTheScenesKeepTheirIndexesTextsPropertiesAndToken)
{
    SetOpen(mSource, {{OVElement::kSceneHeadingType, "INT. A"},
                      {OVElement::kActionType, "Aa."},
                      {OVElement::kSceneHeadingType, "INT. B"},
                      {OVElement::kActionType, "Bb."},
                      {OVElement::kSceneHeadingType, ""}});
    mSource.GetScene(2).SetTitle("Last");
    // The scenes are given as 2, 0, but the bytes hold index 0 first.
    OVSceneCopyScrap scrap(&mSource, ScenesOf(mSource, {2, 0}));
    const Bytes bytes = Written(scrap);

    // The frame, the count, the first index and its framed scrap; the token
    // closes the frame.
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_EQ(BigEndian32(bytes, 0), static_cast<std::int32_t>(bytes.size()) - 4);
    EXPECT_EQ(BigEndian32(bytes, 4), 2);
    EXPECT_EQ(BigEndian32(bytes, 8), 0);
    // The first scene's index is at 8, the length of its data at 12 and the data itself at 16, so
    // the second index follows at 16 plus that length.
    const std::size_t second = 16 + static_cast<std::size_t>(BigEndian32(bytes, 12));
    EXPECT_EQ(BigEndian32(bytes, second), 2);
    EXPECT_EQ(BigEndian32(bytes, bytes.size() - 4), OVSceneCopyScrap::TokenOf(&mSource));

    OVSceneCopyScrap read;
    ReadInto(read, bytes);
    EXPECT_EQ(read.GetSceneIndexes(), (std::set<std::int32_t>{0, 2}));
    // The empty last heading travels as the return before it.
    EXPECT_EQ(read.GetText(), "INT. A\rAa.\r\r");
    // 7 characters for the heading, 4 for the action and 1 for the lone return.
    EXPECT_EQ(read.GetTextLength(), 12);
    EXPECT_TRUE(read.IsFromScript(&mSource));
    EXPECT_FALSE(read.IsFromScript(&mTarget));
    EXPECT_FALSE(OVSceneCopyScrap().IsFromScript(&mSource));

    SetOpen(mTarget, {{OVElement::kSceneHeadingType, "INT. X"}, {OVElement::kActionType, "Xx."}});
    // The empty heading comes back as an empty heading; only the return
    // before it travelled, so its properties stay behind.
    read.InsertInto(&mTarget, 0);
    EXPECT_EQ(Headings(mTarget), (std::vector<std::pair<std::string, std::string>>{
                                     {"INT. A", ""}, {"", ""}, {"INT. X", ""}}));
}

TEST_F(OVSceneCopyScrapTest, DamagedSceneDataIsRefused)
{
    // The frame lengths, 8, 12 and 16, agree with the bytes that follow them, so it is a value
    // inside the frame that must be refused: a count of -1, a count far beyond the data, or a
    // scene text whose length is FFFFFFFF.
    const std::vector<std::pair<const char*, Bytes>> cases{
        {"negative count", Hex("00000008 FFFFFFFF 00000000")},
        {"count past the bytes left", Hex("0000000C 7FFFFFFF 00000001 00000000")},
        {"absent scene text", Hex("00000010 00000001 00000003 FFFFFFFF 00000000")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        OVSceneCopyScrap scrap;
        EXPECT_THROW(ReadInto(scrap, bytes), OVException);
    }
}

TEST_F(OVSceneCopyScrapTest, ScenesGoBeforeTheTargetSceneOrAfterTheLast)
{
    struct Case
    {
        const char* mName;
        Paragraphs mTarget;
        // The scene to insert before; an index at or past the scene count means after the last
        // scene.
        int mIndex;
        std::string mText;
        std::vector<std::pair<std::string, std::string>> mHeadings;
    };
    const Paragraphs twoScenes{{OVElement::kSceneHeadingType, "INT. X"},
                               {OVElement::kActionType, "Xx."},
                               {OVElement::kSceneHeadingType, "INT. Y"},
                               {OVElement::kActionType, "Yy."}};
    Paragraphs endingEmpty = twoScenes;
    endingEmpty.emplace_back(OVElement::kActionType, "");
    // When the scene goes last, a return separates it from the old text and its own closing return
    // is dropped, so the text still ends without one. An empty last paragraph in the target is
    // used up instead of staying as a blank line between the scenes. In the empty script the
    // scene's closing return remains.
    const std::vector<Case> cases{
        {"before the second",
         twoScenes,
         1,
         "INT. X\rXx.\rINT. A\rAa.\rINT. Y\rYy.",
         {{"INT. X", ""}, {"INT. A", "Scene A"}, {"INT. Y", ""}}},
        {"after the last",
         twoScenes,
         2,
         "INT. X\rXx.\rINT. Y\rYy.\rINT. A\rAa.",
         {{"INT. X", ""}, {"INT. Y", ""}, {"INT. A", "Scene A"}}},
        {"far past the last",
         twoScenes,
         9,
         "INT. X\rXx.\rINT. Y\rYy.\rINT. A\rAa.",
         {{"INT. X", ""}, {"INT. Y", ""}, {"INT. A", "Scene A"}}},
        {"after a last scene ending in an empty paragraph",
         endingEmpty,
         2,
         "INT. X\rXx.\rINT. Y\rYy.\rINT. A\rAa.",
         {{"INT. X", ""}, {"INT. Y", ""}, {"INT. A", "Scene A"}}},
        {"into an empty script",
         {{OVElement::kActionType, ""}},
         0,
         "INT. A\rAa.\r",
         {{"INT. A", "Scene A"}}},
    };
    // "INT. B" stands behind the copied scene so that scene 0 ends with a return, as a scene from
    // the middle of a script does.
    SetOpen(mSource, {{OVElement::kSceneHeadingType, "INT. A"},
                      {OVElement::kActionType, "Aa."},
                      {OVElement::kSceneHeadingType, "INT. B"}});
    mSource.GetScene(0).SetTitle("Scene A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Sets the target's text anew, so insertions from earlier cases do not add up.
        SetOpen(mTarget, c.mTarget);
        OVSceneCopyScrap scrap(&mSource, ScenesOf(mSource, {0}));

        scrap.InsertInto(&mTarget, c.mIndex);

        EXPECT_EQ(Text(*mTarget.GetText()), c.mText);
        EXPECT_EQ(Headings(mTarget), c.mHeadings);
    }
}

TEST_F(OVSceneCopyScrapTest, AnEmptyTargetSceneKeepsItsPropertiesBehindTheInsertedScenes)
{
    SetOpen(mSource, {{OVElement::kSceneHeadingType, "INT. A"},
                      {OVElement::kActionType, "Aa."},
                      {OVElement::kSceneHeadingType, "INT. B"}});
    SetOpen(mTarget, {{OVElement::kSceneHeadingType, "INT. X"},
                      {OVElement::kActionType, "Xx."},
                      {OVElement::kSceneHeadingType, ""}});
    // The empty heading sits at 11, which is also the end of the text. Its title shows whether
    // inserting there moves the old scene back whole or leaves its properties on the new scene.
    mTarget.GetScene(1).SetTitle("Empty");
    OVSceneCopyScrap scrap(&mSource, ScenesOf(mSource, {0}));

    scrap.InsertInto(&mTarget, 1);

    EXPECT_EQ(Text(*mTarget.GetText()), "INT. X\rXx.\rINT. A\rAa.\r");
    EXPECT_EQ(Headings(mTarget), (std::vector<std::pair<std::string, std::string>>{
                                     {"INT. X", ""}, {"INT. A", ""}, {"", "Empty"}}));
}

// Scenes 2 and 3 (indexes 1 and 2) of a four-scene script.
TEST_F(OVSceneCopyScrapTest, TheDropTestRefusesDropsOnTheDraggedScenesAndPastTheEnd)
{
    SetOpen(mSource, {{OVElement::kSceneHeadingType, "INT. A"},
                      {OVElement::kSceneHeadingType, "INT. B"},
                      {OVElement::kSceneHeadingType, "INT. C"},
                      {OVElement::kSceneHeadingType, "INT. D"}});
    ASSERT_EQ(mSource.GetSceneCount(), 4);
    const OVSceneCopyScrap scrap(&mSource, ScenesOf(mSource, {1, 2}));
    struct Case
    {
        const OVScript* script;
        int count;
        int index;
        bool fromThisProcess;
        bool accepted;
    };
    // Indexes 1 and 2 are being dragged. Dropping at 1 or 3 would leave them where they are, and 2
    // lies between them, so all three are refused. Valid places run from 0 up to the count itself:
    // 4 is accepted, 5 and -1 are not. In the other script the dragged indexes play no part, so 2
    // of 2 is accepted.
    const Case cases[] = {
        {&mSource, 4, 0, true, true},
        {&mSource, 4, 1, true, false},
        {&mSource, 4, 2, true, false},
        {&mSource, 4, 3, true, false},
        {&mSource, 4, 4, true, true},
        {&mSource, 4, 5, true, false},
        {&mSource, 4, -1, true, false},
        {&mTarget, 0, 0, true, true},
        {&mTarget, 2, 2, true, true},
        {&mTarget, 2, 3, true, false},
        // The token of this script, but bytes from another program: a copy.
        {&mSource, 4, 2, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scrap.CanDropAt(c.script, c.count, c.index, c.fromThisProcess), c.accepted)
            << c.count << " " << c.index;
    // A scrap without scenes is refused even at a place that would otherwise be valid.
    EXPECT_FALSE(OVSceneCopyScrap().CanDropAt(&mTarget, 2, 0, true));
    // Scripts made one after another never share a token.
    EXPECT_NE(OVSceneCopyScrap::TokenOf(&mSource), OVSceneCopyScrap::TokenOf(&mTarget));
}

TEST_F(OVSceneCopyScrapTest, ADraggedIndexTheScriptDoesNotHoldIsRefused)
{
    SetOpen(mSource,
            {{OVElement::kSceneHeadingType, "INT. A"}, {OVElement::kSceneHeadingType, "INT. B"}});
    OVSceneCopyScrap scrap(&mSource, ScenesOf(mSource, {0}));
    Bytes bytes = Written(scrap);
    // The one index, 0, becomes 9.
    bytes[11] = 9;
    OVSceneCopyScrap read;
    ReadInto(read, bytes);
    ASSERT_EQ(read.GetSceneIndexes(), (std::set<std::int32_t>{9}));
    // With two scenes, 0 to 2 are all the places a drop could go, and the index out of range rules
    // out every one of them.
    for (int index = 0; index <= 2; ++index)
        EXPECT_FALSE(read.CanDropAt(&mSource, 2, index, true)) << index;
    // The index refers to the source script, so it does not stand in the way of a drop into
    // another one.
    EXPECT_TRUE(read.CanDropAt(&mTarget, 0, 0, true));
}

} // namespace
