/*
 * Checks how a stream's kind is told from its first bytes, whether they sit in a memory block or
 * in a file, how font name patterns are matched, and what a fresh import context holds. The
 * fixture sets up the memory globals and then the engine globals that use them.
 */
#include "QuireStreamKinds.h"

#include "QuireImport.h"
#include "QuireImportContext.h"
#include "QuireKeyedHandler.h"
#include "QuireMemory.h"
#include "QuireNamePattern.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

class QuireStreamKindsTest : public ::testing::Test
{
protected:
    QuireStreamKindsTest()
    {
        EXPECT_EQ(quire_init_memory_globals(&mMemory, 0), 0);
        quire_init_globals(&mGlobals, &mMemory);
    }
    // Runs in the reverse order of the setup, because the engine globals rest on the memory
    // globals.
    ~QuireStreamKindsTest() override
    {
        quire_shutdown_globals(&mGlobals);
        quire_shutdown_memory(&mMemory);
    }

    // Takes the length from the string itself, so zero bytes inside the data count.
    std::int16_t Kind(const std::string& bytes)
    {
        quire_memory_ref ref = quire_new_memory_from_bytes(&mMemory, bytes.data(), 1,
                                                           static_cast<std::int32_t>(bytes.size()));
        const std::int16_t kind = quire_identify_stream(ref, quire_memory_input, 0);
        quire_dispose_memory(ref);
        return kind;
    }

    quire_memory_globals mMemory{};
    quire_globals mGlobals{};
};

TEST_F(QuireStreamKindsTest, StreamsAreToldByTheirFirstBytes)
{
    // The literal is split after \x01 because a hex escape takes in all the hex digits that
    // follow, and 77AA would become part of it.
    const std::string keyed = std::string("FFFF0000000600020001") + "\x01"
                                                                    "77AA\x03";
    struct Case
    {
        std::string bytes;
        std::int16_t kind;
    };
    // Strings with a zero byte need their length spelled out, or they would end at that byte. Four
    // bytes of a binary header are not enough, and the RTF mark must be in lower case.
    const std::vector<Case> cases = {
        {keyed, kQuireKeyedStream},
        {"{\\rtf1\\ansi", kQuireRtfStream},
        {"{\\RTF1", kQuireUnknownStream},
        {std::string("\x01\x08\x00\x75\x11", 5), kQuireBinaryTextStream},
        {std::string("\x01\x08\x00\x77\x11rest", 9), kQuireBinaryTextStream},
        {std::string("\x01\x08\x00\x78\x11", 5), kQuireUnknownStream},
        {std::string("\x01\x08\x00\x76", 4), kQuireUnknownStream},
        {"{\\rt", kQuireUnknownStream},
        {"", kQuireUnknownStream},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Kind(c.bytes), c.kind);
    }
}

TEST_F(QuireStreamKindsTest, AFileIsReadDirectlyWhenNoInputIsGiven)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("xx{\\rtf1}", file);
    // A stream just written to must be flushed before it is read.
    std::fflush(file);
    // Position 2 steps over the leading xx; read from 0, the same file is not recognised.
    EXPECT_EQ(quire_identify_stream(file, nullptr, 2), kQuireRtfStream);
    EXPECT_EQ(quire_check_rtf_header(file, nullptr, 0), kQuireNotKeyedStream);
    // Fewer than five bytes from the position.
    EXPECT_EQ(quire_identify_stream(file, nullptr, 6), kQuireUnknownStream);
    std::fclose(file);
}

TEST_F(QuireStreamKindsTest, NamePatternsMatchWholePrefixesOrStarredOnes)
{
    struct Case
    {
        const char* name;
        const char* entry;
        std::int32_t answer;
    };
    // A match returns the position just past the bracket: in "Times[Times New Roman" the bracket
    // is at 5, so the answer is 6. Without a star the whole name must match, and an entry without
    // a bracket gives 0.
    const std::vector<Case> cases = {
        {"Times", "Times[Times New Roman", 6},
        {"Times", "Ti*[Tiny", 4},
        {"Times", "Time[x", 0},
        {"Times", "TimesNew[x", 0},
        {"times", "Times[x", 0},
        {"Ti", "Ti*[x", 4},
        {"Courier", "*[any", 2},
        {"Times", "Times", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(quire_match_name_pattern(c.name, c.entry), c.answer);
    }
}

TEST_F(QuireStreamKindsTest, AnImportContextStartsFromTheDefaults)
{
    quire_import_context context;
    quire_new_import_context(&mGlobals, &context);
    EXPECT_EQ(quire_get_memory_count(context.text), 4096);
    EXPECT_EQ(quire_memory_data(context.text)[4095], 0);
    EXPECT_EQ(quire_get_memory_count(context.list), 0);
    EXPECT_EQ(quire_get_record_size(context.list), 8);
    // The casts limit the comparison to the identity part of the style.
    EXPECT_TRUE(static_cast<const quire_style_identity&>(context.style) ==
                static_cast<const quire_style_identity&>(mGlobals.default_style));
    EXPECT_EQ(context.font, mGlobals.default_font);
    EXPECT_EQ(context.par.def_tab_space, mGlobals.default_par.def_tab_space);
    quire_dispose_import_context(&context);
    EXPECT_EQ(context.text, nullptr);
    EXPECT_EQ(context.list, nullptr);
}

} // namespace
