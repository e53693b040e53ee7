/*
 * Checks how a script's scene list answers questions by index, offset and range, first on a small
 * text with known offsets and then on a longer one under a chain of edits. The small cases pin
 * down the edges: text before the first heading, the end of the text, indices outside the list and
 * headings without characters. The long test keeps no table of answers; it works out the expected
 * scene from ranges collected afresh and compares that with the lookup at each offset. It does so
 * both before and after the list is updated, because a lookup has to be right in either state.
 */
#include "OVScript.h"

#include "BenchScriptElements.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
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
        // The tests read the list right after this call, so it has to match the new paragraphs.
        mScript.RebuildScenes();
    }

    std::vector<int> Offsets(const OVScript::Scenes& scenes)
    {
        std::vector<int> offsets;
        for (const OVScene& scene : scenes)
            offsets.push_back(scene.GetOffset());
        return offsets;
    }

    // These follow from the paragraphs above, each with its return: "Before." takes 8, the first
    // heading 17 and "Mary waits." 12, which puts the second heading at 37; its 20 and the 6 of
    // "Rain." make 63. A change to that text has to be carried over here.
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
    // A scene that is not in the list answers the scene count, here 2, and not -1.
    EXPECT_EQ(mScript.IndexOfScene(OVScene()), 2);

    struct Case
    {
        int mOffset;
        int mIndex;
    };
    // An index of 2, the count, stands for no scene. Ranges are half-open, so 36 is still in scene
    // 0 and 37 is in scene 1; the text length itself is the exception and counts as part of the
    // last scene.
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

    // Offset 40 is three characters into the second heading, so the scene of the caret is 1.
    mScript.GetText()->SetSelection(OVRangeSpec(40, 40), false);
    EXPECT_EQ(mScript.GetCurrentSceneIndex(), 1);
}

TEST_F(OVScriptScenesTest, IndicesOutsideTheListAnswerTheEmptyScene)
{
    TypeTwoScenes();
    // One below the list, the first index past it, and the largest int.
    for (const int index : {-1, 2, INT_MAX}) {
        const OVScene scene = mScript.GetScene(index);
        EXPECT_FALSE(scene.IsValid()) << index;
        // The start lies above the end, so no offset can fall inside this range.
        EXPECT_EQ(scene.GetRange(), OVGenericRange<int>(INT_MAX, 0)) << index;
    }
    // Here the answer is -1, since 0 is a valid start; the offset lookup reports a miss with the
    // count instead.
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
    // An empty range still takes the scene it stands in, and at 37 only the scene that starts
    // there, not the one that ends there. A range past the end takes the last scene, although
    // GetSceneIndexAt finds none at such an offset.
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
    // Offset 63 is behind the last return, so the new heading has no characters. The end of the
    // text now belongs to it, and the scene before it still ends at 63.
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
    // This replaces the earlier paragraphs, so the heading now stands at 0 with nothing before it.
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                            {OVElement::kActionType, "Mary waits."}});
    mScript.RebuildScenes();
    ASSERT_EQ(mScript.GetSceneCount(), 1);
    EXPECT_EQ(mScript.GetPreSceneLength(), "0");
}

TEST_F(OVScriptScenesTest, AnEmptyTextWithAHeadingStyleIsOneScene)
{
    // Both the text length and the only scene's start are 0, so the lookup at 0 has to find a
    // scene that holds no character.
    mScript.SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0), true);
    mScript.RebuildScenes();
    ASSERT_EQ(mScript.GetSceneCount(), 1);
    EXPECT_EQ(mScript.GetSceneIndexAt(0), 0);
}

// The scene at an offset is the one a walk over the ranges of a list made
// from the whole text finds, right after each edit (the caret's scene is
// asked for before the list is brought up to date) and after the update;
// no lookup reads a scene's range from the text to answer.
TEST_F(OVScriptScenesTest, TheSceneAtAnOffsetIsTheOneAWalkOverTheTextFindsThroughEdits)
{
    FillScript(mScript, 6);
    OVSPText& text = *mScript.GetText();
    // The steps below name scenes up to index 6, so a shorter script would leave them without a
    // target.
    ASSERT_GE(mScript.GetSceneCount(), 8);
    // These helpers work out an offset when they are called and do not store it, because each step
    // moves the text for the ones after it.
    const auto heading = [&](int scene) { return mScript.GetScene(scene).GetOffset(); };
    // The end lies past the heading's return, so headingEnd - 1 is the return itself.
    const auto headingEnd = [&](int scene) { return text.GetParagraphRange(heading(scene)).mEnd; };
    // Two characters before the return of the paragraph that follows the heading. For "Rain." at
    // [57, 63) that is 60, in front of the "n". The paragraph needs at least three characters,
    // return included, for the offset to stay within it.
    const auto inside = [&](int scene) {
        return text.GetParagraphRange(headingEnd(scene)).mEnd - 3;
    };
    // One call covers both kinds of edit: an equal start and end inserts, and an empty string
    // deletes the range.
    const auto type = [&](const std::string& typed, int start, int end) {
        text.ReplaceText(typed, OVRangeSpec(start, end), false, false);
    };
    struct Step
    {
        const char* mWhat;
        std::function<void()> mEdit;
    };
    // The edits build on each other. Scene numbers mean the list as it stands when the step runs,
    // so moving or removing a step changes what the later ones hit.
    const Step steps[] = {
        {"a letter typed inside scene 2", [&] { type("x", inside(2), inside(2)); }},
        {"a letter typed before the heading of scene 3",
         [&] { type("x", heading(3) - 1, heading(3) - 1); }},
        {"a letter typed at the start of the heading of scene 3",
         [&] { type("x", heading(3), heading(3)); }},
        {"a letter typed inside the heading of scene 4",
         [&] { type("x", heading(4) + 3, heading(4) + 3); }},
        {"a letter typed after the heading of scene 4",
         [&] { type("x", headingEnd(4), headingEnd(4)); }},
        {"a return typed inside the heading of scene 5",
         [&] { type("\r", heading(5) + 4, heading(5) + 4); }},
        {"the return ending the heading of scene 1 removed",
         [&] { type("", headingEnd(1) - 1, headingEnd(1)); }},
        {"the heading of scene 6 removed whole", [&] { type("", heading(6), headingEnd(6)); }},
        {"text removed from inside scene 2 into scene 3", [&] { type("", inside(2), inside(3)); }},
        {"an action paragraph made a heading",
         [&] {
             mScript.SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(inside(3)), true);
         }},
        {"two edits before one update",
         [&] {
             // The letter goes in ahead of scene 4, so the offset of that heading is asked for
             // after the text has moved and before any update.
             type("y", inside(1), inside(1));
             type("", heading(4), headingEnd(4));
         }},
        {"a letter typed at the end of the text",
         [&] { type("x", text.GetTextLength(), text.GetTextLength()); }},
        // More edits than the text's journal holds, as a long burst of
        // typing with no pause to update the list makes.
        {"a scene typed at the end a letter at a time, past what the journal holds",
         [&] {
             // The return opens an empty paragraph and the next call makes it a heading, so the
             // typed characters extend a new last scene.
             type("\r", text.GetTextLength(), text.GetTextLength());
             mScript.SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(text.GetTextLength()),
                                    true);
             // Each character is an edit of its own, and it is their number that matters: it has
             // to stay above what the journal holds. Each fortieth character is a space.
             for (int i = 0; i < 4200; ++i)
                 type(i % 40 == 39 ? " " : "X", text.GetTextLength(), text.GetTextLength());
         }},
    };
    // Over the ranges of a list made from the whole text as it stands.
    const auto expectTheWalksAnswers = [&](const std::string& what) {
        std::vector<OVGenericRange<int>> ranges;
        for (const OVScene& scene : mScript.CollectScenes(OVRangeSpec(0, text.GetTextLength())))
            ranges.push_back(scene.GetRange());
        const int count = static_cast<int>(ranges.size());
        const int length = text.GetTextLength();
        // Stops after three wrong offsets, so one bad step does not flood the log with a failure
        // for each character.
        int mismatches = 0;
        // Starts one before the text and ends one past its length, so misses on both sides are
        // compared too.
        for (int offset = -1; offset <= length + 1 && mismatches < 3; ++offset) {
            // The count means that no scene was found, and it also keeps the inner loop going
            // until the first match.
            int walked = count;
            // The half-open test below would find nothing at the text length, which belongs to the
            // last scene. With no scenes the count of 0 has to stand, not -1.
            if (offset == length && count > 0)
                walked = count - 1;
            else
                for (int i = 0; i < count && walked == count; ++i)
                    if (ranges[static_cast<std::size_t>(i)].mStart <= offset &&
                        offset < ranges[static_cast<std::size_t>(i)].mEnd)
                        walked = i;
            const int found = mScript.GetSceneIndexAt(offset);
            if (found != walked)
                ++mismatches;
            EXPECT_EQ(found, walked) << what << " at " << offset;
        }
    };
    for (const Step& step : steps) {
        step.mEdit();
        // This check has to come before UpdateScenes, or the lookup would not be tried on a list
        // that is behind the text.
        expectTheWalksAnswers(std::string(step.mWhat) + ", before the update");
        mScript.UpdateScenes();
        expectTheWalksAnswers(std::string(step.mWhat) + ", after the update");
    }
    // Read once, after all steps, so a lookup that reads a range in any of them fails here. The
    // walk's own GetRange calls are expected not to count.
    EXPECT_EQ(mScript.GetSceneRangeLookups(), 0U);
}

} // namespace
