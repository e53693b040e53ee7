/*
 * Checks the parts of measuring that need no real font: the rule for monospaced fonts, the text
 * key of a font, the types of characters and the default answers about a single character. The
 * first groups call plain functions on local structures. The character tests use a document whose
 * default style has the engine's character procedure, and ask it through a style walker, with a
 * mask that says which bits are wanted. The answers depend on that mask as much as on the
 * character.
 */
#include "QuireMeasuring.h"

#include "QuireEngineTestSupport.h"
#include "QuireMeasureTestSupport.h"
#include "QuireRuns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(QuireMonospacedRuleTest, AppliesByKeyRangeOrFamilyWhateverItsCase)
{
    struct Case
    {
        std::int32_t key;
        const char* family;
        bool monospaced;
    };
    // Keys from 1000 to 1499999 decide by themselves. Outside that range the family has to match
    // as a whole, so a longer name that merely begins with it fails.
    const Case cases[] = {
        {1000, "Helvetica", true},
        {1499999, "Helvetica", true},
        {1500000, "Helvetica", false},
        {999, "Helvetica", false},
        {0, "Courier Orvane", true},
        {0, "courier orvane", true},
        {-1, "COURIER ORVANE", true},
        {0, "Courier Orvane Bold", false},
        {0, "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quire_is_monospaced(c.key, c.family), c.monospaced) << c.key << " " << c.family;
}

TEST(QuireMonospacedRuleTest, AdvanceIsSixTenthsOfTheSizeRoundedToEven)
{
    EXPECT_EQ(quire_monospaced_advance(12), 7); // 7.2
    EXPECT_EQ(quire_monospaced_advance(10), 6);
    EXPECT_EQ(quire_monospaced_advance(2.5), 2);  // 1.5 ties to even
    EXPECT_EQ(quire_monospaced_advance(12.5), 8); // 7.5 ties to even
}

TEST(QuireFontTextKeyTest, NameBytesWithLengthByteThenSizeThenTraits)
{
    quire_font_info font{};
    const std::string name = "Courier Orvane";
    font.name[0] = static_cast<std::uint8_t>(name.size());
    std::memcpy(font.name + 1, name.data(), name.size());
    quire_style_info style{};
    style.point_size = 12 << 16;
    style.styles[kQuireBold] = 1;
    style.styles[kQuireItalic] = 1;
    // Bold counts 2 and italic 1 in the last number, so both give 3 and italic alone gives 1. The
    // length byte 14 stays in the key, and stands in a literal of its own because the C after it
    // would be read as a hexadecimal digit.
    EXPECT_EQ(quire_font_text_key(&font, &style), std::string("\x0E") + "Courier Orvane 12 3");

    style.styles[kQuireBold] = 0;
    style.point_size = 0; // 12 points
    EXPECT_EQ(quire_font_text_key(&font, &style), std::string("\x0E") + "Courier Orvane 12 1");

    // With this flag the name starts at the first byte and ends at the zero, so no length byte
    // enters the key and the bytes after the zero are ignored.
    font.font_flags = kQuireFontNameIsC;
    std::memcpy(font.name, "Times\0junk", 10);
    EXPECT_EQ(quire_font_text_key(&font, &style), "Times 12 1");
}

TEST(QuireFontTextKeyTest, EmptyAndOverlongNamesAreSafe)
{
    quire_font_info font{};
    quire_style_info style{};
    // An empty name adds nothing, not even its length byte, and the size of 0 still counts as 12.
    EXPECT_EQ(quire_font_text_key(&font, &style), " 12 0");
    font.name[0] = 63;
    std::memset(font.name + 1, 'x', 63);
    // The length byte, 63 letters and " 12 0" would make 69 bytes; the key is cut to 63.
    EXPECT_EQ(quire_font_text_key(&font, &style).size(), 63u);
}

TEST(QuireCharTypesTest, TypesAndZeroWidthCharacter)
{
    quire_memory_globals memory{};
    quire_globals globals{};
    ASSERT_EQ(quire_init_memory_globals(&memory, 0), 0);
    quire_init_globals(&globals, &memory);
    const std::uint8_t bytes[] = {' ', '\t', '\r', '\n', 12, 14, 31, 1, 'a', 31};
    // The control characters all carry 0x0040, while the blank has 0x0001 alone and the letter
    // nothing.
    const std::uint16_t expected[] = {0x0001, 0x0440, 0x0140, 0x0240, 0x8040,
                                      0x4040, 0x0048, 0x0040, 0,      0x0048};
    std::vector<std::int32_t> positions(11);
    for (int i = 0; i <= 10; ++i)
        positions[i] = 7 * i;
    std::uint16_t types[10];
    EXPECT_TRUE(quire_char_types(&globals, bytes, 10, positions.data(), types));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(types[i], expected[i]) << i;
    // Byte 6 (31) has no width; the final end position stays as measured.
    EXPECT_EQ(positions[6], 42);
    // Position 7 falls from 49 to 42, and the positions after it move back by the same 7: position
    // 9 goes from 63 to 56. The last one keeps 70, although byte 9 has no width either.
    EXPECT_EQ(positions[7], 42);
    EXPECT_EQ(positions[9], 56);
    EXPECT_EQ(positions[10], 70);
    quire_shutdown_globals(&globals);
    quire_shutdown_memory(&memory);
}

// char_info on one byte of a default document's text.
class QuireCharInfoTest : public QuireEngineFixture
{
protected:
    QuireCharInfoTest()
    {
        // Set before the document is made, so that its style starts with this procedure.
        mGlobals.default_style.procs.char_info = quire_default_char_info;
        mDocument = quire_new_default_document(&mGlobals);
        SetText(mDocument, "x", {1});
    }
    ~QuireCharInfoTest() override { quire_dispose_document(mDocument); }

    // Classes the byte it is given, not the document's text, which only supplies the run, style
    // and font for the walker. The walk is ended before the lock is released.
    std::int32_t Info(std::uint8_t c, std::int32_t mask)
    {
        StLockedDocument d(mDocument);
        quire_style_walker walker{};
        quire_prepare_style_walk(d.Get(), 0, &walker, false);
        const std::int32_t answer =
            quire_default_char_info(mDocument, &walker, &c, -1, 0, 1, 0, mask);
        quire_prepare_style_walk(d.Get(), 0, nullptr, false);
        return answer;
    }

    quire_document_ref mDocument;
};

TEST_F(QuireCharInfoTest, MaskOneAnswersBlanks)
{
    EXPECT_EQ(Info(' ', 1), 1);
    EXPECT_EQ(Info('a', 1), 0);
    // A carriage return counts as a blank here.
    EXPECT_EQ(Info('\r', 1), 1);
}

TEST_F(QuireCharInfoTest, ControlCharactersUnderTheMasks)
{
    struct Case
    {
        std::uint8_t c;
        std::int32_t mask;
        std::int32_t expected;
    };
    // An answer holds only bits that its mask asks for: carriage return gives 0x141 under 0xC7C1
    // but just 0x40 under 0x40.
    const Case cases[] = {
        // With 0xC780 and without 0x6.
        {'\r', 0xC7C1, 0x141},
        {'\n', 0xC7C1, 0x241},
        {'\t', 0xC7C1, 0x441},
        {14, 0xC7C1, 0x4041},
        {12, 0xC7C1, 0x8041},
        {1, 0xC7C1, 0xC0},
        {31, 0xC7C1, 0xC1},
        {' ', 0xC7C1, 0x1},
        // With 0x6 too: 0x6 added, except to the zero-width character.
        {'\r', 0xC7C7, 0x147},
        {'\t', 0xC7C7, 0x447},
        {1, 0xC7C7, 0xC6},
        {31, 0xC7C7, 0xC1},
        {' ', 0xC7C7, 0x7},
        // Without any of 0xC780.
        {1, 0x46, 0x46},
        {'\r', 0x40, 0x40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Info(c.c, c.mask), c.expected) << int(c.c) << " mask " << std::hex << c.mask;
}

TEST_F(QuireCharInfoTest, PrintableClasses)
{
    struct Case
    {
        std::uint8_t c;
        std::int32_t mask;
        std::int32_t expected;
    };
    // The same character can change class with the mask: the hyphen answers 0x32 when 0x2 is among
    // the bits asked for, and 0x14 under 0x34. 'A' and 'a' differ only in 0x100000.
    const Case cases[] = {
        {'a', 0x3301B | 0x20, 0x30},
        {'-', 0x3301B | 0x20, 0x32}, // a break opportunity that stays
                                     // on the line
        {'-', 0x34, 0x14},           // without 0x2 asked, plain punctuation
        {'!', 0x3301B | 0x20, 0x10}, // punctuation 33..47: no break bit
        {':', 0x36, 0x14},           // 58..64 add 0x4 instead of 0x20
        {'5', 0x36, 0x30},
        {127, 0xFF, 0x80},
        {'A', 0x100030, 0x100030},
        {'a', 0x100030, 0x30},
        {0xD2, 0x36, 0x14}, // left double quotation mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(Info(c.c, c.mask), c.expected) << int(c.c) << " mask " << std::hex << c.mask;
}

TEST_F(QuireCharInfoTest, QuoteClassesAndDecimal)
{
    // The answers are built from four bits: 0x8000000 for single marks, 0x4000000 for straight
    // ones, 0x10000000 for opening and 0x20000000 for closing. The straight single mark is thus
    // 0xC000000, and the curly opening one 0x18000000.
    const std::int32_t quotes = 0x3C000000;
    EXPECT_EQ(Info('\'', quotes), 0xC000000);
    EXPECT_EQ(Info('"', quotes), 0x4000000);
    EXPECT_EQ(Info(0xD4, quotes), 0x18000000);
    EXPECT_EQ(Info(0xD5, quotes), 0x28000000);
    EXPECT_EQ(Info(0xD2, quotes), 0x10000000);
    EXPECT_EQ(Info(0xD3, quotes), 0x20000000);
    EXPECT_EQ(Info('.', 0x80000), 0x80000);
    EXPECT_EQ(Info('a', 0x200000), 0x200000);
}

TEST_F(QuireCharInfoTest, RefineHookDecidesWhenAskedForBreakBits)
{
    {
        StLockedDocument d(mDocument);
        // The hook's value becomes the whole answer; the default class of the letter is not merged
        // into it.
        d->hooks.refine_class = [](quire_document_ref, const std::uint8_t*, std::int32_t,
                                   quire_style_info*, quire_font_info*,
                                   std::int32_t) -> std::int32_t { return 0x20000 | 0x2; };
    }
    EXPECT_EQ(Info('a', 0x3301B), 0x20002);
    EXPECT_EQ(Info('a', 0x30), 0x30); // no break bits asked: not consulted
}

TEST_F(QuireCharInfoTest, MultiByteStylesAnswerByPositionInTheRun)
{
    StLockedDocument d(mDocument);
    SetText(mDocument, "abcdef", {6});
    quire_style_walker walker{};
    quire_prepare_style_walk(d.Get(), 0, &walker, false);
    // A copy is widened, so the record in the style table stays as it is.
    quire_style_info wide = *walker.style;
    wide.char_bytes = 2; // three bytes a character
    walker.style = &wide;
    const auto* text = reinterpret_cast<const std::uint8_t*>("abcdef");
    std::vector<std::int32_t> answers;
    for (std::int32_t i = 0; i < 6; ++i) {
        quire_walk_to(&walker, i);
        answers.push_back(quire_default_char_info(mDocument, &walker, text, 0, 0, 6, i, 0x3000));
    }
    quire_prepare_style_walk(d.Get(), 0, nullptr, false);
    // The first byte of a character answers 0, the middle one 0x2000 and the last 0x1000, and the
    // fourth byte begins the pattern again.
    EXPECT_EQ(answers, (std::vector<std::int32_t>{0, 0x2000, 0x1000, 0, 0x2000, 0x1000}));
}

TEST_F(QuireCharInfoTest, HiddenTextHasNoClass)
{
    StLockedDocument d(mDocument);
    // The document's attribute and the style's hidden flag are both set. A blank, which otherwise
    // answers 1, then answers 0 although the mask asks for sixteen bits.
    d->attributes |= kQuireHideText;
    quire_style_walker walker{};
    quire_prepare_style_walk(d.Get(), 0, &walker, false);
    quire_style_info hidden = *walker.style;
    hidden.styles[kQuireHidden] = 1;
    walker.style = &hidden;
    const std::uint8_t space = ' ';
    EXPECT_EQ(quire_default_char_info(mDocument, &walker, &space, 0, 0, 1, 0, 0xFFFF), 0);
    quire_prepare_style_walk(d.Get(), 0, nullptr, false);
}

} // namespace
