/*
 * Measures text with real fonts through Qt and checks widths, the font cache and the default style
 * procedures. Each test gets its own memory, globals and document with platform measuring
 * installed, and starts from a flushed font cache. Installing a style and font makes them current,
 * and later measuring uses whatever is current, so the order of the calls matters. The later tests
 * call the default procedures directly, through a style walker set to their own style and font.
 */
#include "QuireDesktopMeasuring.h"

#include "OMScreenplayFont.h"
#include "QuireDocuments.h"
#include "QuireMeasuring.h"
#include "QuireMemory.h"
#include "QuireRecords.h"
#include "QuireRuns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Real fonts through Qt: the built screenplay font and the system's DejaVu.
class QuireDesktopMeasuringTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The variable is set only around the registration, which needs to find the built fonts,
        // and is taken away so that later code does not see it.
        qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
        OMScreenplayFont::Register();
        qunsetenv("ORVANE_FONTS_DIR");
    }

    QuireDesktopMeasuringTest()
    {
        // Each step needs the one before: the globals use the memory, and the document is made
        // from globals that already measure with the platform.
        EXPECT_EQ(quire_init_memory_globals(&mMemory, 0), 0);
        quire_init_globals(&mGlobals, &mMemory);
        quire_install_platform_measuring(&mGlobals);
        mDocument = quire_new_default_document(&mGlobals);
        quire_flush_font_cache();
    }
    ~QuireDesktopMeasuringTest() override
    {
        // The current entry is released before the cache is flushed, and the rest is torn down in
        // the reverse order of its making.
        quire_release_font_entry();
        quire_flush_font_cache();
        quire_dispose_document(mDocument);
        quire_shutdown_globals(&mGlobals);
        quire_shutdown_memory(&mMemory);
    }

    // Stores the name with a length byte first and no terminator, so the name must fit the field
    // after that byte.
    static quire_font_info Font(const std::string& name)
    {
        quire_font_info font{};
        font.name[0] = static_cast<std::uint8_t>(name.size());
        std::memcpy(font.name + 1, name.data(), name.size());
        return font;
    }

    static quire_style_info Style(std::int32_t points, std::int32_t key = 0)
    {
        quire_style_info style{};
        // Sizes are fixed point with 16 fraction bits, so 12 points are 12 << 16.
        style.point_size = points << 16;
        style.font_cache_key = key;
        return style;
    }

    // Gives one position more than there are bytes: the start of each and the end of the last. The
    // font is the one installed last.
    std::vector<std::int32_t> Measure(const std::string& text)
    {
        StLockedDocument d(mDocument);
        std::vector<std::uint16_t> positions(text.size() + 1);
        quire_measure_chars(d.Get(), reinterpret_cast<const std::uint8_t*>(text.data()),
                            static_cast<std::int32_t>(text.size()), 0, positions.data(), false);
        return {positions.begin(), positions.end()};
    }

    void Install(const quire_style_info& style, const quire_font_info& font)
    {
        StLockedDocument d(mDocument);
        quire_install_font(d.Get(), &style, &font);
    }

    quire_memory_globals mMemory{};
    quire_globals mGlobals{};
    quire_document_ref mDocument = nullptr;
};

TEST_F(QuireDesktopMeasuringTest, ScreenplayFontFollowsTheMonospacedRule)
{
    Install(Style(12), Font("Courier Orvane"));
    // At 12 points 7.2 units round to 7 a character, and the tab gets the same advance as a
    // letter.
    EXPECT_EQ(Measure("Wi.\t"), (std::vector<std::int32_t>{0, 7, 14, 21, 28}));
    Install(Style(10), Font("courier orvane"));
    EXPECT_EQ(Measure("ab"), (std::vector<std::int32_t>{0, 6, 12}));
    EXPECT_EQ(Measure(""), std::vector<std::int32_t>{0});
}

// A key of 1000 brings any family under the fixed advance, so i and W are both 7 wide. 1500000
// lies just past the range, and the real widths return.
TEST_F(QuireDesktopMeasuringTest, KeyRangeMakesAnotherFamilyMonospaced)
{
    Install(Style(12, 1000), Font("DejaVu Sans"));
    EXPECT_EQ(Measure("iWiW"), (std::vector<std::int32_t>{0, 7, 14, 21, 28}));
    Install(Style(12, 1500000), Font("DejaVu Sans"));
    const auto proportional = Measure("iWiW");
    EXPECT_LT(proportional[1], proportional[2] - proportional[1]); // i narrower than W
}

// The key alone finds the cached entry. The second style asks for blue at 18 points and still gets
// red at 12, so a caller that changes the look of a style must also change its key.
TEST_F(QuireDesktopMeasuringTest, SamePositiveKeyReusesTheFirstFontAndColour)
{
    quire_style_info red = Style(12, 2000);
    red.fg_color[0] = 0xFFFF;
    Install(red, Font("DejaVu Sans"));
    // Copied, because the next install may change the current entry.
    const QColor first = quire_current_font_entry()->color;
    quire_style_info blue = Style(18, 2000);
    blue.fg_color[2] = 0xFFFF;
    Install(blue, Font("DejaVu Sans"));
    EXPECT_EQ(quire_current_font_entry()->color, first);
    EXPECT_EQ(quire_current_font_entry()->font->points, 12);
}

// Runs of text ask for fonts in any order, each a repeat of the last or not:
// the same name, size and traits always find the same font, any difference
// another, and each font is the one asked for.
TEST_F(QuireDesktopMeasuringTest, EachLookUpFindsTheFontOfItsNameSizeAndTraits)
{
    struct Request
    {
        std::string name;
        // The name is stored with a terminator and a flag instead of a length byte.
        bool cName;
        std::int32_t points;
        bool bold;
        bool italic;
    };
    // Requests 0 and 1 repeat directly, and 6 returns to the same font after others. Request 7
    // differs from 6 only in how the name is stored, and that alone makes it another font.
    const std::vector<Request> requests = {
        {"Courier Orvane", false, 12, false, false}, {"Courier Orvane", false, 12, false, false},
        {"Courier Orvane", false, 12, true, false},  {"Courier Orvane", false, 12, false, true},
        {"Courier Orvane", false, 10, false, false}, {"DejaVu Sans", false, 12, false, false},
        {"Courier Orvane", false, 12, false, false}, {"Courier Orvane", true, 12, false, false},
        {"Courier Orvane", true, 12, false, false},  {"DejaVu Sans", false, 12, false, false},
        {"DejaVu Sans", false, 12, true, true},      {"Courier Orvane", false, 12, true, false},
    };
    // Only addresses are kept, so comparing them relies on the fonts staying alive to the end; a
    // freed address could be used again.
    std::vector<const quire_platform_font*> found;
    for (const Request& request : requests) {
        SCOPED_TRACE(request.name + " " + std::to_string(request.points));
        quire_font_info font = Font(request.name);
        if (request.cName) {
            // Shifts the name over its length byte. The ranges overlap, which memcpy does not
            // allow.
            std::memmove(font.name, font.name + 1, request.name.size());
            font.name[request.name.size()] = 0;
            font.font_flags |= kQuireFontNameIsC;
        }
        quire_style_info style = Style(request.points);
        style.styles[kQuireBold] = request.bold;
        style.styles[kQuireItalic] = request.italic;
        StLockedDocument d(mDocument);
        const auto platform = quire_find_font(d.Get(), &font, &style, nullptr);
        ASSERT_NE(platform, nullptr);
        EXPECT_EQ(platform->font.family().toStdString(), request.name);
        EXPECT_EQ(platform->points, request.points);
        EXPECT_EQ(platform->font.bold(), request.bold);
        EXPECT_EQ(platform->font.italic(), request.italic);
        found.push_back(platform.get());
    }
    for (std::size_t i = 0; i < requests.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const Request& a = requests[i];
            const Request& b = requests[j];
            const bool same = a.name == b.name && a.cName == b.cName && a.points == b.points &&
                              a.bold == b.bold && a.italic == b.italic;
            EXPECT_EQ(found[i] == found[j], same) << "requests " << j << " and " << i;
        }
}

TEST_F(QuireDesktopMeasuringTest, UnknownFamilyLeavesNoFontAndMeasuresWithTheFallback)
{
    // A known font comes first, so the test shows that a failed install clears the current font
    // instead of leaving the old one in use.
    Install(Style(12), Font("Courier Orvane"));
    Install(Style(12), Font("No Such Family Here"));
    EXPECT_EQ(quire_current_font_entry(), nullptr);
    {
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->device.current_font, nullptr);
    }
    const auto positions = Measure("abc");
    // The fallback's widths are not known here, so only a growing position is asked for.
    EXPECT_GT(positions[3], positions[0]);
    // An empty name neither crashes nor finds a font.
    Install(Style(12, 5), quire_font_info{});
    EXPECT_EQ(quire_current_font_entry(), nullptr);
}

TEST_F(QuireDesktopMeasuringTest, DefaultProceduresMeasureTypeAndSizeAStyle)
{
    StLockedDocument d(mDocument);
    auto* fonts = reinterpret_cast<quire_font_info*>(quire_memory_data(d->font_table));
    fonts[0] = Font("Courier Orvane");
    quire_style_info style = Style(12);
    style.procs = mGlobals.default_style.procs;
    EXPECT_EQ(quire_default_init_style(mDocument, &style, &fonts[0]), 0);
    EXPECT_EQ(style.ascent + style.descent + style.leading, 12); // six lines an inch
    EXPECT_GT(style.descent, 0);
    quire_style_info raised = style;
    raised.styles[12] = 50; // superscript, percent of ascent + descent
    raised.shift_unit = 1;
    quire_default_init_style(mDocument, &raised, &fonts[0]);
    // Half of ascent plus descent goes on top of the ascent; the leading does not count.
    EXPECT_EQ(raised.ascent, style.ascent + (style.ascent + style.descent) / 2);

    quire_style_walker walker{};
    quire_prepare_style_walk(d.Get(), 0, &walker, false);
    // The walker is pointed at the local style and font, so what is measured does not depend on
    // the runs of the document. The call with a null walker ends the walk.
    walker.style = &style;
    walker.font = &fonts[0];
    // The literal is split because c is a hexadecimal digit and would otherwise become part of the
    // escape.
    const auto* text = reinterpret_cast<const std::uint8_t*>("a b\t\x1F"
                                                             "c");
    std::int32_t positions[7] = {100};
    std::uint16_t types[6] = {};
    quire_default_measure(mDocument, &walker, text, 6, 0, positions, types, 0, 0, 0, -1);
    quire_prepare_style_walk(d.Get(), 0, nullptr, false);
    // Measuring goes on from the 100 in the first entry at 7 a byte. The sixth entry drops from
    // 135 to 128 because byte 31 has no width, while the last stays as measured at 100 + 6 x 7 =
    // 142.
    EXPECT_EQ(std::vector<std::int32_t>(positions, positions + 7),
              (std::vector<std::int32_t>{100, 107, 114, 121, 128, 128, 142}));
    EXPECT_EQ(std::vector<std::uint16_t>(types, types + 6),
              (std::vector<std::uint16_t>{0, 1, 0, 0x0440, 0x0048, 0}));
}

TEST_F(QuireDesktopMeasuringTest, SmallCapitalsMeasureLowerCaseInTheCompanionSize)
{
    StLockedDocument d(mDocument);
    auto* fonts = reinterpret_cast<quire_font_info*>(quire_memory_data(d->font_table));
    fonts[0] = Font("Courier Orvane");
    quire_style_info style = Style(12);
    style.procs = mGlobals.default_style.procs;
    style.styles[kQuireSmallCaps] = -1; // 75 %: 9 points, 5.4 units a character
    const std::uint16_t companion = quire_add_small_caps_style(d.Get(), nullptr, 0, &style);
    // The companion must be in the style table, and its index in the style, before the measuring
    // switches to it.
    style.small_caps_style = companion;

    quire_style_walker walker{};
    quire_prepare_style_walk(d.Get(), 0, &walker, false);
    walker.style = &style;
    walker.font = &fonts[0];
    const auto* text = reinterpret_cast<const std::uint8_t*>("AbcD");
    std::int32_t positions[5] = {0};
    quire_default_measure(mDocument, &walker, text, 4, 0, positions, nullptr, 0, 0, 0, -1);
    quire_prepare_style_walk(d.Get(), 0, nullptr, false);
    // The capitals take 7 each and the small letters 5: 7, 12, 17 and 24.
    EXPECT_EQ(std::vector<std::int32_t>(positions, positions + 5),
              (std::vector<std::int32_t>{0, 7, 12, 17, 24}));
}

} // namespace
