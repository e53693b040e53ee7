/*
 * Checks the set of text ranges that OVRangeRegion keeps as text is added, removed, inserted and
 * deleted. Ranges run from a start up to but not including an end. Most tests build a region with
 * RegionOf, apply one change and compare the resulting list. Adding one range at a time merges as
 * it goes, while the constructor takes a list unchanged.
 */
#include "OVRangeRegion.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Range = OVGenericRange<int>;
using Ranges = std::vector<Range>;

// A region can be passed where the list is expected; the copy is a plain vector to compare with
// the expected ranges.
Ranges RangesFromList(const std::vector<Range>& list)
{
    return Ranges(list.begin(), list.end());
}

// Goes through AddRange so that the region starts out merged. The vector constructor would skip
// that.
OVRangeRegion RegionOf(const Ranges& ranges)
{
    OVRangeRegion region;
    for (const Range& range : ranges)
        region.AddRange(range);
    return region;
}

} // namespace

TEST(OVRangeRegionTest, AddingMergesRangesThatOverlapOrTouch)
{
    struct Case
    {
        Ranges added;
        Ranges expected;
    };
    // {10, 20} and {1, 5} stay apart until {4, 11} overlaps both and leaves {1, 20}. Ranges
    // meeting at 10 join as well. The empty {12, 12} and the reversed {30, 25} add nothing.
    const Case cases[] = {
        {{{5, 10}, {10, 12}}, {{5, 12}}},         {{{10, 20}, {1, 5}, {4, 11}}, {{1, 20}}},
        {{{10, 20}, {1, 5}}, {{1, 5}, {10, 20}}}, {{{10, 20}, {12, 12}}, {{10, 20}}},
        {{{10, 20}, {30, 25}}, {{10, 20}}},       {{{0, 10}, {2, 3}}, {{0, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RangesFromList(RegionOf(c.added)), c.expected);
}

TEST(OVRangeRegionTest, IntersectsAndIntersection)
{
    const OVRangeRegion touching = RegionOf({{10, 20}});
    // The end is exclusive: {10, 20} and {20, 30} share no offset, while {19, 30} shares 19. An
    // empty range intersects nothing, even inside the region.
    EXPECT_FALSE(touching.Intersects({20, 30}));
    EXPECT_TRUE(touching.Intersects({19, 30}));
    EXPECT_FALSE(touching.Intersects({15, 15}));

    const OVRangeRegion region = RegionOf({{0, 10}, {20, 30}});
    // Each range is cut to the asked part: {0, 10} keeps 5 to 10 and {20, 30} keeps 20 to 25.
    EXPECT_EQ(RangesFromList(region.Intersection({5, 25})), (Ranges{{5, 10}, {20, 25}}));
    EXPECT_TRUE(region.Intersection({10, 20}).empty());
}

TEST(OVRangeRegionTest, RemovingCutsSplitsAndDrops)
{
    struct Case
    {
        Ranges region;
        Range removed;
        Ranges expected;
    };
    // Removing {5, 45} shows all effects at once: the first range is cut at 5, the middle one
    // dropped, the last starts at 45. A range that only touches, is empty or is reversed changes
    // nothing.
    const Case cases[] = {
        {{{0, 100}}, {10, 20}, {{0, 10}, {20, 100}}},
        {{{0, 100}}, {0, 100}, {}},
        {{{0, 10}, {20, 30}, {40, 50}}, {5, 45}, {{0, 5}, {45, 50}}},
        {{{10, 20}}, {0, 15}, {{15, 20}}},
        {{{10, 20}}, {15, 40}, {{10, 15}}},
        {{{10, 20}}, {20, 30}, {{10, 20}}},
        {{{10, 20}}, {15, 15}, {{10, 20}}},
        {{{10, 20}}, {18, 12}, {{10, 20}}},
    };
    for (const Case& c : cases) {
        OVRangeRegion region = RegionOf(c.region);
        region.RemoveRange(c.removed);
        EXPECT_EQ(RangesFromList(region), c.expected) << c.removed.mStart << "-" << c.removed.mEnd;
    }
}

TEST(OVRangeRegionTest, FollowsInsertions)
{
    struct Case
    {
        Ranges region;
        int offset;
        int count;
        Ranges expected;
    };
    // An insertion in a gap moves only what follows it: 3 characters at 25 leave {10, 20} alone
    // and turn {30, 40} into {33, 43}. One behind the last range has no effect.
    const Case cases[] = {
        // The range the offset touches grows, even at its very start or end.
        {{{0, 100}}, 100, 1, {{0, 101}}},
        {{{10, 20}}, 10, 5, {{10, 25}}},
        {{{10, 20}, {30, 40}}, 25, 3, {{10, 20}, {33, 43}}},
        {{{10, 20}, {30, 40}}, 5, 2, {{12, 22}, {32, 42}}},
        {{{10, 20}}, 50, 2, {{10, 20}}},
    };
    for (const Case& c : cases) {
        OVRangeRegion region = RegionOf(c.region);
        region.AdjustForInsert(c.offset, c.count);
        EXPECT_EQ(RangesFromList(region), c.expected) << c.offset;
    }
}

TEST(OVRangeRegionTest, FollowsDeletions)
{
    struct Case
    {
        Ranges region;
        Range deleted;
        Ranges expected;
    };
    // Deleting {10, 15} takes out 5 characters. {20, 30} slides to {15, 25}. {12, 20} has its
    // start pulled back to 10 and its end to 20 - 5 = 15. {5, 11} and {14, 20} become {5, 10} and
    // {10, 15}, which touch and so merge.
    const Case cases[] = {
        {{{0, 100}}, {10, 15}, {{0, 95}}},
        {{{20, 30}}, {10, 15}, {{15, 25}}},
        {{{5, 12}}, {10, 15}, {{5, 10}}},
        {{{12, 20}}, {10, 15}, {{10, 15}}},
        // A range wholly inside the deleted text goes with it.
        {{{11, 13}, {40, 50}}, {10, 15}, {{35, 45}}},
        // What is left on both sides joins up.
        {{{5, 11}, {14, 20}}, {10, 15}, {{5, 15}}},
        {{{0, 5}}, {10, 15}, {{0, 5}}},
    };
    for (const Case& c : cases) {
        OVRangeRegion region = RegionOf(c.region);
        region.AdjustForDelete(c.deleted);
        EXPECT_EQ(RangesFromList(region), c.expected) << c.region.front().mStart;
    }
}

TEST(OVRangeRegionTest, ConstructionKeepsTheRangesAsGiven)
{
    // The touching pair stays separate and the empty, out-of-order {3, 3} is kept. Callers wanting
    // a merged region have to add the ranges instead.
    const OVRangeRegion region(Ranges{{5, 10}, {10, 12}, {3, 3}});
    EXPECT_EQ(RangesFromList(region), (Ranges{{5, 10}, {10, 12}, {3, 3}}));
    EXPECT_EQ(region.GetObjectID(), -1);
    EXPECT_FALSE(region.GetInvalidateTouchedRanges());

    OVRangeRegion flagged(region);
    flagged.SetInvalidateTouchedRanges(true);
    // A copy takes the flag along with the ranges.
    const OVRangeRegion copy(flagged);
    EXPECT_TRUE(copy.GetInvalidateTouchedRanges());
    EXPECT_EQ(RangesFromList(copy), RangesFromList(region));
}
