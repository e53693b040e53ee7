#include "OVTextEditJournal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

// A range [100, 200] measured at a mark, followed through what came after.
TEST(OVTextEditJournalTest, ARangeFollowsEditsBeforeItAndIsLostToWhatMeetsIt)
{
    struct Case
    {
        const char* mWhat;
        std::function<void(OVTextEditJournal&)> mAfter;
        bool mKept;
        int mStart;
        int mEnd;
    };
    const Case cases[] = {
        {"nothing", [](OVTextEditJournal&) {}, true, 100, 200},
        {"typed before", [](OVTextEditJournal& j) { j.Record(10, 3); }, true, 103, 203},
        {"removed before", [](OVTextEditJournal& j) { j.Record(10, -5); }, true, 95, 195},
        {"typed after", [](OVTextEditJournal& j) { j.Record(201, 3); }, true, 100, 200},
        {"removed after", [](OVTextEditJournal& j) { j.Record(201, -50); }, true, 100, 200},
        {"typed at its start", [](OVTextEditJournal& j) { j.Record(100, 1); }, false, 0, 0},
        {"typed at its end", [](OVTextEditJournal& j) { j.Record(200, 1); }, false, 0, 0},
        {"typed inside", [](OVTextEditJournal& j) { j.Record(150, 1); }, false, 0, 0},
        {"removed up to its start", [](OVTextEditJournal& j) { j.Record(90, -10); }, false, 0, 0},
        {"removed from its end on", [](OVTextEditJournal& j) { j.Record(200, -10); }, false, 0, 0},
        {"removed around it", [](OVTextEditJournal& j) { j.Record(50, -500); }, false, 0, 0},
        {"lines laid out before", [](OVTextEditJournal& j) { j.RecordRelaid(0, 99); }, true, 100,
         200},
        {"lines laid out after", [](OVTextEditJournal& j) { j.RecordRelaid(201, 400); }, true, 100,
         200},
        {"lines laid out over its end", [](OVTextEditJournal& j) { j.RecordRelaid(200, 400); },
         false, 0, 0},
        {"lines laid out inside", [](OVTextEditJournal& j) { j.RecordRelaid(120, 130); }, false, 0,
         0},
        // Offsets as they stand when each happens.
        {"typed before, then lines laid out where it now stands",
         [](OVTextEditJournal& j) {
             j.Record(0, 20);
             j.RecordRelaid(110, 125);
         },
         false, 0, 0},
        {"typed before, then lines laid out only where it stood",
         [](OVTextEditJournal& j) {
             j.Record(0, 20);
             j.RecordRelaid(100, 119);
         },
         true, 120, 220},
    };
    for (const Case& test : cases) {
        OVTextEditJournal journal;
        journal.Record(5, 1);
        const std::uint64_t mark = journal.GetMark();
        test.mAfter(journal);
        OVGenericRange<int> range(100, 200);
        ASSERT_EQ(journal.Follow(mark, range), test.mKept) << test.mWhat;
        if (test.mKept) {
            EXPECT_EQ(range.mStart, test.mStart) << test.mWhat;
            EXPECT_EQ(range.mEnd, test.mEnd) << test.mWhat;
        }
    }
}

// A mark of another journal, or one older than the journal keeps, follows
// nothing.
TEST(OVTextEditJournalTest, ForeignAndForgottenMarksAreRefused)
{
    OVTextEditJournal one;
    OVTextEditJournal other;
    OVGenericRange<int> range(100, 200);
    EXPECT_FALSE(one.Follow(other.GetMark(), range));
    EXPECT_TRUE(one.Follow(one.GetMark(), range));

    const std::uint64_t old = one.GetMark();
    for (int i = 0; i < 10000; ++i)
        one.Record(0, 1);
    EXPECT_FALSE(one.Follow(old, range));
    EXPECT_TRUE(one.Follow(one.GetMark() - 1, range));
}
