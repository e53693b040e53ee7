/*
 * Exercises the simple setters and getters for text styles, point size, colours, font name and
 * caret values on a ten-character text, and the message log. The setters take a range, or null to
 * work on the current selection. The getters read the selection, and those for size, colour and
 * font name return false when it holds more than one value. Most checks therefore set something on
 * part of the text, then select that part or a wider stretch.
 */
#include "QuireConvenience.h"
#include "QuireAttributeTestSupport.h"
#include "QuireDeletion.h"
#include "QuireDiagnostics.h"
#include "QuireRecords.h"

#include <gtest/gtest.h>

namespace {

class QuireConvenienceTest : public QuireAttributeFixture
{
protected:
    void SetUp() override
    {
        QuireAttributeFixture::SetUp();
        QuireInsertData(mDocument, "plain bold", 0);
    }

    // Gives the styles at an offset as one bit each, bit n for style n, so 0 means plain text.
    std::uint32_t Bits(std::int32_t offset)
    {
        return quire_mask_to_bits(
            &static_cast<const quire_style_info&>(QuireStyleAt(mDocument, offset)));
    }
};

TEST_F(QuireConvenienceTest, TextStylesToggleOffWhenOnThroughoutAndOnWhenMixed)
{
    constexpr std::uint32_t kBold = 1u << kQuireBold;
    Select({{6, 10}});
    quire_set_text_styles(mDocument, kBold, kBold, nullptr, 0);
    EXPECT_EQ(Bits(7), kBold);
    std::uint32_t bits = 0;
    // A bit in same is set when the whole selection agrees on that style, and clear when it is
    // mixed.
    std::uint32_t same = 0;
    quire_get_text_styles(mDocument, &bits, &same);
    EXPECT_EQ(bits & kBold, kBold);
    EXPECT_EQ(same & kBold, kBold);

    quire_set_text_styles(mDocument, kBold, kBold, nullptr, 0);
    EXPECT_EQ(Bits(7), 0u) << "bold throughout turns off";

    // Bold returns to 6 to 10 only, so the selection from 0 to 10 then holds both plain and bold
    // text.
    quire_set_text_styles(mDocument, kBold, kBold, nullptr, 0);
    Select({{0, 10}});
    quire_get_text_styles(mDocument, &bits, &same);
    EXPECT_EQ(same & kBold, 0u);
    quire_set_text_styles(mDocument, kBold, kBold, nullptr, 0);
    EXPECT_EQ(Bits(1), kBold) << "a mixed selection turns on";
    EXPECT_EQ(Bits(7), kBold);
}

TEST_F(QuireConvenienceTest, BitsZeroWithEveryMaskBitMakesThePlainStyle)
{
    const std::int32_t all[2] = {0, 10};
    quire_set_text_styles(mDocument, (1u << kQuireItalic) | (1u << kQuireUnderline), ~0u, all, 0);
    EXPECT_NE(Bits(3), 0u);
    // With every mask bit set, zero is written to all the styles, which removes the italic and
    // underline set above.
    quire_set_text_styles(mDocument, 0, ~0u, all, 0);
    EXPECT_EQ(Bits(3), 0u);
}

TEST_F(QuireConvenienceTest, TurningStylesOnGivesTheirConventionalValues)
{
    const std::int32_t range[2] = {0, 5};
    quire_set_text_styles(mDocument, (1u << kQuireSmallCaps) | (1u << 12), ~0u & ~(1u << 21), range,
                          0);
    const quire_style_info style = QuireStyleAt(mDocument, 0);
    // A style that is on holds a value of its own rather than a plain 1: 75 for small capitals, 3
    // for style 12.
    EXPECT_EQ(style.styles[kQuireSmallCaps], 75);
    EXPECT_EQ(style.styles[12], 3);

    // Lower case goes on first, so that the next call has something to replace.
    quire_set_text_styles(mDocument, 1u << kQuireAllLower, 1u << kQuireAllLower, range, 0);
    quire_set_text_styles(mDocument, 1u << kQuireAllCaps, 1u << kQuireAllCaps, range, 0);
    const quire_style_info caps = QuireStyleAt(mDocument, 0);
    EXPECT_NE(caps.styles[kQuireAllCaps], 0);
    EXPECT_EQ(caps.styles[kQuireAllLower], 0) << "all capitals replace all lower case";
}

TEST_F(QuireConvenienceTest, PointSizesReadRoundedToWholePoints)
{
    Select({{0, 5}});
    quire_style_info style{};
    quire_style_info mask{};
    // Sizes are fixed-point with 16 fraction bits: 0x8000 is one half, so this is 11.5 points and
    // reads back as 12.
    style.point_size = (11 << 16) + 0x8000;
    // All bits set selects the field; the rest of the mask stays zero, so no other style is
    // touched.
    mask.point_size = -1;
    quire_set_style_info(mDocument, nullptr, &style, &mask, 0);
    std::int32_t points = 0;
    EXPECT_TRUE(quire_get_point_size(mDocument, &points));
    EXPECT_EQ(points, 12);
    quire_set_point_size(mDocument, 9, nullptr, 0);
    EXPECT_TRUE(quire_get_point_size(mDocument, &points));
    EXPECT_EQ(points, 9);
    // Offsets 3 to 5 have the new size and 5 to 8 the old one, so there is no single answer.
    Select({{3, 8}});
    EXPECT_FALSE(quire_get_point_size(mDocument, &points));
}

TEST_F(QuireConvenienceTest, ColoursTravelAsPlatformColours)
{
    const quire_platform_color red{1.0, 0.0, 0.5, 1.0};
    const std::int32_t range[2] = {0, 5};
    quire_set_text_colour(mDocument, &red, range, 0);
    const quire_style_info style = QuireStyleAt(mDocument, 0);
    EXPECT_EQ(style.fg_color[0], 0xFFFF);
    // Components scale from 0.0-1.0 to 16 bits and are cut, not rounded: 0.5 * 65535 = 32767.5
    // becomes 0x7FFF.
    EXPECT_EQ(style.fg_color[2], 0x7FFF);
    // Full alpha is stored as 0 and reads back as 1.0.
    EXPECT_EQ(style.fg_color[3], 0);
    Select({{0, 5}});
    quire_platform_color read{};
    EXPECT_TRUE(quire_get_text_colour(mDocument, &read));
    EXPECT_DOUBLE_EQ(read.red, 1.0);
    EXPECT_EQ(read.alpha, 1.0);
    Select({{0, 10}});
    EXPECT_FALSE(quire_get_text_colour(mDocument, &read));

    const quire_platform_color grey{0.5, 0.5, 0.5, 1.0};
    quire_set_back_colour(mDocument, &grey, nullptr, 0);
    EXPECT_TRUE(quire_get_back_colour(mDocument, &read));
    // The stored 0x7FFF reads back as about 0.49999, hence the tolerance.
    EXPECT_NEAR(read.green, 0.5, 1e-4);
}

TEST_F(QuireConvenienceTest, TheFontNameIsCopiedWithItsLength)
{
    quire_font_info font = Font("Courier");
    quire_font_info mask{};
    // Every byte of the name is masked in, so the whole name is taken over, its length included.
    std::memset(mask.name, 0xFF, sizeof mask.name);
    const std::int32_t range[2] = {0, 5};
    quire_set_font_info(mDocument, range, &font, &mask, 0);
    Select({{0, 5}});
    std::uint8_t name[64] = {};
    EXPECT_TRUE(quire_get_font_name(mDocument, name));
    // The first byte is the length, 7 here, and the characters follow it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Courier");
    Select({{0, 10}});
    EXPECT_FALSE(quire_get_font_name(mDocument, name));
}

TEST_F(QuireConvenienceTest, CaretValuesAreStoredUntilTheTextChanges)
{
    quire_set_caret_values(mDocument, 40, 12);
    {
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->caret_window_position.v, 40);
        EXPECT_EQ(d->caret_window_position.h, 12);
    }
    const std::int32_t range[2] = {0, 1};
    quire_delete_text(mDocument, range, 0);
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->caret_window_position.v, 0);
}

TEST(QuireDiagnostics, LogsWithAndWithoutTheStack)
{
    // There is nothing to compare here; the test passes if all three calls return, the one with a
    // null message included.
    quire_log_message("engine diagnostics test", false);
    quire_log_message("engine diagnostics test with stack", true);
    quire_log_message(nullptr, false);
}

} // namespace
