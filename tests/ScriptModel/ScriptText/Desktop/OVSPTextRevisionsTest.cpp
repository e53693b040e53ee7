/*
 * Checks that revision marks, deletion runs and locked page starts keep step with the text as it
 * is typed, deleted, restyled and zoomed. The main fixture builds a script with two revision sets,
 * then a test loads text, edits or marks it through the text object, and reads the outcome back
 * from the text or from the managers that hold the runs. Those managers are reached by reference,
 * so a change made through the text is visible in them without fetching them again. Sets are named
 * in two ways: marks carry a set's ID, while the active set and the highest-revision query use its
 * position in the list.
 */
#include "OVSPText.h"

#include "OMPaintSurface.h"
#include "OVBaseToken.h"
#include "OVDeletionMgr.h"
#include "OVFontDesc.h"
#include "OVLockedPageMgr.h"
#include "OVPageRangeSpec.h"
#include "OVPaintSurface.h"
#include "OVSPTextCommandDelegate.h"
#include "OVUndoMgr.h"
#include "QuireImageSurface.h"
#include "RevisionRunSearch.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using RevisionRuns = std::vector<std::pair<std::int32_t, std::int32_t>>;

// Offset and set of each deletion run, in offset then set order.
RevisionRuns DeletionRuns(const OVDeletionMgr& deletions)
{
    // Sorting a copy makes comparisons independent of the order in which the manager stores its
    // runs; pairs compare by offset first, then by set.
    RevisionRuns runs;
    for (const OVDeletionRun& run : deletions.GetDeletionRuns())
        runs.emplace_back(run.GetOffset(), run.GetRevisionID());
    std::sort(runs.begin(), runs.end());
    return runs;
}

std::vector<std::pair<std::int32_t, std::string>> Pages(const OVLockedPageMgr& pages)
{
    // Kept in the manager's own order, unlike the deletion runs, so the order of the pages is part
    // of what callers compare.
    std::vector<std::pair<std::int32_t, std::string>> list;
    for (const OVPageRun& run : pages.GetLockedPagesList())
        list.emplace_back(run.GetPosition(), run.GetPageLabel());
    return list;
}

// Counts the restyling edits it is offered, and accepts them.
class FontDescCounter : public OVSPTextCommandDelegate
{
public:
    int mOffered = 0;

protected:
    // Tokens of other kinds are accepted without being counted, so the total reflects restyling
    // alone.
    bool HandleToken() override
    {
        if (GetCurrentToken()->GetName() == "FontDesc")
            ++mOffered;
        return true;
    }
};

class OVSPTextRevisionsTest : public ScriptTest
{
protected:
    // The two references are bound from mScript and then from mText, so this relies on the members
    // being declared in that order.
    OVSPTextRevisionsTest()
        : mScript(&mUndo), mText(*mScript.GetText()), mRevisions(mText.GetTextData().mRevisionMgr)
    {
        AddStandardElements(mScript);
        // Sets 1 "Red" and 3 "Blue"; Blue is active.
        mRevisions.CreateDefaultRevision();
        OVRevisionObject blue;
        blue.SetName("Blue");
        blue.SetID(3);
        mRevisions.GetRevisions().push_back(blue);
        // The argument is a position in the list, not an ID: position 1 is "Blue", whose ID is 3.
        // Because the two numbers differ, a test that confuses them fails.
        mRevisions.SetActiveRevision(1);
    }

    // Reads the one revision ID reported for a range. A failed lookup is recorded with the range
    // but does not stop the test.
    std::int32_t RevisionAt(std::int32_t start, std::int32_t end)
    {
        std::int32_t id = -1;
        EXPECT_TRUE(mText.GetRevisionStyleAt(OVRangeSpec(start, end), id)) << start << "-" << end;
        return id;
    }

    // Declared before the script, which is given its address, so it is built first and destroyed
    // last.
    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
    OVRevisionMgr& mRevisions;
};

TEST_F(OVSPTextRevisionsTest, RestyledTextIsMarkedWithTheActiveSetOnlyInRevisionMode)
{
    SetText(mText, "Hello world\r");
    // The last argument asks for a revision mark, yet with revision mode still off the range stays
    // at 0, meaning unmarked.
    mText.SetFontDesc(OVFontDesc::MakeStyle(kBoldStyle), OVRangeSpec(0, 5), false, true);
    EXPECT_EQ(RevisionAt(0, 5), 0);
    EXPECT_TRUE(mText.GetFontDesc(OVRangeSpec(0, 5)).GetStyle() & kBoldStyle);

    mRevisions.SetRevisionMode(true);
    mText.SetFontDesc(OVFontDesc::MakeTextColor(kColorRed), OVRangeSpec(6, 11), false, true);
    EXPECT_EQ(RevisionAt(6, 11), 3);
    EXPECT_EQ(mText.GetFontDesc(OVRangeSpec(6, 11)).GetTextColor(), kColorRed);
    // Without markRevision the range keeps its revision.
    mText.SetFontDesc(OVFontDesc::MakeStyle(0), OVRangeSpec(0, 5), false, false);
    EXPECT_EQ(RevisionAt(0, 5), 0);
}

TEST_F(OVSPTextRevisionsTest, DeletingInRevisionModeRecordsWhereAndTheRunsAfterMove)
{
    SetText(mText, "0123456789abcdefghijklmnopqrstuvwxyz\r");
    OVDeletionMgr& deletions = mScript.GetDeletionMgr();
    // With 10 to 15 deleted, the run at 5 stays, the one at 12 lies inside the cut and falls back
    // to 10, and the one at 20 moves by five to 15. The deletion itself adds {10, 3}, for the
    // active set.
    deletions.SetDeletionRuns({{12, 1}, {20, 1}, {5, 1}});
    mRevisions.SetRevisionMode(true);

    mText.DeleteText(OVRangeSpec(10, 15));
    EXPECT_EQ(DeletionRuns(deletions), (RevisionRuns{{5, 1}, {10, 1}, {10, 3}, {15, 1}}));

    // Inserting moves the runs after the offset and records nothing.
    mText.InsertTextAt("WXYZ", OVTextPosition(10));
    // Runs exactly at the insertion offset stay at 10; only the later one moves by the four
    // inserted characters, from 15 to 19.
    EXPECT_EQ(DeletionRuns(deletions), (RevisionRuns{{5, 1}, {10, 1}, {10, 3}, {19, 1}}));

    mRevisions.SetRevisionMode(false);
    // With the mode off nothing is recorded, but the existing runs still shift left by two.
    mText.DeleteText(OVRangeSpec(0, 2));
    EXPECT_EQ(DeletionRuns(deletions), (RevisionRuns{{3, 1}, {8, 1}, {8, 3}, {17, 1}}));
}

// Notes the deletions its text reports for its scenes.
class SceneMendingScript : public OVScript
{
public:
    // The delta is negative for removed text: deleting 2 to 5 arrives as {2, -3}.
    void AdjustScenesForDeletion(std::int32_t offset, std::int32_t delta) override
    {
        mReported.emplace_back(offset, delta);
    }
    RevisionRuns mReported;
};

TEST_F(OVSPTextRevisionsTest, TheScriptHearsOfDeletionsOnly)
{
    SceneMendingScript script;
    OVSPText& text = *script.GetText();
    SetText(text, "Hello world\r");
    // Drops whatever loading the text may have reported, so that the comparison covers the two
    // edits below.
    script.mReported.clear();
    text.DeleteText(OVRangeSpec(2, 5));
    text.InsertTextAt("abc", OVTextPosition(0));
    EXPECT_EQ(script.mReported, (RevisionRuns{{2, -3}}));
}

TEST_F(OVSPTextRevisionsTest, LockedPageStartsMoveWithEditsAndEmptiedPagesMergeTheirLabels)
{
    std::vector<std::pair<int, std::string>> lines;
    for (int i = 0; i < 150; ++i)
        lines.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
    SetParagraphs(mScript, lines);
    mText.SetPageView();
    // A hard stop, since the offsets below need a second page with another one after it.
    ASSERT_EQ(mText.GetPageCount(true), 3);
    const std::int32_t second = mText.GetRange(OVPageRangeSpec(1)).mStart;
    const std::int32_t third = mText.GetRange(OVPageRangeSpec(2)).mStart;
    OVLockedPageMgr& pages = mText.GetTextData().mLockedPageMgr;
    pages.SetLockedPagesList({{0, 0, 0, ""}, {second, 1, 0, ""}, {third, 2, 0, ""}});
    ASSERT_EQ(Pages(pages), (std::vector<std::pair<std::int32_t, std::string>>{
                                {0, "1"}, {second, "2"}, {third, "3"}}));

    mText.InsertTextAt("abc", OVTextPosition(0));
    // Text inserted right at a page's start joins that page, so its start stays at 0 while the
    // later starts move by three.
    EXPECT_TRUE(pages.IsLockedPageStart(0));
    EXPECT_TRUE(pages.IsLockedPageStart(second + 3));
    EXPECT_FALSE(pages.IsLockedPageStart(second));

    // All of page 2's text goes: its label joins page 1's.
    mText.DeleteText(OVRangeSpec(second + 3, third + 3));
    // The third page now begins where the second one did, at second + 3, because everything
    // between was removed.
    EXPECT_EQ(Pages(pages),
              (std::vector<std::pair<std::int32_t, std::string>>{{0, "1-2"}, {second + 3, "3"}}));
}

TEST_F(OVSPTextRevisionsTest, AnEditWhereRevisionsMeetRedrawsTheText)
{
    std::vector<OVGenericRect<int>> invalidated;
    // The invalidator is shared by all surfaces and this one captures a local vector, so it must
    // be replaced again before the test returns.
    OVPaintSurface::SetViewInvalidator(
        [&invalidated](OVNativeView, const OVGenericRect<int>& rect) {
            invalidated.push_back(rect);
        });
    {
        QuireImageSurface* imp = nullptr;
        const OVPaintSurface surface = QuireImageSurface::Make({0, 0, 300, 200}, &imp, {}, true);
        mText.SetPaintSurface(surface, 0);
        SetText(mText, "Hello world\r");
        mText.MarkRevision(3, OVRangeSpec(0, 5));
        mRevisions.SetRevisionMode(true);
        const OVGenericRect<int> whole(0, 0, 300, 200);

        invalidated.clear();
        mText.DeleteText(OVRangeSpec(8, 9));
        // Offset 8 lies within the unmarked " world", so both sides of the cut match. Smaller
        // rectangles may be invalidated; only one equal to the whole surface counts.
        EXPECT_EQ(std::count(invalidated.begin(), invalidated.end(), whole), 0);
        // Unrevised text now follows revised text at the edit.
        mText.DeleteText(OVRangeSpec(5, 6));
        EXPECT_EQ(std::count(invalidated.begin(), invalidated.end(), whole), 1);
        // Detached while the surface still exists, as it goes out of scope at the end of this
        // block.
        mText.DetachPaintSurface();
    }
    OVPaintSurface::SetViewInvalidator(&OMPaintSurface::InvalidateView);
}

TEST_F(OVSPTextRevisionsTest, RevisedPagesFrameWhiteOnlyWhenPagesShowTheirRevisionColour)
{
    EXPECT_EQ(mText.GetRevisionPageColor(0), OVColor::MediumGray());
    EXPECT_EQ(mText.GetRevisionPageColor(0), OVColor(0x8888, 0x8888, 0x8888));
    mRevisions.SetShowRevisionPageColor(true);
    EXPECT_EQ(mText.GetRevisionPageColor(3), kColorWhite);
}

TEST_F(OVSPTextRevisionsTest, MarksOfARemovedSetAreClearedAndTheOthersStay)
{
    SetText(mText, "Hello world again\r");
    mText.MarkRevision(1, OVRangeSpec(0, 5));
    mText.MarkRevision(3, OVRangeSpec(6, 11));
    EXPECT_TRUE(mText.DocumentHasRevisionIndex(1));
    // Overlap is enough: 4 to 8 touches the mark on 6 to 11. The next range shares the paragraph
    // but not the mark, so the answer is per range.
    EXPECT_TRUE(mText.RangeHasParagraphRevision(OVRangeSpec(4, 8), 3));
    EXPECT_FALSE(mText.RangeHasParagraphRevision(OVRangeSpec(12, 17), 3));

    // Removes "Blue" from the list but leaves its marks in the text; they become 0 only once the
    // orphans are cleared.
    mRevisions.GetRevisions().pop_back();
    mText.ClearOrphanRevisionMarks();
    EXPECT_EQ(RevisionAt(0, 5), 1);
    EXPECT_EQ(RevisionAt(6, 11), 0);
    EXPECT_TRUE(mText.DocumentHasRevisionIndex(0));
    EXPECT_FALSE(mText.DocumentHasRevisionIndex(1));
}

TEST_F(OVSPTextRevisionsTest, MarkingARangeThatAlreadyCarriesTheSetChangesNothing)
{
    SetText(mText, "Hello world\r");
    mText.MarkRevision(1, OVRangeSpec(0, 5));
    FontDescCounter counter;
    mText.SetCommandDelegate(&counter);
    mText.MarkRevision(1, OVRangeSpec(1, 4));
    EXPECT_EQ(counter.mOffered, 0);
    // The counter is a local object, so the text lets go of it before the test ends.
    mText.SetCommandDelegate(nullptr);
    // Half of the range carries another revision: marked whole.
    mText.MarkRevision(1, OVRangeSpec(3, 8));
    EXPECT_EQ(RevisionAt(0, 8), 1);
    mText.MarkRevision(0, OVRangeSpec(0, 11));
    EXPECT_EQ(RevisionAt(0, 11), 0);
}

TEST_F(OVSPTextRevisionsTest, TheNextRevisedRunStartsAtTheOffsetInsideItAndSkipsPlainText)
{
    SetText(mText, "Hello world again\rMore\r");
    mText.MarkRevision(1, OVRangeSpec(0, 5));
    mText.MarkRevision(3, OVRangeSpec(12, 17));
    // An offset inside a run gives the rest of that run, so 2 yields {2, 5}. Offset 5 is the end
    // of the first run and no longer part of it, so the search goes on to 12. With nothing left,
    // the range is {INT_MAX, 0}, and a negative offset behaves like 0.
    const struct
    {
        std::int32_t mFrom;
        OVGenericRange<int> mRange;
        std::int32_t mID;
    } cases[] = {{0, {0, 5}, 1},    {2, {2, 5}, 1},         {5, {12, 17}, 3},
                 {14, {14, 17}, 3}, {17, {INT_MAX, 0}, -1}, {23, {INT_MAX, 0}, -1},
                 {-4, {0, 5}, 1}};
    for (const auto& c : cases) {
        std::int32_t id = -1;
        EXPECT_EQ(FindNextRevisedRun(mText, c.mFrom, id), c.mRange) << c.mFrom;
        EXPECT_EQ(id, c.mID) << c.mFrom;
    }
}

// A page's search stops at its end: a run is found only when what of it
// lies from the offset on starts before the limit.
TEST_F(OVSPTextRevisionsTest, TheNextRevisedRunIsFoundOnlyWhereItStartsBeforeTheLimit)
{
    SetText(mText, "Hello world again\rMore\r");
    mText.MarkRevision(1, OVRangeSpec(0, 5));
    mText.MarkRevision(3, OVRangeSpec(12, 17));
    // The limit is exclusive and tests only where the run starts: from 5, limit 12 misses the run
    // at 12 while limit 13 finds it. The range found is not cut at the limit, so {0, 1} still
    // gives {0, 5}.
    const struct
    {
        std::int32_t mFrom;
        std::int32_t mLimit;
        OVGenericRange<int> mRange;
        std::int32_t mID;
    } cases[] = {{0, 1, {0, 5}, 1},          {2, 3, {2, 5}, 1},     {5, 12, {INT_MAX, 0}, -1},
                 {5, 13, {12, 17}, 3},       {14, 15, {14, 17}, 3}, {4, 4, {INT_MAX, 0}, -1},
                 {17, 100, {INT_MAX, 0}, -1}};
    for (const auto& c : cases) {
        std::int32_t id = -1;
        EXPECT_EQ(FindNextRevisedRun(mText, c.mFrom, id, c.mLimit), c.mRange)
            << c.mFrom << " " << c.mLimit;
        EXPECT_EQ(id, c.mID) << c.mFrom << " " << c.mLimit;
    }
}

TEST_F(OVSPTextRevisionsTest, TheHighestRevisionOfARangeIsTheLatestSetMarkingARunStartingInIt)
{
    // "Red" (index 0) on "Hello", "Blue" (index 1) on "world", a set that is
    // gone on "again", "Red" again on "More".
    SetText(mText, "Hello world again\rMore\r");
    mText.MarkRevision(1, OVRangeSpec(0, 5));
    mText.MarkRevision(3, OVRangeSpec(6, 11));
    mText.MarkRevision(8, OVRangeSpec(12, 17));
    mText.MarkRevision(1, OVRangeSpec(18, 22));
    // The range's end is exclusive: {0, 6} stops before "world" and gives 0, while {0, 7} takes in
    // its first letter and gives 1. A range that begins inside a run counts it, as {10, 12} does.
    // Set 8 is not in the list, so {11, 17} gives -1, and an empty range gives -1 even within
    // marked text.
    const struct
    {
        std::int32_t mStart;
        std::int32_t mEnd;
        std::int32_t mHighest;
    } cases[] = {
        {0, 23, 1},   {0, 6, 0},   {0, 7, 1},    {3, 4, 0},  {5, 6, -1},   {10, 12, 1},
        {11, 17, -1}, {12, 23, 0}, {17, 18, -1}, {4, 4, -1}, {23, 23, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mRevisions.GetHighestRevisionIndex(mText, {c.mStart, c.mEnd}), c.mHighest)
            << c.mStart << "-" << c.mEnd;

    // Unmarked text has none.
    mText.MarkRevision(0, OVRangeSpec(0, 23));
    EXPECT_EQ(mRevisions.GetHighestRevisionIndex(mText, {0, 23}), -1);
}

TEST_F(OVSPTextRevisionsTest, ZoomingMakesTheActiveSetsMarkCacheStale)
{
    // Size and metrics are stored for the active set, here "Blue", which is why the set at
    // position 0 stays stale.
    mText.SetRevisionMarkSize({14, 12});
    mText.SetRevisionMarkMetrics({9, 3, 1});
    EXPECT_FALSE(mText.IsRevisionMarkCacheStale());
    EXPECT_EQ(mText.GetRevisionMarkSize(), (OVGenericDimension<int>(14, 12)));
    EXPECT_EQ(mText.GetRevisionMarkMetrics(), (OVFontMetrics{9, 3, 1}));
    EXPECT_TRUE(mRevisions.GetRevisions()[0].IsMarkCacheStale()) << "only the active set's";

    mText.SetScale(2000);
    EXPECT_TRUE(mText.IsRevisionMarkCacheStale());

    // A script without sets gains none by zooming.
    OVScript bare;
    bare.GetText()->SetScale(1500);
    EXPECT_TRUE(bare.GetText()->GetTextData().mRevisionMgr.GetRevisions().empty());
}

} // namespace
