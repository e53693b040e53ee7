// The script text's drawing procedures and the look-ups they use, on real
// scripts: the style new text takes, the page's revision set, the speaker
// of a speech, the space of derived paragraphs, the zigzag's points and the
// cached measures of the marks.

#include "ScriptTextDrawing.h"
#include "OVDeletionMgr.h"
#include "OVFontDesc.h"
#include "OVLockedPageMgr.h"
#include "OVPageRun.h"
#include "QuireParInfo.h"
#include "RevisionDisplay.h"
#include "ScriptDrawingSupport.h"

#include <QTest>

#include <gtest/gtest.h>

// Two revision sets stand ready in each test: Red with ID 1 at index 0 of the list, and Blue with
// ID 2 at index 1. Marked text, deletion runs and locked pages name a set by its ID, while the
// active set and a page's result are given as an index, so the two numbers differ by one.
class ScriptTextDrawingTest : public ScriptDrawingTest
{
protected:
    ScriptTextDrawingTest()
    {
        OVRevisionObject red;
        red.SetName("Red");
        red.SetID(1);
        red.SetMark("*");
        OVRevisionObject blue;
        blue.SetName("Blue");
        blue.SetID(2);
        blue.SetMark("BLUE");
        Revisions().GetRevisions() = {red, blue};
        // The argument is an index, so 1 makes Blue the active set; text typed in revision mode is
        // then expected to carry ID 2.
        Revisions().SetActiveRevision(1);
    }

    std::int32_t RevisionAt(std::int32_t offset)
    {
        // Starts at -1 because 0 is a real answer here: the tests expect it for text that belongs
        // to no set.
        std::int32_t id = -1;
        Text().GetRevisionStyleAt(OVRangeSpec(offset, offset + 1), id);
        return id;
    }
};

// Typed text must take its set from the mode, not from its neighbours: inside Red's "Old" it is
// expected to carry 0 with the mode off and Blue's 2 with it on.
TEST_F(ScriptTextDrawingTest, TypedTextCarriesTheActiveSetOnlyInRevisionMode)
{
    Set({{OVElement::kActionType, "Old words."}});
    Text().MarkRevision(1, OVRangeSpec(0, 3));
    ShowScript();
    struct Typing
    {
        const char* mWhat;
        bool mRevisionMode;
        std::int32_t mAt;
        std::int32_t mExpected;
    };
    // In "Old words." the offsets 1 and 2 fall within the revised "Old", and 9 lies before the
    // full stop, in plain text.
    const std::vector<Typing> cases{
        {"revision mode, plain text", true, 9, 2},
        {"revision mode off, inside revised text", false, 2, 0},
        {"revision mode, inside another set's text", true, 1, 2},
    };
    for (const Typing& c : cases) {
        SCOPED_TRACE(c.mWhat);
        Revisions().SetRevisionMode(c.mRevisionMode);
        Text().SetSelection(OVRangeSpec(c.mAt, c.mAt), true);
        QTest::keyClicks(&mWindow.View(), "z");
        EXPECT_EQ(RevisionAt(c.mAt), c.mExpected);
        // Takes the typed letter out again, so the offsets of the next case still fit the same ten
        // characters.
        Text().DeleteText(OVRangeSpec(c.mAt, c.mAt + 1));
    }
}

// The style -1 marks a flagged word. A letter typed at offset 2 has marked letters on both sides,
// so taking over either neighbour's style would fail the test.
TEST_F(ScriptTextDrawingTest, TypedTextNeverInheritsAFlaggedWordMark)
{
    Set({{OVElement::kActionType, "Wrod here."}});
    Text().ApplyFontDesc(OVFontDesc::MakeAdornmentStyle(-1), OVRangeSpec(0, 4), 0);
    ShowScript();
    Text().SetSelection(OVRangeSpec(2, 2), true);
    QTest::keyClicks(&mWindow.View(), "q");
    const OVFontDesc typed = Text().GetFontDesc(OVRangeSpec(2, 3));
    EXPECT_EQ(typed.GetAdornmentStyle(), 0);
    EXPECT_EQ(Text().GetFontDesc(OVRangeSpec(0, 1)).GetAdornmentStyle(), -1) << "the word keeps it";
}

// The sources of a page's set are tried one after another, each cleared before the next where it
// could hide the result. The answer is an index, or -1 for a page without a set.
TEST_F(ScriptTextDrawingTest, APageShowsTheHighestSetOfItsRevisionsAndAtLeastTheLastFullOne)
{
    Set({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"}, {OVElement::kActionType, "Words."}});
    EXPECT_EQ(GetPageRevisionIndex(Text(), 0), -1) << "no revision";
    Revisions().GetRevisions()[0].SetFullRevision(true);
    EXPECT_EQ(GetPageRevisionIndex(Text(), 0), 0) << "the last full revision";
    // The heading fills offsets 0 to 15 and its return 16, so 17 to 19 is the "Wo" of "Words.".
    // Blue's index 1 must win over the full revision's index 0.
    Text().MarkRevision(2, OVRangeSpec(17, 19));
    EXPECT_EQ(GetPageRevisionIndex(Text(), 0), 1) << "the revised text's set";
    // Marking with ID 0 takes the text out of its set. With the full flag dropped as well, the
    // deletion run at 18 is all that can account for the index 1 expected next.
    Text().MarkRevision(0, OVRangeSpec(17, 19));
    Revisions().GetRevisions()[0].SetFullRevision(false);
    Text().GetDeletionMgr()->AddDeletionRun(2, 18);
    EXPECT_EQ(GetPageRevisionIndex(Text(), 0), 1) << "text deleted in the set";
    Text().GetDeletionMgr()->SetDeletionRuns({});
    OVLockedPageMgr& locked = Text().GetTextData().mLockedPageMgr;
    OVPageRun page(0, 0, 0, "1");
    page.SetRevisionIDAtPageCreation(2);
    locked.SetLockedPagesList({page});
    EXPECT_EQ(GetPageRevisionIndex(Text(), 0), 1) << "a locked page's own set";
    locked.SetLockedPagesList({});
}

TEST_F(ScriptTextDrawingTest, TheSpeakerIsTheCueAboveTheSpeech)
{
    Set({{OVElement::kCharacterType, "JOHN (O.S.)"},
         {OVElement::kDialogueType, "Hi."},
         {OVElement::kParentheticalType, "(beat)"},
         {OVElement::kDialogueType, "Bye."},
         {OVElement::kActionType, "He goes."},
         {OVElement::kDialogueType, "Alone."}});
    OVElementList& elements = mScript->GetElementList();
    // Offset 1 is in the cue, 13 in "Hi.", 18 in "(beat)" and 24 in "Bye.", which still belongs to
    // John. The action at 30 ends the speech, so "Alone." at 40 has no speaker. The "(O.S.)" is
    // not part of the name.
    const std::vector<std::pair<std::int32_t, std::string>> cases{
        {1, "JOHN"}, {13, "JOHN"}, {18, "JOHN"}, {24, "JOHN"}, {30, ""}, {40, ""}};
    for (const auto& [offset, speaker] : cases)
        EXPECT_EQ(FindSpeakingCharacter(elements, Text(), offset), speaker) << offset;
    // The search backwards meets the start of the text before it finds a cue, and must then give
    // an empty name.
    Set({{OVElement::kDialogueType, "Nobody spoke first."}});
    EXPECT_EQ(FindSpeakingCharacter(elements, Text(), 3), "") << "the text's first paragraph";
}

TEST_F(ScriptTextDrawingTest, ADerivedParagraphsSpaceBeforeFollowsItsSourcesPair)
{
    struct Spacing
    {
        const char* mWhat;
        std::int32_t mPair;
        std::int32_t mSourceSpace;
        std::int32_t mDerivedSpace;
        std::int32_t mExpected;
    };
    // With the pair 12 and 14, whole steps of 12 become steps of 14: a space of 36 is three steps
    // and gives 42, while 30 holds two whole steps and gives 28, the remainder dropped. Without a
    // positive first number the space stays as it was.
    const std::vector<Spacing> cases{
        {"a multiple of d", MakeOffspringSpacePair(12, 14), 24, 36, 42},
        {"not a multiple of d", MakeOffspringSpacePair(12, 14), 25, 30, 28},
        {"no pair", 0, 24, 30, 30},
        {"d of 0", MakeOffspringSpacePair(0, 14), 24, 30, 30},
        {"a negative d", MakeOffspringSpacePair(-12, 14), 24, 30, 30},
    };
    for (const Spacing& c : cases) {
        // Zeroed first, so that nothing but the pair and the two spaces set here can affect the
        // result.
        par_info source{};
        source.user_data2 = c.mPair;
        source.top_extra = c.mSourceSpace;
        par_info derived{};
        derived.top_extra = c.mDerivedSpace;
        ScriptAlterOffspring(Text().GetQuireRef(), &source, &derived);
        EXPECT_EQ(derived.top_extra, c.mExpected) << c.mWhat;
    }
}

// The points start one unit above the baseline and swap sides every two units, and the last one is
// the end point itself. From 10 to 17 the steps reach 16, then close at 17; from 0 to 4 the step
// that would land on 4 gives way to the end point.
TEST(ScriptTextDrawingZigzag, StepsTwoUnitsAroundTheBaselineToTheEnd)
{
    using Points = std::vector<OVGenericPoint<int>>;
    const std::vector<std::tuple<OVGenericPoint<int>, OVGenericPoint<int>, Points>> cases{
        {{10, 50}, {17, 50}, Points{{10, 49}, {12, 51}, {14, 49}, {16, 51}, {17, 50}}},
        {{0, 8}, {4, 8}, Points{{0, 7}, {2, 9}, {4, 8}}},
        {{3, 8}, {4, 8}, Points{{3, 7}, {4, 8}}},
    };
    for (const auto& [start, end, expected] : cases)
        EXPECT_EQ(FlaggedWordZigzag(start, end), expected);
}

TEST_F(ScriptTextDrawingTest, EachSetMeasuresItsOwnMarkOnceUntilTheMarkOrTheScaleChanges)
{
    Set({{OVElement::kActionType, "Words here."}});
    Text().MarkRevision(1, OVRangeSpec(0, 5));
    Revisions().SetShowAllRevisions(true);
    Revisions().SetShowAllRevisionMarks(true);
    // Marks are measured while they are drawn, so the caches can be checked only after a render.
    Render();
    OVRevisionObject& red = Revisions().GetRevisions()[0];
    OVRevisionObject& blue = Revisions().GetRevisions()[1];
    ASSERT_FALSE(red.IsMarkCacheStale()) << "the drawn mark was measured in its own set";
    EXPECT_TRUE(blue.IsMarkCacheStale()) << "the active set's mark was not drawn";
    const OVGenericDimension<int> star = red.GetMarkSize();
    Text().MarkRevision(2, OVRangeSpec(0, 5));
    Render();
    ASSERT_FALSE(blue.IsMarkCacheStale());
    // "BLUE" has four characters against one in "*", so its width must exceed three stars; a size
    // shared between the sets or cut to the first mark's width would fail.
    EXPECT_GT(blue.GetMarkSize().mWidth, 3 * star.mWidth) << "a longer mark is not cut";
    red.SetMark("**");
    EXPECT_TRUE(red.IsMarkCacheStale());
    // Blue's cache is the one to check, because Red's is already stale from its new mark.
    Text().SetScale(2000);
    EXPECT_TRUE(blue.IsMarkCacheStale()) << "a new scale measures every mark again";
    Text().SetScale(1000);
}
