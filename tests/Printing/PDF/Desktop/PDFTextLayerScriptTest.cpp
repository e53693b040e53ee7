/*
 * Saves scripts as PDF and checks that the text several PDF readers extract matches what the
 * program laid out. The first test draws its paragraphs and styled ranges from a seed, so a
 * failure can be repeated from the number in its trace. Its expected pages come from the same
 * OVSPText that was exported, walked line by line in LaidOutPages, while the title page test
 * spells out its expected lines by hand. Extracted and laid-out text both pass through ReadLines,
 * so one splitting rule applies to the two sides.
 */
#include "OVElement.h"
#include "OVFileSpec.h"
#include "OVFontDesc.h"
#include "OVMacRoman.h"
#include "OVMoreContinued.h"
#include "OVPageRangeSpec.h"
#include "OVPrintingPrefs.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVSaveAsFormat.h"
#include "OVScript.h"
#include "PDFReadersTestSupport.h"
#include "PrintDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Words of a script in Mac OS Roman: accented letters, signs, the string
// delimiters and the backslash among plain ones.
const std::vector<std::string>& TextLayerWords()
{
    // Built once on first use and then shared. Words are picked by index, so adding, removing or
    // reordering entries changes the script that a given seed yields.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> out;
        for (const char* utf8 : {"the",
                                 "door",
                                 "opens",
                                 "slowly",
                                 "and",
                                 "Nadia",
                                 "waits",
                                 "by",
                                 "window",
                                 "rain",
                                 "caf\u00e9",
                                 "na\u00efve",
                                 "\u00c5ngstr\u00f6m",
                                 "se\u00f1or",
                                 "\u00fcber",
                                 "Stra\u00dfe",
                                 "fa\u00e7ade",
                                 "\u00a35",
                                 "10\u00b0",
                                 "\u00bfqu\u00e9?",
                                 "(quietly)",
                                 "x)",
                                 "(y",
                                 "back\\slash",
                                 "it's",
                                 "\u201cso\u201d",
                                 "\u2014",
                                 "5\u00b5g",
                                 "\u2206",
                                 "\u00e6on",
                                 "\u00d8re",
                                 "r\u00f4le",
                                 "\u00ab\u00e7a\u00bb",
                                 "#3",
                                 "50%",
                                 "{a}",
                                 "[b]",
                                 "<c>",
                                 "a/b",
                                 "\u2020",
                                 "\u00a7",
                                 "\u00b6"})
            out.push_back(OVMacRoman::FromUtf8(utf8));
        return out;
    }();
    return words;
}

// A script from a seed: scenes of headings, action and speeches in the
// shipped template's elements, some words bold, italic or underlined.
std::vector<std::pair<int, std::string>> TextLayerParagraphs(unsigned seed)
{
    // The generator's sequence is fixed by the standard, but the mapping done by
    // uniform_int_distribution is not: a seed repeats its script with the same standard library
    // and may give another one elsewhere.
    std::mt19937 random(seed);
    const auto number = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto words = [&](int low, int high) {
        const std::vector<std::string>& pool = TextLayerWords();
        std::string out;
        // The length is drawn once, when the loop starts, and the picks follow from the same
        // generator, so the order of these calls is part of what a seed means.
        for (int i = number(low, high); i > 0; --i) {
            if (!out.empty())
                out += ' ';
            // Both bounds of number are inclusive, hence the minus one: 42 words give the indexes
            // 0 to 41.
            out += pool[static_cast<std::size_t>(number(0, static_cast<int>(pool.size()) - 1))];
        }
        return out;
    };
    std::vector<std::pair<int, std::string>> paragraphs;
    for (int scene = 1; scene <= 12; ++scene) {
        paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                "INT. ROOM " + std::to_string(scene) + " - NIGHT");
        for (int i = number(2, 6); i > 0; --i) {
            // Of four equally likely draws, two give action, one a speech and one a transition.
            switch (number(0, 3)) {
            case 0:
            case 1:
                paragraphs.emplace_back(OVElement::kActionType, words(3, 40));
                break;
            case 2:
                paragraphs.emplace_back(OVElement::kCharacterType, number(0, 1) ? "NADIA" : "BO");
                if (number(0, 2) == 0)
                    paragraphs.emplace_back(OVElement::kParentheticalType, "(beat)");
                paragraphs.emplace_back(OVElement::kDialogueType, words(1, 8));
                break;
            default:
                paragraphs.emplace_back(OVElement::kTransitionType, "CUT TO:");
                break;
            }
        }
    }
    return paragraphs;
}

} // namespace

// A script saved as PDF, read back by every common reader: each page's text
// is the page's lines as the program lays them out, word for word.
class PDFTextLayerScriptTest : public PrintDocumentTest
{
protected:
    // Each page's lines as the program lays them out, in UTF-8.
    static std::vector<std::vector<std::string>> LaidOutPages(OVSPText& text)
    {
        std::vector<std::vector<std::string>> pages;
        const std::int32_t count = text.GetPageCount(true);
        for (std::int32_t page = 0; page < count; ++page) {
            std::string lines;
            const auto range = text.GetRange(OVPageRangeSpec(page));
            for (std::int32_t at = range.mStart; at < range.mEnd;) {
                const OVGenericRange<int> line = text.GetLineRange(at);
                // Should a line's range end past the page's, it is cut there, which keeps the next
                // page's words out of this one.
                const std::int32_t end = std::min<std::int32_t>(line.mEnd, range.mEnd);
                // At least one character is taken, so an empty line range still moves the walk on:
                // with at and end both 40, the text is 40 to 41 and the next turn starts at 41.
                std::string words =
                    text.GetText(OVRangeSpec(at, std::max(end, at + 1)), true, true);
                // Paragraph marks become spaces, so the newline added below is what ends the line.
                for (char& c : words)
                    if (c == '\r')
                        c = ' ';
                lines += OVMacRoman::ToUtf8(words) + '\n';
                at = std::max(end, at + 1);
            }
            pages.push_back(ReadLines(lines));
        }
        return pages;
    }
};

TEST_F(PDFTextLayerScriptTest, EveryPageReadsAsTheScriptLaysItOutInEveryReader)
{
    // A plain return counts as a pass, so a machine without the readers reports no skipped test.
    if (!PDFReadersInstalled())
        return;
    unsigned first = 1;
    unsigned seeds = 2;
    // With ORVANE_WALK_SEED=7 and ORVANE_WALK_STEPS=3 the loop runs seeds 7, 8 and 9; with neither
    // set it runs 1 and 2.
    if (const char* seed = std::getenv("ORVANE_WALK_SEED"))
        first = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
    // Zero, a negative value or text that is no number still gives one pass.
    if (const char* steps = std::getenv("ORVANE_WALK_STEPS"))
        seeds = static_cast<unsigned>(std::max(1L, std::strtol(steps, nullptr, 10)));
    for (unsigned seed = first; seed < first + seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        OVSPDocument& document = *Script(NewScript()).GetQuireDocument();
        OVScript& script = *document.GetScript();
        OVSPText& text = *document.GetSPText();
        // Speeches broken over a page keep their words alone on each page.
        OVMoreContinued settings = script.GetMoreContinued();
        for (int marker : {OVMoreContinued::kDialogueBottom, OVMoreContinued::kDialogueTop,
                           OVMoreContinued::kSceneBottom, OVMoreContinued::kSceneTop})
            settings.SetFlag(marker, false);
        // The flags were cleared on a copy, so they reach the script through this call.
        script.SetMoreContinued(settings);
        SetParagraphs(script, TextLayerParagraphs(seed));
        // A second generator, started from the same seed, picks the styled ranges. Changing the
        // number of draws in TextLayerParagraphs leaves its sequence alone.
        std::mt19937 random(seed);
        const std::int32_t length = text.GetTextLength();
        for (int i = 0; i < 12; ++i) {
            // Starting no later than length - 2 leaves at least one character to style, and the
            // end is clamped to the text: with a length of 1000, a start of 998 and a draw of 30
            // give 998 to 1000.
            const std::int32_t from = std::uniform_int_distribution<int>(0, length - 2)(random);
            const std::int32_t to =
                std::min(length, from + std::uniform_int_distribution<int>(1, 30)(random));
            // Twelve turns over four styles apply each one three times; the ranges may overlap.
            const int style = std::vector<int>{1, 2, 3, 4}[i % 4];
            text.ApplyFontDesc(OVFontDesc::MakeStyle(style), OVRangeSpec(from, to), 0);
        }
        const std::optional<OVSaveAsFormat> format =
            OVSPDocumentHandoffs::CreatePDFFormat(document);
        // The format is dereferenced next, so an empty one has to stop the test here.
        ASSERT_TRUE(format.has_value());
        const std::string pdf = mFolder / ("script-" + std::to_string(seed) + ".pdf");
        format->Save(&document, OVFileSpec(pdf), false);

        EXPECT_EQ(QpdfFindings(pdf), "");
        int fonts = 0;
        EXPECT_EQ(FontsNotEmbedded(pdf, fonts), std::vector<std::string>());
        // The regular, bold and italic faces at least.
        EXPECT_GE(fonts, 3);
        const std::vector<std::vector<std::string>> pages = LaidOutPages(text);
        // With fewer pages the header check below would have little or nothing to work on.
        ASSERT_GE(pages.size(), 3u);
        for (const PDFTextReader& reader : PDFTextReaders()) {
            SCOPED_TRACE(reader.name);
            for (std::size_t page = 0; page < pages.size(); ++page) {
                SCOPED_TRACE("page " + std::to_string(page + 1));
                // Pages are indexed from 0 here and numbered from 1 in the file.
                const PDFReading reading = ReadPDFPage(reader, pdf, static_cast<int>(page + 1));
                EXPECT_EQ(reading.complaints, "");
                std::vector<std::string> lines = ReadLines(reading.text);
                // The header's page number over every page after the
                // first: a line of its own, which a reader may give before
                // the page's lines or after them.
                if (page > 0) {
                    const std::string number =
                        text.GetPageLabelForIndex(static_cast<std::int32_t>(page), true) + ".";
                    const auto found = std::find(lines.begin(), lines.end(), number);
                    EXPECT_TRUE(found == lines.begin() || found == lines.end() - 1)
                        << number << "\n"
                        << reading.text;
                    // A missing number has already failed the expectation above, which lets the
                    // test go on; erasing end() would be undefined.
                    if (found != lines.end())
                        lines.erase(found);
                }
                // The comparison is exact, so a missing, extra or reordered line fails just as a
                // changed word does.
                EXPECT_EQ(lines, pages[page]) << reading.text;
            }
        }
        // Nothing but the script's pages.
        std::smatch count;
        const std::string info = RunTool("pdfinfo '" + pdf + "' 2>&1");
        // The match points into info, which therefore has to stay alive while count is read.
        // Without a match count[1] would be empty and stoul would throw, so the test stops here.
        ASSERT_TRUE(std::regex_search(info, count, std::regex("Pages:\\s+([0-9]+)"))) << info;
        EXPECT_EQ(std::stoul(count[1]), pages.size());
    }
}

// A title page typed with characters the script's text cannot hold: they
// come in as question marks, and the page reads as it stands in every
// reader.
TEST_F(PDFTextLayerScriptTest, ATitlePageWithForeignCharactersReadsAsItStandsInEveryReader)
{
    if (!PDFReadersInstalled())
        return;
    OVSPDocument& document = *Script(NewScript()).GetQuireDocument();
    SetParagraphs(*document.GetScript(), {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                                          {OVElement::kActionType, "Nadia waits."}});
    // The capital omega is in Mac OS Roman and survives. The four Greek letters after it, the two
    // Han characters and the Cyrillic letter are not, and each becomes one question mark.
    SetText(*document.GetTitlePage(),
            OVMacRoman::FromUtf8("THE LAST FERRY\r\u03a9\u03bc\u03ad\u03b3\u03b1 \u6771\u4eac "
                                 "caf\u00e9 \u2206 \u0416\r"));
    // Switched on before the save, this puts the title page at page 1 of the file and moves the
    // script's first page to page 2.
    OVPrintingPrefs::Instance().SetTitlePage(true);
    OVPrintingPrefs::Instance().Save();
    const std::optional<OVSaveAsFormat> format = OVSPDocumentHandoffs::CreatePDFFormat(document);
    ASSERT_TRUE(format.has_value());
    const std::string pdf = mFolder / "title.pdf";
    format->Save(&document, OVFileSpec(pdf), false);
    EXPECT_EQ(QpdfFindings(pdf), "");
    int fonts = 0;
    EXPECT_EQ(FontsNotEmbedded(pdf, fonts), std::vector<std::string>());
    const std::vector<std::string> title = {"THE LAST FERRY", "\u03a9???? ?? caf\u00e9 \u2206 ?"};
    for (const PDFTextReader& reader : PDFTextReaders()) {
        SCOPED_TRACE(reader.name);
        const PDFReading first = ReadPDFPage(reader, pdf, 1);
        EXPECT_EQ(first.complaints, "");
        EXPECT_EQ(ReadLines(first.text), title) << first.text;
        const PDFReading second = ReadPDFPage(reader, pdf, 2);
        EXPECT_EQ(ReadLines(second.text),
                  (std::vector<std::string>{"INT. HALL - DAY", "Nadia waits."}))
            << second.text;
    }
}
