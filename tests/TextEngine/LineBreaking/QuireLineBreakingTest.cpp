#include "QuireLineBreaking.h"

#include "QuireEngineTestSupport.h"
#include "QuireMeasureTestSupport.h"
#include "QuirePositions.h"
#include "QuireRecords.h"
#include "QuireRuns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One block of text, 7 units a character, and the break finder asked where a
// line of a given width ends.
class QuireLineBreakingTest : public QuireEngineFixture
{
protected:
    QuireLineBreakingTest()
    {
        QuireUseTestMeasuring(&mGlobals);
        mDocument = quire_new_default_document(&mGlobals);
    }
    ~QuireLineBreakingTest() override { quire_dispose_document(mDocument); }

    struct Answer
    {
        std::int32_t next_line;
        std::int16_t hyphen;
        std::int32_t hyphen_width;
    };

    // The break of a line from line_start whose first byte not to fit is the
    // one that reaches width.
    Answer Break(std::int32_t line_start, std::int32_t width)
    {
        StLockedDocument d(mDocument);
        auto* block = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        quire_memory_ref positions_ref = nullptr;
        std::int32_t* positions =
            quire_get_block_positions(d.Get(), block, &positions_ref, nullptr);
        const std::int32_t length = block->end - block->start;
        std::int32_t over = line_start;
        while (over < length && positions[over + 1] - positions[line_start] < width)
            ++over;
        std::int32_t at = over + 1;
        const auto* text = static_cast<const std::uint8_t*>(quire_lock_memory(block->text));
        quire_style_walker walker{};
        quire_prepare_style_walk(d.Get(), at, &walker, false);
        walker.doc_attributes = d->attributes;
        Answer answer{0, 0, 0};
        answer.hyphen = quire_default_find_break(mDocument, block, &walker, text, line_start, &at,
                                                 positions, nullptr, &answer.hyphen_width, 0);
        answer.next_line = at;
        quire_prepare_style_walk(d.Get(), 0, nullptr, false);
        quire_unlock_memory(block->text);
        quire_unlock_memory(positions_ref);
        quire_release_positions(d.Get(), positions_ref);
        return answer;
    }

    // Gives style 1 (a copy of style 0 with the flags) the range [start, end).
    void StyleRange(std::int32_t start, std::int32_t end, std::uint32_t style_flags,
                    std::int16_t char_bytes = 0)
    {
        StLockedDocument d(mDocument);
        quire_style_info style{};
        quire_get_record(d->style_table, 0, &style);
        style.style_flags = style_flags;
        style.char_bytes = char_bytes;
        const std::uint16_t index = quire_add_style(d.Get(), nullptr, 0, &style);
        const std::int32_t terminator = d->text_size + kQuireTerminatorPad;
        const std::vector<quire_run> runs = {{0, 0}, {start, index}, {end, 0}, {terminator, 0}};
        quire_set_memory_count(d->style_runs, 4);
        auto* first = reinterpret_cast<quire_run*>(quire_memory_data(d->style_runs));
        std::copy(runs.begin(), runs.end(), first);
    }

    quire_document_ref mDocument;
};

TEST_F(QuireLineBreakingTest, BreaksFromTheCharacterClasses)
{
    struct Case
    {
        const char* text;
        std::int32_t width;
        std::int32_t next_line;
        std::int16_t hyphen;
    };
    const Case cases[] = {
        // The second word does not fit: it begins the next line, the blank stays.
        {"hello world", 70, 6, 0},
        // Two blanks stay too (the builder takes them; the break is after the first).
        {"hello  world", 70, 6, 0},
        // No opportunity: break at the last whole character.
        {"abcdefghijkl", 35, 4, 0},
        // Not even the first character fits: it stays on the line alone.
        {"abcdef", 3, 1, 0},
        // A hyphen stays on the first line.
        {"well-known fact", 56, 5, 0},
        // A hyphen that itself does not fit does not hang past the edge: the
        // break before its word is taken.
        {"ab abcd-efgh", 56, 3, 0},
        // Other punctuation 33..47 offers no break.
        {"well/known fact", 56, 7, 0},
    };
    for (const Case& c : cases) {
        SetText(mDocument, c.text, {static_cast<std::int32_t>(std::string(c.text).size())});
        {
            StLockedDocument d(mDocument);
            quire_forget_doc_positions(d.Get());
        }
        const Answer answer = Break(0, c.width);
        EXPECT_EQ(answer.next_line, c.next_line) << c.text;
        EXPECT_EQ(answer.hyphen, c.hyphen) << c.text;
    }
}

// A classifier on top of the default: 0x8 for '~' (a soft hyphen), 0x10000
// for '(', 0x20000 for ')' and for '!'.
std::int32_t MarkedCharInfo(quire_document_ref document, quire_style_walker* walker,
                            const std::uint8_t* bytes, std::int32_t offset, std::int32_t unused,
                            std::int32_t length, std::int32_t position, std::int32_t mask)
{
    std::int32_t info = 0;
    switch (bytes[position]) {
    case '~':
        info = 0x30 | 0x8;
        break;
    case '(':
        info = 0x30 | 0x10000;
        break;
    case ')':
    case '!':
        info = 0x30 | 0x20000;
        break;
    default:
        return quire_default_char_info(document, walker, bytes, offset, unused, length, position,
                                       mask);
    }
    return info & mask;
}

class QuireMarkedBreakTest : public QuireLineBreakingTest
{
protected:
    void Use(const std::string& text)
    {
        SetText(mDocument, text, {static_cast<std::int32_t>(text.size())});
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
        for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
            reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table))[i]
                .procs.char_info = MarkedCharInfo;
    }
};

TEST_F(QuireMarkedBreakTest, HyphenatingCharacterBreaksAndAsksForAHyphen)
{
    Use("abcd~efghij");
    const Answer answer = Break(0, 56);
    EXPECT_EQ(answer.next_line, 5);
    EXPECT_EQ(answer.hyphen, 1);
    EXPECT_EQ(answer.hyphen_width, 7);

    // The document can turn these breaks off.
    StLockedDocument(mDocument)->attributes |= 0x2000;
    const Answer off = Break(0, 56);
    EXPECT_EQ(off.next_line, 7);
    EXPECT_EQ(off.hyphen, 0);
}

TEST_F(QuireMarkedBreakTest, MustNotBeginPullsTheWordBeforeIt)
{
    // The break after the hyphen would begin a line with "!", so the hyphen
    // goes to the next line with it.
    Use("abc-!de");
    EXPECT_EQ(Break(0, 35).next_line, 3);
}

TEST_F(QuireMarkedBreakTest, MustNotEndPushesTheCharacterToTheNextLine)
{
    Use("ab ( cdefgh");
    // The break would come after "( "; "(" must not end a line.
    EXPECT_EQ(Break(0, 42).next_line, 3);
}

TEST_F(QuireLineBreakingTest, UnbreakableRunMovesWhole)
{
    SetText(mDocument, "ab cd efgh ij", {13});
    StyleRange(3, 10, kQuireStyleUnbreakable); // "cd efgh"
    EXPECT_EQ(Break(0, 63).next_line, 3);
    // Longer than the line: only the forced break cuts it.
    SetText(mDocument, "abcd efgh ijkl", {14});
    StyleRange(0, 14, kQuireStyleUnbreakable);
    {
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
    }
    EXPECT_EQ(Break(0, 63).next_line, 8); // the ninth character did not fit
}

TEST_F(QuireLineBreakingTest, MultiByteCharactersAreNeverSplit)
{
    SetText(mDocument, "aabbccddeeff", {12});
    StyleRange(0, 12, 0, 1); // two bytes a character
    {
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
    }
    // Bytes are 7 wide; the fifth byte over-fills 32, in the third character.
    const Answer answer = Break(0, 32);
    EXPECT_EQ(answer.next_line % 2, 0);
    EXPECT_EQ(answer.next_line, 4);
    // A first character wider than the line stays whole.
    EXPECT_EQ(Break(0, 3).next_line, 2);
}

} // namespace
