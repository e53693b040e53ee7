/*
 * Sends typed characters and control keys as plain bytes through quire_insert_text and checks the
 * text, the selection and the change counter that result. Key() passes -1 as the offset, which
 * makes the keys act at the current selection, so most tests first fill the document with Type()
 * and set the selection with Place(). One test lets a hook hold the keys back until
 * quire_flush_typed_keys releases them, and the last one mixes mouse, keys and inserted data.
 */
#include "QuireTypingKeys.h"

#include "QuireDocuments.h"
#include "QuireHighlight.h"
#include "QuireInsertion.h"
#include "QuireTrackingTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each key is a single byte, so keys and ordinary characters can be mixed in one string.
constexpr char kBackspace = 0x08;
constexpr char kLeft = 0x1C;
constexpr char kRight = 0x1D;
constexpr char kUp = 0x1E;
constexpr char kForwardDelete = 0x7F;

// A nonzero answer keeps the keys waiting instead of inserting them, whatever they are.
std::int32_t TypingHoldEverything(quire_document_ref, const std::uint8_t*, std::int32_t)
{
    return 1;
}

class QuireTypingKeysTest : public QuireTrackingFixture
{
protected:
    std::int16_t Key(const std::string& keys, std::int16_t modifiers = 0, std::int16_t mode = 0)
    {
        return quire_insert_text(mDocument, keys.data(), static_cast<std::int32_t>(keys.size()), -1,
                                 kQuireKeyInsert, modifiers, mode);
    }

    std::string Content() { return QuireDocumentText(mDocument); }
    std::int32_t Counter() { return quire_get_change_counter(mDocument); }
    void Place(std::int32_t start, std::int32_t end)
    {
        quire_set_selection(mDocument, start, end, 0, false);
    }
};

TEST_F(QuireTypingKeysTest, TypedRunsAndABackspaceInOneCall)
{
    const std::int32_t before = Counter();
    Key(std::string("ab") + kBackspace + "c");
    EXPECT_EQ(Content(), "ac");
    // Three edits are counted: the run "ab", the deletion of the b and the run "c".
    EXPECT_EQ(Counter(), before + 3);
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
}

TEST_F(QuireTypingKeysTest, DeletingKeysAtTheEndsOnlyRefreshTheCaret)
{
    Type("abc");
    // Taken after Type(), so that only the keys below could raise it.
    const std::int32_t before = Counter();
    Place(0, 0);
    Key(std::string(1, kBackspace));
    Place(3, 3);
    Key(std::string(1, kForwardDelete));
    EXPECT_EQ(Content(), "abc");
    EXPECT_EQ(Counter(), before);
    Place(1, 1);
    Key(std::string(1, kForwardDelete));
    EXPECT_EQ(Content(), "ac");
}

TEST_F(QuireTypingKeysTest, BackspaceRemovesAWholeTwoByteCharacter)
{
    {
        StLockedDocument d(mDocument);
        auto* style = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
        style->procs.char_info = QuireTestCharInfo; // 0x01 continues the byte before
    }
    // The escape ends before the z, which is no hexadecimal digit. Bytes 1 and 2 form one
    // character, so a backspace at 3 removes both and leaves the caret at 1.
    Type("ab\x01z");
    Place(3, 3);
    Key(std::string(1, kBackspace));
    EXPECT_EQ(Content(), "az");
    EXPECT_EQ(Selection(), std::make_pair(1, 1));
}

TEST_F(QuireTypingKeysTest, ProtectedTextIsNotDeleted)
{
    Type("abcd");
    // Style 10 covers just the b, the character a backspace at 2 would remove. The document's
    // kQuireProtectText attribute is switched on as well.
    QuireEditStyles(mDocument, 1, 2, [](quire_style_info& style) { style.styles[10] = 1; });
    StLockedDocument(mDocument)->attributes |= kQuireProtectText;
    Place(2, 2);
    Key(std::string(1, kBackspace));
    EXPECT_EQ(Content(), "abcd");
}

TEST_F(QuireTypingKeysTest, SmartQuotesOpenAfterABlankAndAtABlockStart)
{
    struct Case
    {
        std::string text;
        char typed;
        std::uint8_t expected;
    };
    // In Mac Roman 0xD2 and 0xD3 are the opening and closing double quotes, 0xD4 and 0xD5 the
    // single ones. The closing single quote also serves as the apostrophe after "it".
    for (const Case& c : {Case{"a ", '"', 0xD2}, Case{"ab", '"', 0xD3}, Case{"", '"', 0xD2},
                          Case{"it", '\'', 0xD5}, Case{"a ", '\'', 0xD4}}) {
        Type(c.text);
        StLockedDocument(mDocument)->attributes |= kQuireSmartQuotes;
        const auto end = static_cast<std::int32_t>(c.text.size());
        Place(end, end);
        Key(std::string(1, c.typed));
        const std::string content = Content();
        // Type() replaces the text of the case before, so one more byte than c.text is expected.
        // This also ensures back() has a byte to read.
        ASSERT_EQ(content.size(), c.text.size() + 1) << c.text;
        EXPECT_EQ(static_cast<std::uint8_t>(content.back()), c.expected) << c.text;
    }
}

TEST_F(QuireTypingKeysTest, ArrowsCollapseAndMove)
{
    Type("one two three");
    // Both arrows collapse the range to their own side and then still move one character: left
    // from 4 to 3, right from 7 to 8.
    Place(4, 7);
    Key(std::string(1, kLeft));
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
    Place(4, 7);
    Key(std::string(1, kRight));
    EXPECT_EQ(Selection(), std::make_pair(8, 8));
    // At the start a left arrow collapses a range and goes no further.
    Place(0, 3);
    Key(std::string(1, kLeft));
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
    // With extend the end moves by one.
    Place(5, 5);
    Key(std::string(1, kRight), kQuireKeyExtend);
    EXPECT_EQ(Selection(), std::make_pair(5, 6));
    // By words.
    Place(5, 5);
    Key(std::string(1, kRight), kQuireKeyByWords);
    // From inside "two" the caret goes past the blank to the start of "three".
    EXPECT_EQ(Selection().first, 8);
}

TEST_F(QuireTypingKeysTest, TheUpArrowOnTheFirstLineWithExtendGoesToItsStart)
{
    Type("other words\rsecond text");
    Place(6, 6);
    Key(std::string(1, kUp), kQuireKeyExtend);
    // With no line above, the moving end goes to offset 0 while the other stays at 6.
    EXPECT_EQ(Selection(), std::make_pair(0, 6));
    // Without extend from the second line it keeps its column.
    Place(15, 15);
    Key(std::string(1, kUp));
    // The second line starts at 12, so 15 is column 3, which is offset 3 on the first line.
    EXPECT_EQ(Selection(), std::make_pair(3, 3));
}

TEST_F(QuireTypingKeysTest, HeldKeysAreReleasedKeyByKeyWithTheirDrawMode)
{
    StLockedDocument(mDocument)->hooks.hold_typing = TypingHoldEverything;
    // Answers 0 and inserts nothing while the keys are held. The draw mode of 2 waits along with
    // them for the flush.
    EXPECT_EQ(quire_insert_text(mDocument, "ab", 2, -1, kQuireTypedInsert, 0, 2), 0);
    EXPECT_EQ(Content(), "");
    {
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->waiting_draw_mode, 2);
    }
    EXPECT_EQ(quire_flush_typed_keys(mDocument), 1);
    EXPECT_EQ(Content(), "ab");
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->waiting_draw_mode, 0);
    EXPECT_EQ(quire_get_memory_count(d->typing_buffer), 0);
    // With the typing buffer already empty there is nothing to release, and the answer is 0.
    EXPECT_EQ(quire_flush_typed_keys(mDocument), 0);
}

// A scripted session: click, shift-click, double-click, type over the word
// with a backspace, a word to the right, and text inserted at the caret.
TEST_F(QuireTypingKeysTest, VerificationProbe)
{
    Type("alpha beta gamma delta");
    Click(At(2));
    EXPECT_EQ(Selection(), std::make_pair(2, 2));
    Click(At(8), kQuireModExtend);
    EXPECT_EQ(Selection(), std::make_pair(2, 8));
    {
        StLockedDocument d(mDocument);
        quire_update_hilite_shape(d.Get());
        quire_rect bounds{};
        quire_get_shape_bounds(d->highlight, &bounds);
        EXPECT_EQ(bounds, (quire_rect{0, 14, 12, 56}));
    }
    Drag(At(13), kQuireMouseDown, kQuireModWord);
    Drag(At(13), kQuireMouseUp, kQuireModWord);
    // A word click inside "gamma" also takes the blank after it, which is why the typed text below
    // ends up joined to "delta".
    EXPECT_EQ(Selection(), std::make_pair(11, 17));
    Key(std::string("ab") + kBackspace + "c");
    EXPECT_EQ(Content(), "alpha beta acdelta");
    // The caret stands at 13 after the typing, and no further word follows "acdelta", so it stops
    // at the end of the text, 18.
    Key(std::string(1, kRight), kQuireKeyByWords);
    EXPECT_EQ(Selection(), std::make_pair(18, 18));
    quire_insert_text(mDocument, " omega", 6, -1, kQuireDataInsert, 0, 0);
    EXPECT_EQ(Content(), "alpha beta acdelta omega");
    // The inserted data is 6 bytes long and the caret ends up behind it: 18 + 6 = 24.
    EXPECT_EQ(Selection(), std::make_pair(24, 24));
    EXPECT_EQ(Count(), 0);
    StLockedDocument d(mDocument);
    quire_update_hilite_shape(d.Get());
    // A caret covers no text, so the updated highlight shape is empty.
    EXPECT_TRUE(quire_is_empty_shape(d->highlight));
}

} // namespace
