/*
 * Checks a journal of text edits that lets positions measured earlier be brought up to date. A
 * caller takes a mark, edits are recorded after it, and the mark then serves two questions: where
 * a range of that time stands now, and which span of the present text has been changed since.
 * Offsets in a record refer to the text as it stands at that moment, so the order of records
 * matters. A mark means something only to the journal that gave it, and only while that journal
 * still keeps the records after it.
 */
#include "OVTextEditJournal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

// A range [100, 200] measured at a mark, followed through what came after.
TEST(OVTextEditJournalTest, ARangeFollowsEditsBeforeItAndIsLostToWhatMeetsIt)
{
    struct Case
    {
        const char* mWhat;
        std::function<void(OVTextEditJournal&)> mAfter;
        // When false, the start and end below are placeholders and are not compared.
        bool mKept;
        int mStart;
        int mEnd;
    };
    // A positive delta inserts at the offset, a negative one removes that many characters from it
    // on. Touching counts as meeting: removing 10 at 90 ends right at 100 and loses the range,
    // while removing 5 at 10 only shifts it to 95..195. Laying out lines or formatting paragraphs
    // moves nothing, but loses a range it overlaps.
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
        {"paragraphs formatted before", [](OVTextEditJournal& j) { j.RecordFormatted(10, 20); },
         true, 100, 200},
        {"paragraphs formatted over its start",
         [](OVTextEditJournal& j) { j.RecordFormatted(90, 100); }, false, 0, 0},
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
        // Recorded before the mark, so it must not count: otherwise the "nothing" case would give
        // 101..201.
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
    // Both journals are empty here, so the mark itself has to tell them apart.
    EXPECT_FALSE(one.Follow(other.GetMark(), range));
    EXPECT_TRUE(one.Follow(one.GetMark(), range));

    const std::uint64_t old = one.GetMark();
    for (int i = 0; i < 10000; ++i)
        one.Record(0, 1);
    EXPECT_FALSE(one.Follow(old, range));
    // One step back from the newest mark is still within what is kept; this relies on marks being
    // numbers that rise with the records.
    EXPECT_TRUE(one.Follow(one.GetMark() - 1, range));
}

// The span of what edits wrote holds every changed character: the text
// before it and after it is the text that stood there at the mark. A model
// text of numbered characters is edited beside the journal.
TEST(OVTextEditJournalTest, TheEditedSpanHoldsEveryChangeAndNoMore)
{
    struct Edit
    {
        // Counted in the text as the edits before this one left it.
        std::int32_t mOffset;
        std::int32_t mDelta;
    };
    struct Case
    {
        const char* mWhat;
        std::vector<Edit> mEdits;
        // The span expected, when it is exactly known.
        int mStart;
        int mEnd;
    };
    // For the edits at 90 and then 10, the first writes 90..92, the second writes 10..13 and
    // pushes the first to 93..95, so one span 10..95 covers both. A pure removal leaves an empty
    // span where the text closed up.
    const Case cases[] = {
        {"one letter typed", {{50, 1}}, 50, 51},
        {"two letters typed on", {{50, 1}, {51, 1}}, 50, 52},
        {"typed then taken back", {{50, 1}, {50, -1}}, 50, 50},
        {"a word removed", {{50, -4}}, 50, 50},
        {"typed far after, then before", {{90, 2}, {10, 3}}, 10, 95},
        {"removed around what was typed", {{50, 5}, {40, -30}}, 40, 40},
        {"removed from inside what was typed on", {{50, 5}, {52, -10}}, 50, 52},
        {"a return typed, then a line of text", {{20, 1}, {21, 12}}, 20, 33},
        {"replaced: removed then typed", {{30, -6}, {30, 2}}, 30, 32},
        {"lines laid out only", {}, 0, 0},
    };
    for (const Case& test : cases) {
        OVTextEditJournal journal;
        // Each number equals its original index and typed characters are -1, so a changed or
        // shifted character outside the span cannot pass for the old one.
        std::vector<int> text(100);
        for (int i = 0; i < 100; ++i)
            text[static_cast<std::size_t>(i)] = i;
        const std::vector<int> before = text;
        const std::uint64_t mark = journal.GetMark();
        // Layout alone is no edit: the case without edits expects mEdited to stay false despite
        // this record.
        journal.RecordRelaid(0, 99);
        for (const Edit& edit : test.mEdits) {
            // Found anew for each edit, since inserting or erasing invalidates iterators into the
            // vector.
            const auto at = text.begin() + edit.mOffset;
            if (edit.mDelta > 0)
                text.insert(at, static_cast<std::size_t>(edit.mDelta), -1);
            else
                text.erase(at, at - edit.mDelta);
            journal.Record(edit.mOffset, edit.mDelta);
            journal.RecordRelaid(edit.mOffset, edit.mOffset + 40);
        }
        OVTextEditJournal::EditedSpan span;
        ASSERT_TRUE(journal.GetEditedSpan(mark, span)) << test.mWhat;
        EXPECT_EQ(span.mEdited, !test.mEdits.empty()) << test.mWhat;
        EXPECT_EQ(span.mDelta, static_cast<int>(text.size()) - 100) << test.mWhat;
        if (!span.mEdited)
            continue;
        EXPECT_EQ(span.mStart, test.mStart) << test.mWhat;
        EXPECT_EQ(span.mEnd, test.mEnd) << test.mWhat;
        ASSERT_LE(span.mStart, span.mEnd) << test.mWhat;
        for (int i = 0; i < span.mStart; ++i)
            ASSERT_EQ(text[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)])
                << test.mWhat;
        // Behind the span the old text is shifted by the net delta: with 5 characters added and
        // the span ending at 95, text[95] must be before[90].
        for (int i = span.mEnd; i < static_cast<int>(text.size()); ++i)
            ASSERT_EQ(text[static_cast<std::size_t>(i)],
                      before[static_cast<std::size_t>(i - span.mDelta)])
                << test.mWhat;
    }
    // A new format reaches what it covers, and moves nothing.
    OVTextEditJournal journal;
    const std::uint64_t mark = journal.GetMark();
    journal.Record(70, 2);
    // Unlike layout, formatting widens the span: 10..20 joined with the typed 70..72 gives 10..72,
    // while the delta stays at the 2 typed characters.
    journal.RecordFormatted(10, 20);
    OVTextEditJournal::EditedSpan span;
    ASSERT_TRUE(journal.GetEditedSpan(mark, span));
    EXPECT_TRUE(span.mEdited);
    EXPECT_EQ(span.mStart, 10);
    EXPECT_EQ(span.mEnd, 72);
    EXPECT_EQ(span.mDelta, 2);
    EXPECT_FALSE(OVTextEditJournal().GetEditedSpan(journal.GetMark(), span))
        << "a mark of another journal";
}
