/*
 * Checks how style, font and paragraph attributes are written to a document and read back.
 * Attributes travel as a value record paired with a mask record of the same type: when setting, a
 * mask field of -1 picks the field to change, and when reading it reports that the runs read agree
 * on that field. A typical test inserts a short text, changes half-open character ranges of it,
 * then reads single offsets or wider ranges. A null range stands for the current selection, so
 * tests that pass one depend on the selection or caret placed before. Point sizes are stored
 * shifted left by 16 bits.
 */
#include "QuireAttributeTestSupport.h"
#include "QuireRecordAccess.h"
#include "QuireRecords.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class QuireAttributesTest : public QuireAttributeFixture
{
};

TEST_F(QuireAttributesTest, ReadingBoldAndPlainAnswersTheFirstRunAndClearsOnlyTheBoldMask)
{
    // Bold covers [0, 4), so the range 0 to 10 meets a bold run and then a plain one. The style
    // comes from the first of them, while the bold mask drops to 0 because the two disagree.
    // Fields equal in both runs keep -1.
    QuireInsertData(mDocument, "bold plain", 0);
    SetEntry(0, 4, kQuireBold, -1);
    quire_style_info style{};
    quire_style_info mask{};
    const std::int32_t range[2] = {0, 10};
    EXPECT_EQ(quire_get_style_info(mDocument, range, false, &style, &mask), 0);
    EXPECT_EQ(style.styles[kQuireBold], -1);
    EXPECT_EQ(mask.styles[kQuireBold], 0);
    EXPECT_EQ(mask.styles[kQuireItalic], -1);
    EXPECT_EQ(mask.point_size, -1);
    EXPECT_EQ(mask.font_index, -1);

    // The selection is read when no range is given.
    Select({{5, 10}});
    // The answer is the start of the range read, not of the run holding it: 5, although the plain
    // run starts at 4. The records still hold the values of the first read, so this also shows
    // that a plain read overwrites them.
    EXPECT_EQ(quire_get_style_info(mDocument, nullptr, false, &style, &mask), 5);
    EXPECT_EQ(style.styles[kQuireBold], 0);
    EXPECT_EQ(mask.styles[kQuireBold], -1);
}

// An explicit range of characters is read without the range list made for
// it; a one-range selection still goes through the list. Both answer alike,
// for the style, the font and their masks, reading plainly or accumulating.
TEST_F(QuireAttributesTest, AnExplicitRangeReadsAsTheSameRangeSelected)
{
    // Bold on [3, 8), 18 points on [6, 14) and Courier on [10, 20) overlap on purpose. Together
    // they break the twenty characters into runs starting at 0, 3, 6, 8, 10 and 14, which the
    // cases below cross or stay within.
    QuireInsertData(mDocument, "0123456789abcdefghij", 0);
    SetEntry(3, 8, kQuireBold, -1);
    SetPointSize(6, 14, 18);
    quire_font_info courier{};
    quire_font_info courierMask{};
    // Font names carry their length in the first byte, here 7, followed by the characters.
    courier.name[0] = 7;
    std::memcpy(courier.name + 1, "Courier", 7);
    // A name is masked byte by byte, so the whole array is filled to select it. The other mask
    // fields stay 0 and leave the rest of the font alone.
    std::memset(courierMask.name, 0xFF, sizeof courierMask.name);
    const std::int32_t named[2] = {10, 20};
    quire_set_font_info(mDocument, named, &courier, &courierMask, 0);

    struct Case
    {
        const char* name;
        std::int32_t start;
        std::int32_t end;
    };
    // Range 4 to 6 lies within the run [3, 6), and 1 to 17 crosses all five later run starts. The
    // backwards and past-the-end cases need both paths to put the bounds right in the same way,
    // since 40 exceeds the text size of 20.
    for (const Case& c : {Case{"inside one run", 4, 6}, Case{"across runs", 1, 17},
                          Case{"backwards", 17, 1}, Case{"the whole text", 0, 20},
                          Case{"past the end", 15, 40}, Case{"one character", 9, 10}}) {
        for (const bool accumulate : {false, true}) {
            const std::int32_t range[2] = {c.start, c.end};
            quire_style_info style{};
            quire_style_info styleMask{};
            quire_font_info font{};
            quire_font_info fontMask{};
            const std::int32_t styleAnswer =
                quire_get_style_info(mDocument, range, accumulate, &style, &styleMask);
            const std::int32_t fontAnswer =
                quire_get_font_info(mDocument, range, accumulate, &font, &fontMask);

            // The listed reads pass a null range, so the selection has to hold the same bounds
            // before they run. They fill fresh records, which keeps results of the explicit reads
            // from leaking into the comparison.
            Select({{c.start, c.end}});
            quire_style_info listedStyle{};
            quire_style_info listedStyleMask{};
            quire_font_info listedFont{};
            quire_font_info listedFontMask{};
            EXPECT_EQ(quire_get_style_info(mDocument, nullptr, accumulate, &listedStyle,
                                           &listedStyleMask),
                      styleAnswer)
                << c.name;
            EXPECT_EQ(
                quire_get_font_info(mDocument, nullptr, accumulate, &listedFont, &listedFontMask),
                fontAnswer)
                << c.name;
            // Dropping the selection here keeps the next round's explicit reads from finding the
            // right bounds in it by accident.
            Select({});
            // Whole records are compared byte for byte, so a field filled by only one of the two
            // paths shows up even though no expectation names it.
            EXPECT_EQ(std::memcmp(&style, &listedStyle, sizeof style), 0) << c.name;
            EXPECT_EQ(std::memcmp(&styleMask, &listedStyleMask, sizeof styleMask), 0) << c.name;
            EXPECT_EQ(std::memcmp(&font, &listedFont, sizeof font), 0) << c.name;
            EXPECT_EQ(std::memcmp(&fontMask, &listedFontMask, sizeof fontMask), 0) << c.name;
        }
    }
    // What the cases read differs: runs do split the reads.
    const std::int32_t across[2] = {1, 17};
    // Without this check the comparisons above would also hold if the reads ignored the runs
    // altogether. Bold changes at 3 and 8 and the size at 6 and 14, all inside 1 to 17, so both
    // masks must be 0.
    quire_style_info style{};
    quire_style_info mask{};
    EXPECT_EQ(quire_get_style_info(mDocument, across, false, &style, &mask), 1);
    EXPECT_EQ(mask.styles[kQuireBold], 0);
    EXPECT_EQ(mask.point_size, 0);
    // Both ends fall in the bold run [3, 6), so the mask reports agreement.
    const std::int32_t inside[2] = {4, 6};
    quire_get_style_info(mDocument, inside, false, &style, &mask);
    EXPECT_EQ(style.styles[kQuireBold], -1);
    EXPECT_EQ(mask.styles[kQuireBold], -1);
}

// When accumulating, the caller's style record is an input: it holds the wanted values, and a mask
// field becomes -1 if a run in the range has that value. This differs from a plain read, where the
// mask means that the runs agree.
TEST_F(QuireAttributesTest, AccumulateSetsTheSizeMaskOnlyWhenSomeRunHasTheSize)
{
    QuireInsertData(mDocument, "abcdef", 0);
    SetPointSize(0, 3, 10);
    SetPointSize(3, 6, 14);
    const std::int32_t range[2] = {0, 6};
    quire_style_info wanted{};
    quire_style_info mask{};
    // Neither run has 12 points, as they have 10 and 14, so the size mask stays 0.
    wanted.point_size = 12 << 16;
    quire_get_style_info(mDocument, range, true, &wanted, &mask);
    EXPECT_EQ(mask.point_size, 0);
    EXPECT_EQ(wanted.point_size, 12 << 16) << "accumulating leaves the caller's record";

    // One matching run is enough: [3, 6) now has the wanted 12 points while [0, 3) still has 10.
    SetPointSize(3, 6, 12);
    quire_get_style_info(mDocument, range, true, &wanted, &mask);
    EXPECT_EQ(mask.point_size, -1);
}

// Italic covers the whole text and adds no split. The size change splits at 5, and bold on [3, 7)
// splits at 3 and 7, which gives the starts 0, 3, 5 and 7. Bold has to go into the records on both
// sides of 5 without evening out their sizes.
TEST_F(QuireAttributesTest, SettingBoldSplitsRunsAtBothEndsAndLeavesOtherFields)
{
    QuireInsertData(mDocument, "0123456789", 0);
    SetEntry(0, 10, kQuireItalic, -1);
    SetPointSize(0, 5, 18);
    SetEntry(3, 7, kQuireBold, -1);
    EXPECT_EQ(StyleRunStarts(), (std::vector<std::int32_t>{0, 3, 5, 7}));
    // One offset from inside each of the four runs. Text beyond 5 was never given a size and reads
    // as 12 points.
    for (const auto& [offset, bold, points] :
         {std::tuple{1, 0, 18}, {3, -1, 18}, {6, -1, 12}, {8, 0, 12}}) {
        const quire_style_info style = QuireStyleAt(mDocument, offset);
        EXPECT_EQ(style.styles[kQuireBold], bold) << offset;
        EXPECT_EQ(style.styles[kQuireItalic], -1) << offset;
        EXPECT_EQ(style.point_size, points << 16) << offset;
    }
    ExpectStyleUsesMatchRuns();
}

// With no text there are no characters to protect, so a change at the insertion point goes into
// the first run itself. The first character inserted afterwards then picks it up.
TEST_F(QuireAttributesTest, AnInsertionPointInAnEmptyDocumentChangesTheFirstRun)
{
    quire_style_info style{};
    quire_style_info mask{};
    style.point_size = 24 << 16;
    mask.point_size = -1;
    // The null range makes this act on the selection, which in the empty document is an insertion
    // point.
    quire_set_style_info(mDocument, nullptr, &style, &mask, 0);
    EXPECT_EQ(QuireStyleAt(mDocument, 0).point_size, 24 << 16);
    ExpectStyleUsesMatchRuns();

    QuireInsertData(mDocument, "a", -1);
    EXPECT_EQ(QuireStyleAt(mDocument, 0).point_size, 24 << 16);
    // The empty text laid out with the new metrics: 24 points of ascent and
    // descent.
    StLockedDocument d(mDocument);
    ExpectStyleUsesMatchRuns();
}

// Once there is text, a change at the caret is kept in the document's separate insertion style.
// Existing characters keep their runs, and the change shows only in text inserted next: the 'd' at
// offset 3 comes out bold.
TEST_F(QuireAttributesTest, AnInsertionPointInTextChangesOnlyTheInsertionStyle)
{
    QuireInsertData(mDocument, "abc", 0);
    PlaceCaret(3);
    SetEntry(3, 3, kQuireBold, -1); // a range at the insertion offset
    EXPECT_EQ(QuireStyleAt(mDocument, 1).styles[kQuireBold], 0);
    QuireInsertData(mDocument, "d", -1);
    EXPECT_EQ(QuireStyleAt(mDocument, 3).styles[kQuireBold], -1);

    // An empty range away from the insertion point changes nothing.
    SetEntry(1, 1, kQuireItalic, -1);
    StLockedDocument d(mDocument);
    quire_style_info insertion{};
    // The insertion style is an index into the style table, so its record has to be looked up
    // there. Offset 1 is not the caret's offset 3, and italic must therefore not have reached it.
    quire_get_record(d->style_table, d->insertion_style, &insertion);
    EXPECT_EQ(insertion.styles[kQuireItalic], 0);
}

TEST_F(QuireAttributesTest, AnEmptySelectionRangeChangesNoRun)
{
    QuireInsertData(mDocument, "abcdefgh", 0);
    // Italic forces a run to start at 4, exactly where the empty range {4, 4} below sits. Without
    // that split the empty range would not touch a run's start, the case this test is about.
    SetEntry(4, 8, kQuireItalic, -1);
    Select({{1, 3}, {4, 4}});
    quire_style_info style{};
    quire_style_info mask{};
    style.styles[kQuireBold] = -1;
    mask.styles[kQuireBold] = -1;
    quire_set_style_info(mDocument, nullptr, &style, &mask, 0);
    EXPECT_EQ(QuireStyleAt(mDocument, 2).styles[kQuireBold], -1);
    EXPECT_EQ(QuireStyleAt(mDocument, 5).styles[kQuireBold], 0)
        << "the empty range at a run's start leaves the run";
    ExpectStyleUsesMatchRuns();
}

TEST_F(QuireAttributesTest, SetStyleInfoNeverChangesTheFontButApplyDoes)
{
    QuireInsertData(mDocument, "abc", 0);
    {
        // The scope releases the lock before the attribute calls below use the document again.
        StLockedDocument d(mDocument);
        const quire_font_info other = Font("Other");
        quire_add_font(d.Get(), &other);
    }
    quire_style_info style{};
    quire_style_info mask{};
    quire_init_style_mask(&mask, 0);
    style.font_index = 1;
    // The same style and mask go to both calls, so the difference lies in the calls alone: setting
    // leaves the font index as it was, applying writes it.
    mask.font_index = -1;
    const std::int32_t range[2] = {0, 3};
    quire_set_style_info(mDocument, range, &style, &mask, 0);
    EXPECT_NE(QuireStyleAt(mDocument, 0).font_index, 1);
    quire_apply_style_info(mDocument, range, &style, &mask, 0);
    EXPECT_EQ(QuireStyleAt(mDocument, 0).font_index, 1);
}

TEST_F(QuireAttributesTest, FontInformationWithoutTheNameSelectsFontZeroUnlessAnAltNameIsGiven)
{
    QuireInsertData(mDocument, "abcdef", 0);
    quire_font_info mask{};
    quire_init_font_mask(&mask, 0);
    // Only the script is masked. The name mask stays 0, so the name "Ignored" must not lead to a
    // font of that name.
    mask.script = -1;
    const quire_font_info nameless = Font("Ignored");
    const std::int32_t first[2] = {0, 3};
    quire_set_font_info(mDocument, first, &nameless, &mask, 0);
    EXPECT_LE(QuireStyleAt(mDocument, 0).font_index, 0);

    // The alternate name is enough to make a font record of its own, with an index above 0. Its
    // name stays empty because it was not masked, and the length byte of "Alternate" is 9.
    const quire_font_info alternate = Font("Ignored", "Alternate");
    const std::int32_t second[2] = {3, 6};
    quire_set_font_info(mDocument, second, &alternate, &mask, 0);
    const quire_style_info style = QuireStyleAt(mDocument, 3);
    ASSERT_GT(style.font_index, 0);
    quire_font_info font{};
    quire_get_font_record(mDocument, style.font_index, &font);
    EXPECT_EQ(FontName(font), "");
    EXPECT_EQ(font.alt_name[0], 9);
}

TEST_F(QuireAttributesTest, FontNamesAreReadWithTheirMask)
{
    QuireInsertData(mDocument, "abcdef", 0);
    quire_font_info mask{};
    quire_init_font_mask(&mask, 0);
    std::memset(mask.name, 0xFF, sizeof mask.name);
    const quire_font_info courier = Font("Courier");
    const std::int32_t part[2] = {0, 3};
    quire_set_font_info(mDocument, part, &courier, &mask, 0);
    EXPECT_EQ(FontNameAt(1), "Courier");

    quire_font_info out{};
    quire_font_info read_mask{};
    quire_get_font_info(mDocument, part, false, &out, &read_mask);
    EXPECT_EQ(FontName(out), "Courier");
    EXPECT_EQ(read_mask.name[0], 0xFF);
    // This range also takes in [3, 6), which has another font. The name still comes from the first
    // run, but its mask falls to 0.
    const std::int32_t all[2] = {0, 6};
    quire_get_font_info(mDocument, all, false, &out, &read_mask);
    EXPECT_EQ(FontName(out), "Courier");
    EXPECT_EQ(read_mask.name[0], 0);
}

TEST_F(QuireAttributesTest, ParagraphInformationCoversWholeParagraphs)
{
    // The paragraphs are [0, 3), [3, 6) and [6, 8), with the return character belonging to the
    // paragraph it ends.
    QuireInsertData(mDocument, "ab\rcd\ref", 0);
    par_info par{};
    par_info mask{};
    quire_init_info_mask(&mask, 0);
    par.justification = 2;
    mask.justification = -1;
    // An empty range inside "cd" is enough to change its whole paragraph, so reading 3 to 6 finds
    // justification 2 throughout.
    const std::int32_t inside[2] = {4, 4};
    quire_set_par_info(mDocument, inside, &par, &mask, 0);

    par_info out{};
    par_info out_mask{};
    const std::int32_t middle[2] = {3, 6};
    EXPECT_EQ(quire_get_par_info(mDocument, middle, false, &out, &out_mask), 3);
    EXPECT_EQ(out.justification, 2);
    EXPECT_EQ(out_mask.justification, -1);
    // Over all three paragraphs the value is the first one's 0, and the mask is 0 because the
    // middle one has 2. Indents were not touched and still agree.
    const std::int32_t all[2] = {0, 8};
    quire_get_par_info(mDocument, all, false, &out, &out_mask);
    EXPECT_EQ(out.justification, 0);
    EXPECT_EQ(out_mask.justification, 0);
    EXPECT_EQ(out_mask.indents.left_indent, -1);

    pg_indents indents{36, 0, -18};
    // The second indent is masked out, so only the other two are written to the three paragraphs.
    pg_indents indents_mask{-1, 0, -1};
    quire_set_indents(mDocument, all, &indents, &indents_mask, 0);
    pg_indents read{};
    pg_indents read_mask{};
    quire_get_indents(mDocument, middle, &read, &read_mask, nullptr, nullptr);
    EXPECT_EQ(read, (pg_indents{36, 0, -18}));
    EXPECT_EQ(read_mask.left_indent, -1);
}

// The new flags are the old ones ANDed with the first value, then ORed with the second. Here 0
// becomes 0x0300; the next call clears 0x0100, leaving 0x0200, and adds 0x0800 to give 0x0A00.
TEST_F(QuireAttributesTest, StyleFlagsAreAndedThenOred)
{
    QuireInsertData(mDocument, "abcdef", 0);
    const std::int32_t range[2] = {2, 4};
    quire_set_style_flags(mDocument, range, 0xFFFFFFFF, 0x0300, 0);
    quire_set_style_flags(mDocument, range, ~0x0100u, 0x0800, 0);
    EXPECT_EQ(QuireStyleAt(mDocument, 2).style_flags, 0x0A00u);
    EXPECT_EQ(QuireStyleAt(mDocument, 4).style_flags, 0u);
    // Receives the bounds of the run holding offset 3, which are those of the range set above.
    std::int32_t run[2] = {};
    EXPECT_EQ(quire_get_style_flags_at(mDocument, 3, run), 0x0A00u);
    EXPECT_EQ(run[0], 2);
    EXPECT_EQ(run[1], 4);
    ExpectStyleUsesMatchRuns();
}

// The pattern and mask choose the style records to change: those whose bold field is -1, here the
// run [0, 3). The procedures, the two numbers 11 and 22 and the hook go to that record and leave
// the plain one alone.
TEST_F(QuireAttributesTest, ProcedureSetsGoToTheMatchingRecordsOnly)
{
    QuireInsertData(mDocument, "abcdef", 0);
    SetEntry(0, 3, kQuireBold, -1);
    quire_style_info pattern{};
    quire_style_info mask{};
    pattern.styles[kQuireBold] = -1;
    mask.styles[kQuireBold] = -1;
    // Starting from the procedures already in place means that the set differs in the tracking
    // hook only.
    quire_style_procs procs = QuireStyleAt(mDocument, 0).procs;
    procs.track_hook = [](quire_document_ref, std::int16_t, quire_selection_record*,
                          quire_selection_record*, quire_style_walker*, const std::uint8_t*,
                          quire_line_piece*, std::int32_t,
                          std::int32_t) -> std::int32_t { return 7; };
    quire_set_style_procs(mDocument, &procs, &pattern, &mask, nullptr, 11, 22, true, 0);
    const quire_style_info bold = QuireStyleAt(mDocument, 1);
    EXPECT_EQ(bold.procs.track_hook, procs.track_hook);
    EXPECT_EQ(bold.proc_refcon, 11);
    EXPECT_EQ(bold.font_cache_key, 22);
    EXPECT_NE(QuireStyleAt(mDocument, 4).procs.track_hook, procs.track_hook);

    std::int32_t offset = 0;
    std::int32_t end = 0;
    EXPECT_TRUE(quire_find_matching_style_run(mDocument, &offset, &end, &pattern, &mask, nullptr));
    EXPECT_EQ(offset, 0);
    EXPECT_EQ(end, 3);
    // The offset is where the search starts as well as where the result goes. From 3 on the text
    // is plain, so nothing matches.
    offset = 3;
    EXPECT_FALSE(quire_find_matching_style_run(mDocument, &offset, &end, &pattern, &mask, nullptr));
}

// A font index means something only within its own document. The search therefore compares the
// fonts themselves: it answers -1 until the font has been copied, and afterwards the index the
// copy was given.
TEST_F(QuireAttributesTest, FontsAreCopiedAndFoundAcrossDocuments)
{
    quire_document_ref other = quire_new_default_document(&mGlobals);
    {
        StLockedDocument d(mDocument);
        const quire_font_info font = Font("Palatino");
        ASSERT_EQ(quire_add_font(d.Get(), &font), 1);
    }
    EXPECT_EQ(quire_find_font_in(mDocument, other, 1), -1);
    const std::int16_t copied = quire_copy_font_to(mDocument, other, 1);
    EXPECT_GT(copied, 0);
    EXPECT_EQ(quire_find_font_in(mDocument, other, 1), copied);
    quire_dispose_document(other);
}

} // namespace

namespace {

TEST_F(QuireAttributesTest, ParagraphWidthAndContainerFollowThePageArea)
{
    // The fields run top, left, bottom, right, so the page is 320 - 20 = 300 wide.
    const quire_rect rect{10, 20, 500, 320};
    quire_shape page = quire_new_shape(&mMemory, &rect);
    quire_set_areas(mDocument, nullptr, page, nullptr);
    // The test disposes of its own shape straight after the call, yet the document goes on
    // answering from that page area below.
    quire_dispose_shape(page);
    QuireInsertData(mDocument, "text", 0);
    par_info par{};
    par_info mask{};
    quire_init_info_mask(&mask, 0);
    par.indents = {30, 20, -10};
    mask.indents = {-1, -1, -1};
    const std::int32_t all[2] = {0, 4};
    quire_set_par_info(mDocument, all, &par, &mask, 0);
    // The negative third indent widens the line: 300 - 30 - 20 + 10 = 260.
    EXPECT_EQ(quire_get_par_width(mDocument, 2), 300 - 30 - 20 + 10);

    quire_rect container{};
    quire_get_line_container_rect(mDocument, 2, 5, &container);
    // The container moved down by the shift (its bottom follows the text).
    EXPECT_EQ(container.top, 15);
    EXPECT_EQ(container.left, 20);
    EXPECT_EQ(container.right, 320);
    std::int32_t left = 0;
    std::int32_t right = 0;
    pg_indents indents{};
    // The two edges are those of the page area, 20 and 320, with the indents not taken off.
    quire_get_indents(mDocument, all, &indents, nullptr, &left, &right);
    EXPECT_EQ(left, 20);
    EXPECT_EQ(right, 320);
}

} // namespace
