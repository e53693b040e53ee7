#include "QuireLineBuildingTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLineChars = 61; // 61 x 7 = 427 fits 432; 62 x 7 = 434 does not

// Greedy word wrap of one paragraph (without its return), written without
// engine code: blanks after a line's last word stay on it, a '-' offers a
// break after itself, other punctuation offers none, and a word longer than
// a line is cut after its 61st character.
std::vector<std::string> Wrap(const std::string& paragraph)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        if (paragraph.size() - start <= kLineChars) {
            lines.push_back(paragraph.substr(start));
            return lines;
        }
        const std::size_t over = start + kLineChars; // the first character that does not fit
        std::size_t next = 0;
        if (paragraph[over] == ' ') {
            next = over;
            while (next < paragraph.size() && paragraph[next] == ' ')
                ++next;
        } else {
            for (std::size_t b = over; b > start && !next; --b)
                if ((paragraph[b - 1] == ' ' && paragraph[b] != ' ') || paragraph[b - 1] == '-')
                    next = b;
            if (!next)
                next = over;
        }
        if (next >= paragraph.size()) {
            lines.push_back(paragraph.substr(start));
            return lines;
        }
        lines.push_back(paragraph.substr(start, next - start));
        start = next;
    }
}

// A fixed pseudo-random source, so the fixture is the same on every run.
struct Random
{
    std::uint32_t state = 20261212;
    std::uint32_t Next(std::uint32_t below)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % below;
    }
};

std::string Word(Random& random)
{
    static const char kPunctuation[] = ",.;!?()/&\"'#%*+";
    std::size_t length = 1 + random.Next(11);
    if (random.Next(60) == 0)
        length = 62 + random.Next(70);
    std::string word;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint32_t pick = random.Next(40);
        if (pick == 0 && i > 0)
            word += '-';
        else if (pick == 1)
            word += kPunctuation[random.Next(sizeof kPunctuation - 1)];
        else
            word += static_cast<char>('a' + random.Next(26));
    }
    return word;
}

class QuireLayoutProbe : public QuireLineBuildingFixture
{
};

TEST_F(QuireLayoutProbe, TwoHundredParagraphsBreakLikeAGreedyWrapAtSixtyOneCharacters)
{
    QuireTestMeasured().narrow_i = false;
    Random random;
    std::vector<std::string> paragraphs;
    for (int p = 0; p < 200; ++p) {
        std::string paragraph = Word(random);
        const std::uint32_t words = random.Next(90);
        for (std::uint32_t w = 0; w < words; ++w)
            paragraph +=
                std::string(1 + random.Next(random.Next(8) == 0 ? 3 : 1), ' ') + Word(random);
        paragraphs.push_back(paragraph);
    }

    // Blocks of whole paragraphs, as the engine keeps them.
    std::string text;
    std::vector<std::int32_t> sizes;
    std::int32_t block = 0;
    std::vector<std::string> expected;
    for (const std::string& paragraph : paragraphs) {
        auto lines = Wrap(paragraph);
        lines.back() += '\r';
        expected.insert(expected.end(), lines.begin(), lines.end());
        text += paragraph + '\r';
        block += static_cast<std::int32_t>(paragraph.size() + 1);
        if (block > 3000) {
            sizes.push_back(block);
            block = 0;
        }
    }
    if (block)
        sizes.push_back(block);
    expected.push_back(""); // the empty line after the last return
    SetText(mDocument, text, sizes);

    BuildAll();
    std::vector<std::string> built;
    std::int32_t bottom = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto lines = Lines(static_cast<std::int32_t>(i));
        built.insert(built.end(), lines.begin(), lines.end());
        for (const auto& piece : Pieces(static_cast<std::int32_t>(i))) {
            EXPECT_GE(piece.rect.top, bottom - 12); // lines only go down
            bottom = piece.rect.bottom;
        }
    }
    EXPECT_EQ(built.size(), expected.size());
    for (std::size_t i = 0; i < std::min(built.size(), expected.size()); ++i)
        ASSERT_EQ(built[i], expected[i]) << "line " << i;
    EXPECT_EQ(bottom, static_cast<std::int32_t>(expected.size()) * 12);
}

} // namespace
