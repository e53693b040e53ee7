/*
 * Exercises the list of places where text was deleted under a revision set: its binary and XML
 * forms, its order, its movement with edits, and the searches and removals over a range. Most
 * checks go through Runs, which turns the list into plain pairs that can be compared at once.
 * Ranges are half-open, and -1 as the set means any set. The two finding overloads differ on an
 * empty range, so each has a test of its own.
 */
#include "OVDeletionMgr.h"

#include "OVRevisionMgr.h"
#include "ProductionStreamSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Pairs are offset first, then set, like the arguments of SetDeletionRuns. AddDeletionRun takes
// them the other way round, set first.
std::vector<std::pair<int, int>> Runs(const OVDeletionMgr& manager)
{
    std::vector<std::pair<int, int>> runs;
    for (const OVDeletionRun& run : manager.GetDeletionRuns())
        runs.emplace_back(run.GetOffset(), run.GetRevisionID());
    return runs;
}

TEST(OVDeletionMgrTest, WritingDropsRepeatedRunsAndStoresTheRestSortedAsOffsetThenSet)
{
    OVDeletionMgr manager;
    manager.SetDeletionRuns({{20, 1}, {10, 3}, {10, 3}, {15, 2}});
    const Bytes image = BinaryImage(manager);
    // The first word is the byte length of what follows: 0x28 is 40, a 4-byte count plus three
    // runs of 12 bytes. Each run is framed by its own length, 8, before its offset and set.
    EXPECT_EQ(image, Hex("00000028 00000003"
                         "00000008 0000000A 00000003"
                         "00000008 0000000F 00000002"
                         "00000008 00000014 00000001"));
    // The manager's own list is tidied too, not just the image: after the write it holds three
    // runs in offset order.
    EXPECT_EQ(Runs(manager), (std::vector<std::pair<int, int>>{{10, 3}, {15, 2}, {20, 1}}));

    OVDeletionMgr read;
    ReadBinary(read, image);
    EXPECT_EQ(Runs(read), Runs(manager));
}

TEST(OVDeletionMgrTest, ReadingSortsByOffset)
{
    OVDeletionMgr read;
    // The image lists offset 20 before offset 5, so the order checked below can't come from the
    // data.
    ReadBinary(read, Hex("0000001C 00000002"
                         "00000008 00000014 00000001"
                         "00000008 00000005 00000002"));
    EXPECT_EQ(Runs(read), (std::vector<std::pair<int, int>>{{5, 2}, {20, 1}}));
}

TEST(OVDeletionMgrTest, TravelsThroughXML)
{
    OVDeletionMgr manager;
    manager.SetDeletionRuns({{3, 1}, {8, 2}});
    OVDeletionMgr read;
    XMLRoundTrip(manager, read);
    EXPECT_EQ(Runs(read), Runs(manager));
}

TEST(OVDeletionMgrTest, DamagedListsAreRefusedOrReadInPart)
{
    OVDeletionMgr huge;
    // The count claims 2147483647 runs while only four bytes follow it, and the read has to be
    // refused rather than attempted.
    ExpectCorrupted([&] { ReadBinary(huge, Hex("00000008 7FFFFFFF 00000000")); });

    // A run cut after its offset keeps the default set.
    OVDeletionMgr cut;
    // The run's own length is 4, which covers the offset 7 and leaves no bytes for the set.
    ReadBinary(cut, Hex("0000000C 00000001 00000004 00000007"));
    EXPECT_EQ(Runs(cut), (std::vector<std::pair<int, int>>{{7, 0}}));
}

TEST(OVDeletionMgrTest, ADeletionIsRecordedOnceAtItsPlaceInOffsetOrder)
{
    OVDeletionMgr manager;
    manager.AddDeletionRun(3, 10);
    manager.AddDeletionRun(1, 20);
    manager.AddDeletionRun(2, 5);
    // Repeating a pair that is already there, wherever it sits in the list, adds nothing.
    manager.AddDeletionRun(3, 10);
    manager.AddDeletionRun(1, 20);
    EXPECT_EQ(Runs(manager), (std::vector<std::pair<int, int>>{{5, 2}, {10, 3}, {20, 1}}));
    // Another set at a place already recorded.
    manager.AddDeletionRun(1, 10);
    // Offset 10 now holds two entries, for sets 3 and 1, since only an equal pair counts as a
    // repeat. Their order between themselves is left open, so just the offsets are checked.
    ASSERT_EQ(manager.GetDeletionRuns().size(), 4u);
    EXPECT_EQ(manager.GetDeletionRuns()[1].GetOffset(), 10);
    EXPECT_EQ(manager.GetDeletionRuns()[2].GetOffset(), 10);
}

TEST(OVDeletionMgrTest, RunsFollowInsertionsAndDeletionsAfterTheirPlace)
{
    struct Case
    {
        const char* mName;
        std::int32_t mDelta;
        std::int32_t mOffset;
        std::vector<std::pair<int, int>> mAfter;
    };
    // Runs strictly after the offset move by the delta; one at the offset stays. A deletion can't
    // pull a run in front of its start: with -5 at 10, the run at 12 would land on 7 and is held
    // at 10, while 20 becomes 15. Runs that end up on the same place are both kept.
    const std::vector<Case> cases{
        {"deleting [10, 15)", -5, 10, {{5, 1}, {10, 1}, {10, 1}, {15, 1}}},
        {"inserting 4 at 10", 4, 10, {{5, 1}, {10, 1}, {16, 1}, {24, 1}}},
        {"deleting the span up to a run", -2, 10, {{5, 1}, {10, 1}, {10, 1}, {18, 1}}},
        {"an edit after every run", -3, 30, {{5, 1}, {10, 1}, {12, 1}, {20, 1}}},
    };
    for (const Case& c : cases) {
        OVDeletionMgr manager;
        // Given out of order on purpose, while the expected lists are sorted by offset.
        manager.SetDeletionRuns({{20, 1}, {5, 1}, {12, 1}, {10, 1}});
        manager.ShiftDeletionRuns(c.mDelta, c.mOffset);
        EXPECT_EQ(Runs(manager), c.mAfter) << c.mName;
    }
    // Places read from a file at the end of the int range stay in it.
    OVDeletionMgr far;
    far.SetDeletionRuns({{2147483000, 1}});
    // 2147483000 + 2000 is past the largest int, so the place stops at 2147483647 instead of
    // wrapping to a negative offset.
    far.ShiftDeletionRuns(2000, 0);
    EXPECT_EQ(Runs(far), (std::vector<std::pair<int, int>>{{2147483647, 1}}));
}

TEST(OVDeletionMgrTest, TheHighestSetOfTheDeletionsInARangeCountsThoseInsideItOnly)
{
    // Sets 7, 2 and 9 at indices 0, 1 and 2; runs of 9 at 5, of 2 at 10, of
    // a set that is gone at 12, of 7 at 20.
    OVRevisionMgr revisions;
    for (const int id : {7, 2, 9}) {
        OVRevisionObject set;
        set.SetID(id);
        revisions.GetRevisions().push_back(set);
    }
    OVDeletionMgr manager;
    manager.SetDeletionRuns({{5, 9}, {10, 2}, {12, 4}, {20, 7}});
    // Highest goes by the index in the manager's list, not by the ID. In [6, 21) lie sets 2 and 7;
    // 7 is the larger ID, but 2 stands at index 1 and 7 at index 0, so the answer is 1. The run of
    // set 4 matches no set and adds nothing, which leaves [12, 13) at -1.
    const struct
    {
        int mStart;
        int mEnd;
        int mHighest;
    } cases[] = {{0, 30, 2}, {6, 20, 1},   {6, 21, 1},   {20, 21, 0},
                 {5, 6, 2},  {12, 13, -1}, {21, 30, -1}, {10, 10, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(manager.GetHighestDeletionRevisionIndex(revisions, {c.mStart, c.mEnd}),
                  c.mHighest)
            << c.mStart << "-" << c.mEnd;
}

TEST(OVDeletionMgrTest, TheFirstPlaceOfASetInARangeIsFoundAnySetForMinusOne)
{
    OVDeletionMgr manager;
    manager.SetDeletionRuns({{5, 9}, {10, 2}, {20, 7}});
    // The end is outside: set 7 at 20 is not found in [0, 20). An empty range finds nothing in
    // this overload, even with a run exactly at 20.
    const struct
    {
        int mSet;
        int mStart;
        int mEnd;
        int mFoundAt;
    } cases[] = {{-1, 0, 30, 5},  {2, 0, 30, 10}, {7, 0, 20, -1},
                 {-1, 6, 10, -1}, {9, 5, 6, 5},   {-1, 20, 20, -1}};
    for (const auto& c : cases) {
        const OVDeletionRun* run = manager.FindDeletionRunInRange(c.mSet, {c.mStart, c.mEnd});
        // A miss is a null pointer, turned into -1 here so that it fits the table.
        EXPECT_EQ(run ? run->GetOffset() : -1, c.mFoundAt)
            << c.mSet << " in " << c.mStart << "-" << c.mEnd;
    }
}

} // namespace

TEST(OVDeletionMgrTest, RemovingRunsTakesThoseOfTheSetInsideTheRangeOnly)
{
    struct Case
    {
        const char* mName;
        std::int32_t mRevision;
        bool mRemoved;
        std::vector<std::pair<int, int>> mAfter;
    };
    // The range is [10, 20), so the run at 19 can go and the one at 20 stays in each case. The
    // result tells whether anything was removed: set 3 has no run, so it gives false and an
    // untouched list.
    const std::vector<Case> cases{
        {"any set", -1, true, {{5, 1}, {20, 2}}},
        {"set 2 only", 2, true, {{5, 1}, {10, 1}, {20, 2}}},
        {"a set with no run there", 3, false, {{5, 1}, {10, 1}, {19, 2}, {20, 2}}},
    };
    for (const Case& c : cases) {
        OVDeletionMgr manager;
        manager.SetDeletionRuns({{5, 1}, {10, 1}, {19, 2}, {20, 2}});
        EXPECT_EQ(manager.RemoveDeletionRuns(c.mRevision, OVGenericRange<int>(10, 20)), c.mRemoved)
            << c.mName;
        EXPECT_EQ(Runs(manager), c.mAfter) << c.mName;
    }
}

// An empty range finds a place exactly at its start; a set skips the
// places of other sets; the first match in stored order answers.
TEST(OVDeletionMgrTest, FindingInARangeAnswersTheFirstPlaceOfTheSet)
{
    OVDeletionMgr manager;
    // Offset 15 holds two sets, with set 1 stored first. That is why any set at {15, 15} answers
    // 1, while asking for set 2 has to step over that entry.
    manager.SetDeletionRuns({{10, 2}, {14, 1}, {15, 1}, {15, 2}, {16, 2}});
    struct Case
    {
        const char* mName;
        std::int32_t mRevision;
        OVGenericRange<int> mRange;
        bool mFound;
        std::int32_t mFoundRevision;
        std::int32_t mFoundOffset;
    };
    const std::vector<Case> cases{
        {"empty range at a place", -1, {15, 15}, true, 1, 15},
        {"empty range beside places", -1, {13, 13}, false, 0, 0},
        {"empty range, other set's place skipped", 2, {15, 15}, true, 2, 15},
        {"any set in a range", -1, {11, 20}, true, 1, 14},
        {"set 2 skips set 1", 2, {11, 20}, true, 2, 15},
        {"the end is outside", 2, {11, 15}, false, 0, 0},
        {"a set with no place", 3, {0, 100}, false, 0, 0},
    };
    for (const Case& c : cases) {
        // Both results start at 0, and 0 is what the table expects on a miss, so a failed search
        // that left a half-found place behind would show up.
        std::int32_t revision = 0;
        std::int32_t offset = 0;
        EXPECT_EQ(manager.FindDeletionRunInRange(c.mRevision, revision, offset, c.mRange), c.mFound)
            << c.mName;
        EXPECT_EQ(revision, c.mFoundRevision) << c.mName;
        EXPECT_EQ(offset, c.mFoundOffset) << c.mName;
    }
}
