/*
 * Walks the style runs of a text with OVQuireParagraphIterator and reads each run through
 * OVQuireParagraph. The iterator yields a record or null, and the paragraph object wraps that
 * record to answer range, style, alignment, spacing and embedded item. A flag decides whether
 * paragraph ends split runs as style changes do. Most tests share the text built by MakeRuns, so
 * their expected offsets all come from that one layout.
 */
#include "OVQuireParagraphIterator.h"

#include "QuireTextTestSupport.h"

#include "OVEmbeddedRef.h"
#include "OVQuireParagraph.h"
#include "QuireAttributes.h"
#include "QuireEmbedCallback.h"
#include "QuireEmbeds.h"
#include "QuireEngineMemory.h"
#include "QuireMemory.h"
#include "QuireSelection.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

class OVQuireParagraphIteratorTest : public QuireTextTest
{
protected:
    static void SetPointSize(OVQuireText& text, int start, int end, int points)
    {
        quire_style_info style{};
        quire_style_info mask{};
        // Sizes are fixed point with 16 fraction bits, so 14 points are stored as 917504. The mask
        // marks the size as the only field to change.
        style.point_size = points << 16;
        mask.point_size = -1;
        const std::int32_t range[2] = {start, end};
        quire_set_style_info(text.GetQuireRef(), range, &style, &mask, 0);
    }

    static void SetAlignment(OVQuireText& text, int start, int end, int alignment)
    {
        par_info par{};
        par_info mask{};
        par.justification = static_cast<std::int16_t>(alignment);
        mask.justification = -1;
        const std::int32_t range[2] = {start, end};
        quire_set_par_info(text.GetQuireRef(), range, &par, &mask, 0);
    }

    // Covers the whole text, so every run has the same spacing and a test may look at the first
    // one alone.
    static void SetSpacing(OVQuireText& text, std::int32_t spacing)
    {
        par_info par{};
        par_info mask{};
        par.spacing = spacing;
        mask.spacing = -1;
        const std::int32_t range[2] = {0, text.GetLength()};
        quire_set_par_info(text.GetQuireRef(), range, &par, &mask, 0);
    }

    // "aa" plain, "BB" bold, "cc" plain, "DD" italic, a mark, then a centred
    // paragraph "EE".
    void MakeRuns(OVQuireText& text)
    {
        // The offsets are aa 0 to 2, BB 2 to 4, cc 4 to 6, DD 6 to 8, the return at 8 and EE 9 to
        // 11, for a length of 11.
        SetText(text, "aaBBccDD\rEE");
        SetStyleEntry(text, 2, 4, kQuireBold);
        SetStyleEntry(text, 6, 8, kQuireItalic);
        SetAlignment(text, 9, 11, 1);
    }
};

using Ranges = std::vector<OVGenericRange<int>>;

TEST_F(OVQuireParagraphIteratorTest, NextAndPreviousVisitTheRunsOverlappingTheRange)
{
    OVQuireText text(nullptr, nullptr);
    MakeRuns(text);
    // The range 3 to 10 starts inside BB and ends inside EE, yet both runs come out whole, not cut
    // to the range. The return and EE have the same style and are still separate, {8, 9} and {9,
    // 11}, because the iterator was asked to split at paragraphs.
    const Ranges expected = {{2, 4}, {4, 6}, {6, 8}, {8, 9}, {9, 11}};

    Ranges forward;
    {
        OVQuireParagraphIterator runs(text, OVRangeSpec(3, 10), 1);
        while (quire_style_walker* record = runs.Next())
            forward.push_back(OVQuireParagraph(record).GetRange());
    }
    EXPECT_EQ(forward, expected);

    Ranges backward;
    {
        // A fresh iterator is needed for each direction: Previous as the first call starts at the
        // last run of the range. Inserting at the front turns the result round, so the same
        // expected list serves both ways.
        OVQuireParagraphIterator runs(text, OVRangeSpec(3, 10), 1);
        while (quire_style_walker* record = runs.Previous())
            backward.insert(backward.begin(), OVQuireParagraph(record).GetRange());
    }
    EXPECT_EQ(backward, expected);
}

TEST_F(OVQuireParagraphIteratorTest, WithoutParagraphsARunEndsOnlyAtTheNextStyle)
{
    OVQuireText text(nullptr, nullptr);
    MakeRuns(text);
    Ranges runs;
    // With the flag 0 the return no longer ends a run, so it joins EE in {8, 11}, although the two
    // paragraphs are aligned differently.
    OVQuireParagraphIterator iterator(text, OVRangeSpec(7, 11), 0);
    while (quire_style_walker* record = iterator.Next())
        runs.push_back(OVQuireParagraph(record).GetRange());
    EXPECT_EQ(runs, (Ranges{{6, 8}, {8, 11}}));
}

TEST_F(OVQuireParagraphIteratorTest, ARunInsideTheRangeIsWalkedOnceAndOutsideRangesAreClamped)
{
    OVQuireText text(nullptr, nullptr);
    MakeRuns(text);
    {
        // The range matches BB exactly. Neither neighbour may be returned just for touching its
        // ends.
        OVQuireParagraphIterator runs(text, OVRangeSpec(2, 4), 1);
        ASSERT_NE(runs.Next(), nullptr);
        EXPECT_EQ(runs.Next(), nullptr);
    }
    {
        OVQuireParagraphIterator runs(text, OVRangeSpec(2, 4), 1);
        ASSERT_NE(runs.Previous(), nullptr);
        EXPECT_EQ(runs.Previous(), nullptr);
    }
    OVQuireText empty(nullptr, nullptr);
    OVQuireParagraphIterator none(empty, OVDocumentRangeSpec(), 1);
    EXPECT_EQ(none.Next(), nullptr);
    // Past the end: the empty range at the end, held by the last run.
    OVQuireParagraphIterator beyond(text, OVRangeSpec(40, 90), 1);
    // Both 40 and 90 are cut to the length 11. That empty range still yields the run that ends
    // there, once, whereas an empty text yields none.
    quire_style_walker* last = beyond.Next();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(OVQuireParagraph(last).GetRange(), OVGenericRange<int>(9, 11));
    EXPECT_EQ(beyond.Next(), nullptr);
}

TEST_F(OVQuireParagraphIteratorTest, ARunAnswersItsStyleAndParagraphFormat)
{
    OVQuireText text(nullptr, nullptr);
    MakeRuns(text);
    // BB is already bold, and this style is added to it, not put in its place: the run answers
    // both bits together as 0x8001.
    SetStyleEntry(text, 2, 4, kQuireAllCaps);
    SetPointSize(text, 2, 4, 14);

    // The record follows the iterator, so each run is read before the next
    // step.
    OVQuireParagraphIterator runs(text, OVDocumentRangeSpec(), 1);
    const OVQuireParagraph plain(runs.Next());
    ASSERT_TRUE(plain.IsValid());
    EXPECT_EQ(plain.GetStyleBits(), 0);
    EXPECT_EQ(plain.GetPointSize(), 12);

    const OVQuireParagraph bold(runs.Next());
    ASSERT_TRUE(bold.IsValid());
    EXPECT_EQ(bold.GetStyleBits(), 0x8001);
    EXPECT_TRUE(bold.IsUpperCase());
    EXPECT_FALSE(bold.IsLowerCase());
    EXPECT_EQ(bold.GetPointSize(), 14);
    EXPECT_EQ(bold.GetFontName(), mApp->GetDefaultFontName());
    EXPECT_FALSE(bold.HasEmbed());
    EXPECT_EQ(bold.GetAlignment(), 0);

    quire_style_walker* record = nullptr;
    quire_style_walker* last = nullptr;
    // Next returns null at the end, so the record before it is kept aside. It is read while the
    // iterator is still alive.
    while ((record = runs.Next()))
        last = record;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(OVQuireParagraph(last).GetAlignment(), 1);
}

TEST_F(OVQuireParagraphIteratorTest, ARunOfAnEmbeddedItemAnswersTheItem)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "ab");
    InsertHeaderFieldItem(text, 1);
    // The item takes two positions, 1 to 3, which is why its run below has length two.
    ASSERT_EQ(Text(text), "a[]b");

    OVQuireParagraphIterator runs(text, OVRangeSpec(1, 3), 1);
    const OVQuireParagraph run(runs.Next());
    ASSERT_TRUE(run.IsValid());
    EXPECT_EQ(run.GetRange(), OVGenericRange<int>(1, 3));
    ASSERT_TRUE(run.HasEmbed());
    EXPECT_EQ(run.GetEmbed().GetType(), OVEmbeddedRef::kHeaderField);
}

TEST_F(OVQuireParagraphIteratorTest, SpacingCodesNameSingleOneAndAHalfAndOther)
{
    struct Case
    {
        std::int32_t spacing;
        std::int32_t code;
    };
    // The engine's 0 adds no spacing: single, like 1.0.
    for (const Case& c :
         {Case{0, 1}, Case{0x10000, 1}, Case{0x18000, 2}, Case{0x20000, 3}, Case{0x14000, 3}}) {
        SCOPED_TRACE(c.spacing);
        OVQuireText text(nullptr, nullptr);
        SetText(text, "one\rtwo");
        SetSpacing(text, c.spacing);
        OVQuireParagraphIterator runs(text, OVDocumentRangeSpec(), 1);
        EXPECT_EQ(OVQuireParagraph(runs.Next()).GetSpacingCode(), c.code);
    }
}

} // namespace
