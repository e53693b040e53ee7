/*
 * Checks a list of text ranges that follows edits: how ranges are added, shifted, stretched or
 * dropped, and how the list goes through a stream. Lists are built through ListOf or read back
 * from memory, then copied into a plain vector and compared with literal ranges. The flag given to
 * ListOf decides whether a range touched by an edit is dropped or kept and adjusted.
 */
#include "OVSmartRanges.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;
using Ranges = std::vector<Range>;
using IgnoreRanges = OVSmartRanges<Range>;

Ranges SmartRangesFromList(const std::vector<Range>& list)
{
    return Ranges(list.begin(), list.end());
}

IgnoreRanges ListOf(const Ranges& ranges, bool invalidateTouched = true)
{
    // The ranges pass through AddRange one by one, so a starting list obeys the same ordering
    // rules as later additions.
    IgnoreRanges list;
    list.SetInvalidateTouchedRanges(invalidateTouched);
    for (const Range& range : ranges)
        list.AddRange(range);
    return list;
}

} // namespace

TEST(OVSmartRangesTest, IgnoreRangesKeepOverlapsInArrivalOrder)
{
    IgnoreRanges list = ListOf({{2, 6}, {5, 7}});
    // {5, 8} starts where {5, 7} does and goes after it. The empty {4, 4} is not stored, and {1,
    // 3} goes to the front although it comes last: arrival order only settles equal starts.
    list.AddRange({5, 8});
    EXPECT_EQ(SmartRangesFromList(list), (Ranges{{2, 6}, {5, 7}, {5, 8}}));
    list.AddRange({4, 4});
    EXPECT_EQ(SmartRangesFromList(list), (Ranges{{2, 6}, {5, 7}, {5, 8}}));
    list.AddRange({1, 3});
    EXPECT_EQ(SmartRangesFromList(list), (Ranges{{1, 3}, {2, 6}, {5, 7}, {5, 8}}));
}

TEST(OVSmartRangesTest, EditsThatTouchAnIgnoreRangeDropIt)
{
    struct Case
    {
        int offset;
        // Positive inserts that many characters, negative deletes them from offset on. Offset 18
        // with -4 removes {18, 22}, which cuts into {10, 20} and drops it, while {30, 40} moves
        // back to {26, 36}.
        int count;
        Ranges expected;
    };
    // Typing inside a word, at its start or at its end drops it; typing
    // before it shifts it. Deleting into it, next to it or around it drops
    // it too.
    const Case cases[] = {
        {12, 1, {{31, 41}}},
        {10, 1, {{31, 41}}},
        {20, 1, {{31, 41}}},
        {5, 2, {{12, 22}, {32, 42}}},
        {25, -3, {{10, 20}, {27, 37}}},
        {18, -4, {{26, 36}}},
        {20, -2, {{28, 38}}},
        {8, -2, {{28, 38}}},
        {12, -3, {{27, 37}}},
        {5, -30, {}},
        {0, -5, {{5, 15}, {25, 35}}},
    };
    for (const Case& c : cases) {
        IgnoreRanges list = ListOf({{10, 20}, {30, 40}});
        if (c.count > 0)
            list.AdjustForInsert(c.offset, c.count);
        else
            list.AdjustForDelete({c.offset, c.offset - c.count});
        EXPECT_EQ(SmartRangesFromList(list), c.expected) << c.offset << " " << c.count;
    }
}

TEST(OVSmartRangesTest, ARangeThatWouldPassTheLargestOffsetGoesInsteadOfWrapping)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    for (const bool invalidateTouched : {true, false}) {
        // Far past any text, as a file may say.
        IgnoreRanges list = ListOf({{10, 20}, {kMax - 9, kMax - 5}}, invalidateTouched);
        list.AdjustForInsert(0, 4);
        EXPECT_EQ(SmartRangesFromList(list), (Ranges{{14, 24}, {kMax - 5, kMax - 1}}))
            << invalidateTouched;
        // The second range now ends at kMax - 1, so two more would carry its end past kMax. It
        // goes whatever the flag says, since the insertion lies before both ranges and touches
        // neither.
        list.AdjustForInsert(0, 2);
        EXPECT_EQ(SmartRangesFromList(list), (Ranges{{16, 26}})) << invalidateTouched;
    }
    // The range the insertion touches, when it is kept and stretched.
    IgnoreRanges touched = ListOf({{kMax - 9, kMax - 1}}, false);
    touched.AdjustForInsert(kMax - 5, 1);
    EXPECT_EQ(SmartRangesFromList(touched), (Ranges{{kMax - 9, kMax}}));
    // The first insertion brought the end to exactly kMax, which still fits. One more does not, so
    // the range goes even though touched ranges are kept.
    touched.AdjustForInsert(kMax - 5, 1);
    EXPECT_TRUE(touched.empty());
}

TEST(OVSmartRangesTest, DeletionTreatsEachRangeOnItsOwn)
{
    struct Case
    {
        bool invalidateTouched;
        Range deleted;
        Ranges expected;
    };
    // {3, 4} ends before the deletion although it comes after a range that
    // reaches into it.
    const Case cases[] = {
        {true, {6, 8}, {{3, 4}, {12, 15}}},
        {false, {6, 8}, {{2, 8}, {3, 4}, {12, 15}}},
        // Wholly inside: gone, whatever the flag.
        {false, {11, 20}, {{2, 10}, {3, 4}}},
        {false, {3, 4}, {{2, 9}, {13, 16}}},
        // An empty or reversed deletion changes nothing.
        {true, {5, 5}, {{2, 10}, {3, 4}, {14, 17}}},
        {true, {8, 5}, {{2, 10}, {3, 4}, {14, 17}}},
    };
    for (const Case& c : cases) {
        // The starts ascend but the ends do not, as {2, 10} encloses {3, 4}. With the flag off,
        // deleting {6, 8} shortens the first to {2, 8} and moves {14, 17} to {12, 15}.
        IgnoreRanges list = ListOf({{2, 10}, {3, 4}, {14, 17}}, c.invalidateTouched);
        list.AdjustForDelete(c.deleted);
        EXPECT_EQ(SmartRangesFromList(list), c.expected)
            << c.invalidateTouched << " " << c.deleted.mStart << "-" << c.deleted.mEnd;
    }
}

TEST(OVSmartRangesTest, StreamsTheFlagTheCountAndTheRanges)
{
    for (const Ranges& ranges : {Ranges{}, Ranges{{1, 4}, {9, 12}}}) {
        IgnoreRanges written = ListOf(ranges);
        OVMemObject memory(0, 64);
        {
            OVOStream writer(memory);
            written.Write(writer);
        }
        // Flag (16 bits), count (32 bits), then two 32-bit words per range.
        EXPECT_EQ(memory.GetLength(), static_cast<std::int32_t>(2 + 4 + 8 * ranges.size()));
        memory.SetPosition(0);
        // The target starts with another range and the opposite flag, so the checks pass only if
        // Read replaces both.
        IgnoreRanges read = ListOf({{100, 200}}, false);
        OVIStream reader(memory);
        read.Read(reader);
        EXPECT_TRUE(read.GetInvalidateTouchedRanges());
        EXPECT_EQ(SmartRangesFromList(read), ranges);
    }
}

TEST(OVSmartRangesTest, ReadsRangesAsStoredAndRefusesCountsThatDoNotFit)
{
    // Flag true, then a count, then two ranges stored out of order.
    const auto store = [](OVMemObject& memory, std::int32_t count) {
        {
            OVOStream writer(memory);
            writer.WriteBool(true);
            writer.WriteLong(count);
            writer.WriteRange({9, 12});
            writer.WriteRange({1, 4});
        }
        memory.SetPosition(0);
    };

    OVMemObject asStored(0, 64);
    store(asStored, 2);
    IgnoreRanges list;
    OVIStream reader(asStored);
    list.Read(reader);
    // Read keeps the stored order, where AddRange would have put {1, 4} first.
    EXPECT_EQ(SmartRangesFromList(list), (Ranges{{9, 12}, {1, 4}}));

    OVMemObject negative(0, 64);
    store(negative, -1);
    IgnoreRanges none = ListOf({{1, 2}});
    OVIStream negativeReader(negative);
    none.Read(negativeReader);
    EXPECT_TRUE(none.empty());

    // Three ranges need 24 bytes where only 16 follow the count. The largest count, times 8 bytes,
    // does not even fit 32 bits.
    for (const std::int32_t count : {3, 0x7FFFFFFF}) {
        OVMemObject damaged(0, 64);
        store(damaged, count);
        IgnoreRanges target;
        OVIStream damagedReader(damaged);
        try {
            target.Read(damagedReader);
            ADD_FAILURE() << "count " << count << " was accepted";
        } catch (const OVException& e) {
            EXPECT_EQ(e.GetMessage(), "Corrupted file");
        }
    }
}
