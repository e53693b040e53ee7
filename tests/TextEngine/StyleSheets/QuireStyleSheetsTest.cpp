/*
 * Checks how style sheets, paragraph sheets and named styles stay tied to the text that uses them.
 * A sheet gets a positive id, and a record derived from it carries the negative of that id, which
 * is how a later change to the sheet finds its text. Named styles pair a style sheet with a
 * paragraph sheet, and the sheets point back to them by number. Most tests create a sheet, apply
 * it to a range, change or remove something, and read the result back from the document.
 */
#include "QuireStyleSheets.h"
#include "QuireAttributeTestSupport.h"
#include "QuireNamedStyles.h"
#include "QuireRecordAccess.h"
#include "QuireRecords.h"

#include <gtest/gtest.h>

namespace {

class QuireStyleSheetsTest : public QuireAttributeFixture
{
protected:
    // A sheet made from the default style with the given size.
    std::int16_t NewSheet(std::int32_t points, const quire_font_info* font = nullptr)
    {
        quire_style_info style{};
        quire_get_default_style(mDocument, &style);
        // Sizes are fixed point with 16 fraction bits, so 12 points are stored as 12 << 16.
        style.point_size = points << 16;
        return quire_new_style_sheet(mDocument, &style, font);
    }

    std::int16_t NewParSheet(std::int16_t justification)
    {
        par_info par{};
        // The first paragraph's record serves as the base, so the sheet differs from it in
        // justification alone.
        quire_get_par_record(mDocument, 0, &par);
        par.justification = justification;
        return quire_new_par_sheet(mDocument, &par);
    }

    void ApplySheet(std::int16_t id, std::int32_t start, std::int32_t end)
    {
        const std::int32_t range[2] = {start, end};
        quire_apply_style_sheet(mDocument, range, id, 0);
    }
};

TEST_F(QuireStyleSheetsTest, ANewSheetTakesOneMoreThanTheHighestId)
{
    EXPECT_EQ(quire_highest_style_sheet(mDocument), 0);
    EXPECT_EQ(NewSheet(10), 1);
    for (std::int32_t points : {11, 12, 13})
        NewSheet(points);
    std::int16_t highest = 0;
    EXPECT_EQ(quire_count_style_sheets(mDocument, &highest), 4);
    EXPECT_EQ(highest, 4);
    EXPECT_EQ(NewSheet(14), 5);
    EXPECT_EQ(NewParSheet(1), 1) << "paragraph sheets count on their own";

    quire_style_info sheet{};
    // Numbers count from 0 while ids count from 1, so number 2 is the third sheet, with id 3 and
    // 12 points.
    EXPECT_EQ(quire_get_style_sheet_by_number(mDocument, 2, &sheet), 3);
    EXPECT_EQ(sheet.point_size, 12 << 16);
    // Five sheets have the numbers 0 to 4, so 5 is past the end and gives 0.
    EXPECT_EQ(quire_get_style_sheet_by_number(mDocument, 5, nullptr), 0);
    quire_style_info pattern{};
    quire_style_info mask{};
    pattern.point_size = 13 << 16;
    // The mask has bits set for the size alone, so the zeros left in the other fields of the
    // pattern are not compared. The 13 point sheet, id 4, matches.
    mask.point_size = -1;
    EXPECT_EQ(quire_find_style_sheet_matching(mDocument, &pattern, &mask), 4);

    quire_remove_style_sheet(mDocument, 5);
    EXPECT_FALSE(quire_get_style_sheet(mDocument, 5, nullptr));
    EXPECT_EQ(quire_style_sheet_total(mDocument), 4);
}

// A sheet change replaces what a run took from the old sheet and keeps what was set on the run
// itself. Offset 0 keeps its bold but goes from 12 to 16 points, while offset 5 keeps its own 20
// points. Both take the new font and italic.
TEST_F(QuireStyleSheetsTest, LocalChangesSurviveAChangeOfTheSheet)
{
    QuireInsertData(mDocument, "one two", 0);
    const quire_font_info courier = Font("Courier");
    const std::int16_t id = NewSheet(12, &courier);
    ApplySheet(id, 0, 7);
    EXPECT_EQ(FontNameAt(0), "Courier");
    EXPECT_EQ(QuireStyleAt(mDocument, 0).style_sheet_id, -id);
    SetEntry(0, 3, kQuireBold, -1);
    SetPointSize(4, 7, 20);

    quire_style_info changed{};
    // Starts from the sheet as it stands, so the size and italic set below are the sole style
    // differences.
    quire_get_style_sheet(mDocument, id, &changed);
    changed.point_size = 16 << 16;
    changed.styles[kQuireItalic] = -1;
    const quire_font_info palatino = Font("Palatino");
    quire_change_style_sheet(mDocument, id, &changed, &palatino, 0);

    const quire_style_info word = QuireStyleAt(mDocument, 0);
    EXPECT_EQ(word.styles[kQuireBold], -1) << "the word keeps bold";
    EXPECT_EQ(word.styles[kQuireItalic], -1);
    EXPECT_EQ(word.point_size, 16 << 16);
    EXPECT_EQ(FontNameAt(0), "Palatino");
    const quire_style_info other = QuireStyleAt(mDocument, 5);
    EXPECT_EQ(other.point_size, 20 << 16) << "its own size stays";
    EXPECT_EQ(other.styles[kQuireItalic], -1);
    EXPECT_EQ(FontNameAt(5), "Palatino");
    // Offset 3 is the space after the bold range, so it must not have picked up bold.
    EXPECT_EQ(QuireStyleAt(mDocument, 3).styles[kQuireBold], 0);

    std::int32_t range[2] = {};
    quire_get_sheet_range(false, mDocument, id, range);
    EXPECT_EQ(range[0], 0);
    EXPECT_EQ(range[1], 7);
    quire_get_sheet_range(false, mDocument, static_cast<std::int16_t>(id + 1), range);
    // The start lies above the end when no text uses the sheet. Test for that before using the
    // range.
    EXPECT_GT(range[0], range[1]) << "an unused sheet has an empty range";
}

TEST_F(QuireStyleSheetsTest, AStyleCarryingAnEmbeddedItemIsUntouchedBySheetChanges)
{
    QuireInsertData(mDocument, "ab", 0);
    const std::int16_t id = NewSheet(12);
    ApplySheet(id, 0, 2);
    quire_memory_ref item = quire_new_memory(&mMemory, 1, 1, 0, false);
    {
        StLockedDocument d(mDocument);
        // Finding the run leaves the run table locked, so the index is copied out first and the
        // lock is then given back by hand.
        const std::uint16_t index = quire_find_style_run(d.Get(), 0, nullptr)->index;
        quire_unlock_memory(d->style_runs);
        quire_records_of<quire_style_info>(d->style_table)[index].embed_ref = item;
    }
    quire_style_info changed{};
    quire_get_style_sheet(mDocument, id, &changed);
    changed.point_size = 30 << 16;
    quire_change_style_sheet(mDocument, id, &changed, nullptr, 0);
    // The sheet now says 30 points, but the run with the item keeps its 12.
    EXPECT_EQ(QuireStyleAt(mDocument, 0).point_size, 12 << 16);
    {
        StLockedDocument d(mDocument);
        const std::uint16_t index = quire_find_style_run(d.Get(), 0, nullptr)->index;
        quire_unlock_memory(d->style_runs);
        // Takes the reference out of the style table before the block is disposed, so the document
        // is not left pointing at freed memory.
        quire_records_of<quire_style_info>(d->style_table)[index].embed_ref = nullptr;
    }
    quire_dispose_memory(item);
}

TEST_F(QuireStyleSheetsTest, ParagraphSheetsChangeTheirDerivedRecordsInPlace)
{
    QuireInsertData(mDocument, "ab\rcd", 0);
    const std::int16_t id = NewParSheet(1);
    // An empty range is enough: a paragraph sheet applies to the whole paragraph that holds the
    // offset.
    const std::int32_t range[2] = {0, 0};
    quire_apply_par_sheet(mDocument, range, id, 0);
    par_info par{};
    par_info mask{};
    quire_get_par_info(mDocument, range, false, &par, &mask);
    // The derived record carries the negated id, whereas the selection query below gives the plain
    // positive one.
    EXPECT_EQ(par.style_sheet_id, -id);
    EXPECT_EQ(par.justification, 1);
    std::int16_t sheet = 0;
    EXPECT_TRUE(quire_get_selection_par_sheet(mDocument, range, &sheet));
    EXPECT_EQ(sheet, id);

    par_info changed{};
    quire_get_par_sheet(mDocument, id, &changed);
    changed.justification = 2;
    changed.indents.left_indent = 18;
    quire_change_par_sheet(mDocument, id, &changed, 0);
    quire_get_par_info(mDocument, range, false, &par, &mask);
    EXPECT_EQ(par.justification, 2);
    EXPECT_EQ(par.indents.left_indent, 18);
    // The first paragraph ends with the return at offset 2, so offset 4 is in the second.
    const std::int32_t second[2] = {4, 4};
    quire_get_par_info(mDocument, second, false, &par, &mask);
    EXPECT_EQ(par.justification, 0) << "the paragraph without the sheet";
}

// An overlay is a sheet laid over a style that names it in one of its entries. Here -1 flips the
// entry below it, so italic goes from -1 to 0 and from 0 to -1, while a value such as 5 is simply
// taken over.
TEST_F(QuireStyleSheetsTest, AnOverlayEntryOfMinusOneInvertsIt)
{
    quire_style_info overlay{};
    quire_get_default_style(mDocument, &overlay);
    overlay.styles[kQuireItalic] = -1;
    overlay.styles[kQuireBold] = 5;
    overlay.point_size = 0;
    const std::int16_t id = quire_new_style_sheet(mDocument, &overlay, nullptr);

    for (const std::int16_t italic : {std::int16_t{-1}, std::int16_t{0}}) {
        quire_style_info style{};
        quire_get_default_style(mDocument, &style);
        style.styles[kQuireItalic] = italic;
        style.styles[kQuireOverlaySheet] = id;
        style.point_size = 9 << 16;
        quire_style_info out{};
        quire_font_info font{};
        quire_compose_overlay_style(mDocument, &style, &out, &font, 0);
        EXPECT_EQ(out.styles[kQuireItalic], italic == 0 ? -1 : 0);
        EXPECT_EQ(out.styles[kQuireBold], 5);
        EXPECT_EQ(out.point_size, 9 << 16) << "a zero size in the sheet leaves it";
        // The composed style no longer names the overlay, so composing it again would not flip
        // italic back.
        EXPECT_EQ(out.styles[kQuireOverlaySheet], 0);
    }
}

TEST_F(QuireStyleSheetsTest, NamedStylesAreFoundByTheirExactName)
{
    quire_style_info style{};
    quire_get_default_style(mDocument, &style);
    style.point_size = 14 << 16;
    par_info par{};
    quire_get_par_record(mDocument, 0, &par);
    par.justification = 1;
    // Creates the sheets for the style and the paragraph along with the name, and returns a number
    // that counts from 1.
    const std::int32_t heading = quire_new_named_style(mDocument, "Heading", &style, nullptr, &par);
    EXPECT_EQ(heading, 1);
    EXPECT_EQ(quire_find_named_style(mDocument, "Heading"), 1);
    EXPECT_EQ(quire_find_named_style(mDocument, "heading"), 0);
    quire_named_style record{};
    ASSERT_TRUE(quire_get_named_style(mDocument, 1, &record));
    quire_style_info sheet{};
    quire_get_style_sheet(mDocument, record.style_sheet, &sheet);
    // The sheet holds the number of its named style, which is how text using the sheet leads back
    // to the name.
    EXPECT_EQ(sheet.named_style_index, 1);

    const std::string longName(80, 'x');
    const std::int32_t second = quire_add_named_style(mDocument, longName.c_str(), 0, 0);
    quire_get_named_style(mDocument, second, &record);
    // Names are cut to 63 characters, which with the closing zero fill the 64 bytes that callers
    // provide.
    EXPECT_EQ(std::string(record.name), std::string(63, 'x'));

    QuireInsertData(mDocument, "title\rbody", 0);
    const std::int32_t range[2] = {0, 5};
    quire_apply_named_style(mDocument, range, heading, 0);
    EXPECT_EQ(QuireStyleAt(mDocument, 0).point_size, 14 << 16);
    char name[64] = {};
    EXPECT_TRUE(quire_get_selection_named_style(mDocument, range, name));
    EXPECT_STREQ(name, "Heading");
    Select({{1, 3}});
    // With a null name the lookup goes by the current selection, here offsets 1 to 3 inside the
    // title.
    EXPECT_EQ(quire_find_named_style(mDocument, nullptr), 1);
}

TEST_F(QuireStyleSheetsTest, TheSelectionsNamedStyleComesFromTheParagraphSheetWhenStylesDiffer)
{
    par_info par{};
    quire_get_par_record(mDocument, 0, &par);
    par.justification = 2;
    const std::int16_t par_sheet = quire_new_par_sheet(mDocument, &par);
    // Has no style sheet, just the paragraph sheet, so it can be found through the paragraph
    // alone.
    quire_add_named_style(mDocument, "Centred", 0, par_sheet);
    QuireInsertData(mDocument, "abcdef", 0);
    const std::int16_t sheet = NewSheet(9);
    // Covers just the first half of the range, so there is no one style sheet for the whole
    // selection and the answer must come from the paragraph sheet.
    ApplySheet(sheet, 0, 3);
    const std::int32_t all[2] = {0, 6};
    quire_apply_par_sheet(mDocument, all, par_sheet, 0);
    char name[64] = {};
    EXPECT_TRUE(quire_get_selection_named_style(mDocument, all, name));
    EXPECT_STREQ(name, "Centred");
}

// Removing number 1 moves the second style from 2 to 1, and the back reference in its sheet has to
// follow or it would name a style that is gone.
TEST_F(QuireStyleSheetsTest, RemovingANamedStyleRenumbersTheSheetsOfLaterOnes)
{
    quire_style_info style{};
    quire_get_default_style(mDocument, &style);
    quire_new_named_style(mDocument, "First", &style, nullptr, nullptr);
    style.point_size = 20 << 16;
    const std::int32_t second =
        quire_new_named_style(mDocument, "Second", &style, nullptr, nullptr);
    quire_set_current_named_style(mDocument, 2);
    quire_remove_named_style(mDocument, 1);
    EXPECT_EQ(quire_count_named_styles(mDocument), 1);
    EXPECT_EQ(quire_find_named_style(mDocument, "Second"), 1);
    quire_named_style record{};
    quire_get_named_style(mDocument, 1, &record);
    quire_style_info sheet{};
    quire_get_style_sheet(mDocument, record.style_sheet, &sheet);
    EXPECT_EQ(sheet.named_style_index, second - 1);
    // The current style was number 2, which still exists as number 1, yet the setting is cleared
    // and does not follow it.
    EXPECT_EQ(quire_get_current_named_style(mDocument), 0);
}

} // namespace
