#include "QuirePageBreaks.h"
#include "QuirePaginationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// About 120 pages of 54 lines (648 high, lines 12 high) with keep-together
// paragraphs and widow and orphan minimums of 2. The page starts the engine
// finds must be those of the rules worked through by hand, line by line.
class QuirePaginationProbeTest : public QuirePaginationFixture
{
protected:
    static constexpr std::int32_t kPageHeight = 648;
    static constexpr std::int32_t kLinesPerPage = kPageHeight / 12;
    static constexpr std::int32_t kWordsPerLine = 10; // "words " is 6 wide at 7 units

    struct Paragraph
    {
        std::int32_t start;
        std::int32_t lines;
        bool keep;
    };

    // Paragraphs of 1 to 13 lines from a fixed sequence; every third keeps
    // together (never two in a row, so stretches are single paragraphs).
    void Build(std::string* text, std::vector<Paragraph>* paragraphs,
               std::vector<std::int32_t>* blocks)
    {
        std::uint32_t seed = 12345;
        std::int32_t block = 0;
        while (text->size() < 121u * kLinesPerPage * 54) {
            seed = seed * 1103515245u + 12345u;
            const std::int32_t lines = 1 + static_cast<std::int32_t>((seed >> 16) % 13);
            const std::int32_t words = (lines - 1) * kWordsPerLine + 1 + (seed >> 8) % 9;
            const bool keep = paragraphs->size() % 3 == 2;
            paragraphs->push_back({static_cast<std::int32_t>(text->size()), lines, keep});
            std::string paragraph;
            for (std::int32_t w = 0; w < words; ++w)
                paragraph += "words ";
            paragraph.back() = '\r';
            *text += paragraph;
            block += static_cast<std::int32_t>(paragraph.size());
            // Blocks end at paragraph ends, as the engine cuts them.
            if (block > 3000) {
                blocks->push_back(block);
                block = 0;
            }
        }
        if (block > 0)
            blocks->push_back(block);
    }

    // The rules by hand: a keep paragraph that would cross a page starts the
    // next one; a paragraph split with fewer than two lines on either side
    // starts the next page; a paragraph already at a page top stays.
    static std::vector<std::int32_t> Golden(const std::vector<Paragraph>& paragraphs,
                                            std::int32_t text_size)
    {
        std::vector<std::int32_t> starts;
        std::int32_t y = 0;
        for (const Paragraph& p : paragraphs) {
            const std::int32_t room = kLinesPerPage - y;
            if (y > 0 && p.lines > room) {
                const std::int32_t after = std::min(p.lines - room, kLinesPerPage);
                if (p.keep || room < 2 || after < 2) {
                    starts.push_back(p.start);
                    y = 0;
                }
            }
            for (std::int32_t line = 0; line < p.lines; ++line) {
                if (y == kLinesPerPage) {
                    starts.push_back(p.start + line * kWordsPerLine * 6);
                    y = 0;
                }
                ++y;
            }
        }
        if (y == kLinesPerPage)
            starts.push_back(text_size); // the empty line after the last return
        return starts;
    }
};

TEST_F(QuirePaginationProbeTest, PageStartsFollowTheRules)
{
    std::string text;
    std::vector<Paragraph> paragraphs;
    std::vector<std::int32_t> blocks;
    Build(&text, &paragraphs, &blocks);
    Areas({{0, 0, kPageHeight, 432}}, kQuireRepeatDown, 36);
    Text(text, blocks);
    for (std::size_t i = 0; i + 1 < paragraphs.size(); ++i)
        if (paragraphs[i].keep)
            ParClass(paragraphs[i].start, paragraphs[i + 1].start, kQuireKeepTogether);
    {
        StLockedDocument d(mDocument);
        d->doc_info.f8 = 2;
        d->doc_info.f9 = 2;
    }
    LinesLaidOut() = 0;
    BuildAll();
    const std::int32_t laidOut = LinesLaidOut();

    const auto golden = Golden(paragraphs, static_cast<std::int32_t>(text.size()));
    EXPECT_GE(golden.size(), 119u);
    EXPECT_EQ(AreaStarts(), golden);
    EXPECT_EQ(quire_count_pages(mDocument, nullptr), static_cast<std::int32_t>(golden.size()) + 1);
    EXPECT_EQ(quire_get_page_count(mDocument), golden.size() + 1);
    // Counted, not timed: the pages are found laying out each line about
    // once, not again for every page a paragraph is tried on.
    EXPECT_LE(laidOut, 2 * static_cast<std::int32_t>(Lines().size()));
}

} // namespace
