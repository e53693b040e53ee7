// A text file is imported where it lies, a line converted at a time, and
// makes the very script it made when the whole file was converted first:
// UTF-8 or not, with or without a byte-order mark, lines ending in LF, CRLF
// or CR alone, lines that are wider in bytes than in characters.

#include "OVITextStream.h"
#include "OVMemObject.h"
#include "OVTextImportObject.h"
#include "PlainTextImportTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

class PlainTextImportStreamingTest : public PlainTextImportTest
{
protected:
    // The file converted whole, its CR lines made LF lines, and the result
    // read by the importer as the script's own characters.
    std::vector<ImportedParagraph> ListingOfConvertedWhole(const std::string& bytes)
    {
        const std::unique_ptr<OVSPDocument> document = NewScript();
        std::string roman = PlainTextAsMacRoman(bytes);
        if (roman.find('\n') == std::string::npos)
            std::replace(roman.begin(), roman.end(), '\r', '\n');
        OVMemObject memory(0, 1024);
        memory.Write(roman.data(), static_cast<std::int32_t>(roman.size()));
        OVITextStream stream(memory);
        OVTextImportObject importer(document->GetSPText(), &stream, "Scene.txt");
        importer.Import();
        EXPECT_FALSE(importer.IsStopped());
        return ImportedListing(*document->GetSPText());
    }

    static int WalkSteps()
    {
        const char* steps = std::getenv("ORVANE_WALK_STEPS");
        return steps ? std::max(1, std::atoi(steps)) : 60;
    }
};

TEST_F(PlainTextImportStreamingTest, EachKindOfFileMakesTheScriptItMadeConvertedWhole)
{
    const std::string wideInBytes = "   " + [] {
        std::string line;
        for (int i = 0; i < 44; ++i)
            line += "\xC3\xA9 ";
        return line;
    }();
    const struct
    {
        const char* mName;
        std::string mBytes;
    } cases[] = {
        {"ASCII", "INT. ROOM - DAY\n\nJOHN\n(quietly)\nHello.\n"},
        {"UTF-8", "INT. CAF\xC3\x89 \xE2\x80\x93 DAY\n\n          \xE2\x80\x9CRain.\xE2\x80\x9D\n"},
        {"a byte-order mark", "\xEF\xBB\xBF   INT. ROOM - DAY\n\nRain falls.\n"},
        {"a byte-order mark on a line of its own", "\xEF\xBB\xBF\n\nINT. ROOM - DAY\n"},
        {"Mac OS Roman", "INT. CAF\x83 - DAY\n\nSh\x8E falls.\n"},
        {"one byte that is no UTF-8", "INT. CAF\xC3\x89 - DAY\n\nRain\xFF.\n"},
        {"a sequence cut by its line end", "INT. ROOM\xC3\nDAY\n"},
        {"CR lines", "INT. ROOM - DAY\r\rJOHN\rHello.\r\r\rRain.\r"},
        {"CRLF lines", "INT. ROOM - DAY\r\n\r\nJOHN\r\nHello.\r\n"},
        {"no-break spaces", "INT. ROOM - DAY\n\xC2\xA0\xC2\xA0\nRain.\n"},
        {"narrow in characters, wide in bytes", "INT. ROOM - DAY\n\n" + wideInBytes + "\n\n" +
                                                    std::string(20, ' ') + "JOHN\n" +
                                                    std::string(10, ' ') + "Hello there.\n"},
        {"empty", ""},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        EXPECT_EQ(ListingOf(testCase.mBytes), ListingOfConvertedWhole(testCase.mBytes));
        EXPECT_TRUE(mFinished);
    }
}

// Files put together from the pieces that differ between the two roads,
// in a random order, with one kind of line end each.
TEST_F(PlainTextImportStreamingTest, RandomFilesMakeTheScriptsTheyMadeConvertedWhole)
{
    const std::vector<std::string> pieces = {
        "INT. LIGHTHOUSE - NIGHT",
        "1  EXT. CLIFF PATH - DAY  1",
        "",
        "",
        "Margit lights a candle from the stove.",
        "A gull turns over the water. \xC3\x89lise waits.",
        "                    MARGIT",
        "                    \xC3\x89LISE",
        "          We have until the tide turns \xE2\x80\x94 not since winter.",
        "          \xE2\x80\x9CWhose boots are these?\xE2\x80\x9D",
        "               (quietly)",
        "\xC2\xA0",
        "Sh\x8E waits.",
        "CUT TO:",
        "                                        DISSOLVE TO:",
        "(MORE)",
        "12.",
        std::string(95, 'x'),
        "   \xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
    };
    const std::vector<std::string> lineEnds = {"\n", "\r\n", "\r"};
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int step = 0; step < WalkSteps(); ++step) {
        const std::string& end = lineEnds[random() % lineEnds.size()];
        std::string bytes = random() % 4 == 0 ? "\xEF\xBB\xBF" : "";
        const int lines = 1 + static_cast<int>(random() % 30);
        for (int line = 0; line < lines; ++line)
            bytes += pieces[random() % pieces.size()] + end;
        SCOPED_TRACE(testing::PrintToString(bytes));
        ASSERT_EQ(ListingOf(bytes), ListingOfConvertedWhole(bytes));
    }
}
