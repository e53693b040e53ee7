/*
 * Checks the undo records against fixed texts and offsets, one behaviour per test. The helpers
 * keep to the order the engine needs: prepare a record, then change the text, and hand the record
 * back in so that further keystrokes extend it. Performing a record reverts the edit and, when
 * asked, returns a redo record, which can itself be performed to get the next undo record. The
 * tests dispose of each of these separately, since performing a record does not release it.
 */
#include "QuireUndo.h"
#include "QuireDeletion.h"
#include "QuireEditTestSupport.h"
#include "QuireScraps.h"
#include "QuireSelection.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <utility>
#include <vector>

namespace {

class QuireUndoTest : public QuireEngineFixture
{
protected:
    void SetUp() override { mDocument = quire_new_default_document(&mGlobals); }
    void TearDown() override { quire_dispose_document(mDocument); }

    // A caret is a selection whose two ends are equal.
    void Caret(std::int32_t offset) { quire_set_selection(mDocument, offset, offset, 0, false); }
    std::int32_t CaretOffset()
    {
        std::int32_t low = 0;
        std::int32_t high = 0;
        quire_get_selection(mDocument, &low, &high);
        return low;
    }

    // One typed byte, as the typing route does it: record, then insert.
    quire_undo_ref Type(quire_undo_ref record, char byte)
    {
        // Runs before the insertion, while the text that the byte may replace is still there. The
        // result takes the place of the record passed in.
        record = quire_prepare_undo(mDocument, kQuireUndoTyping, record);
        quire_insert_text(mDocument, &byte, 1, -1, kQuireDataInsert, 0, 0);
        return record;
    }
    // One backspace over a character of length bytes.
    quire_undo_ref Backspace(quire_undo_ref record, std::int32_t length = 1)
    {
        // Prepared without a range, so the engine works out from the caret which bytes will go;
        // the range below must match that.
        record = quire_prepare_undo(mDocument, kQuireUndoBackspace, record);
        const std::int32_t p = CaretOffset();
        const std::int32_t range[2] = {p - length, p};
        quire_delete_text(mDocument, range, 0);
        return record;
    }
    quire_undo_ref ForwardDelete(quire_undo_ref record)
    {
        record = quire_prepare_undo(mDocument, kQuireUndoForwardDelete, record);
        const std::int32_t p = CaretOffset();
        const std::int32_t range[2] = {p, p + 1};
        quire_delete_text(mDocument, range, 0);
        // Sets the caret where the deletion took place, so that the next prepare call looks at the
        // byte that has moved up to p.
        Caret(p);
        return record;
    }

    // The copy is shallow: text_copy and deleted_chars still belong to the record, so they must be
    // read before it is disposed of.
    static quire_undo_record Fields(quire_undo_ref record)
    {
        quire_undo_record copy{};
        quire_get_record(record, 0, &copy);
        return copy;
    }

    // Gives X, Y and Z one style each, so that characters restored in the wrong order or with a
    // neighbour's style show up.
    void Styles3()
    {
        QuireInsertData(mDocument, "abcXYZ", 0);
        QuireEditStyles(mDocument, 3, 4, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
        QuireEditStyles(mDocument, 4, 5, [](quire_style_info& s) { s.styles[kQuireItalic] = 1; });
        QuireEditStyles(mDocument, 5, 6,
                        [](quire_style_info& s) { s.styles[kQuireUnderline] = 1; });
    }
    // Also checks that c and Y are not bold, which catches the style of X spreading to either
    // side.
    void ExpectStyles3()
    {
        EXPECT_EQ(QuireDocumentText(mDocument), "abcXYZ");
        EXPECT_EQ(QuireStyleAt(mDocument, 2).styles[kQuireBold], 0);
        EXPECT_EQ(QuireStyleAt(mDocument, 3).styles[kQuireBold], 1);
        EXPECT_EQ(QuireStyleAt(mDocument, 4).styles[kQuireItalic], 1);
        EXPECT_EQ(QuireStyleAt(mDocument, 4).styles[kQuireBold], 0);
        EXPECT_EQ(QuireStyleAt(mDocument, 5).styles[kQuireUnderline], 1);
    }

    quire_document_ref mDocument = nullptr;
};

// When the caret has nothing on the side to be deleted, prepare returns whatever record it was
// given, null included.
TEST_F(QuireUndoTest, NothingToDeleteGivesTheRecordBack)
{
    QuireInsertData(mDocument, "abc", 0);
    Caret(0);
    EXPECT_EQ(quire_prepare_undo(mDocument, kQuireUndoBackspace, nullptr), nullptr);
    Caret(3);
    EXPECT_EQ(quire_prepare_undo(mDocument, kQuireUndoForwardDelete, nullptr), nullptr);

    quire_undo_ref typed = Type(nullptr, 'd');
    const quire_undo_record before = Fields(typed);
    Caret(4);
    // The text is now four bytes long and the caret stands at its end. The verb differs from that
    // of the typing record, yet no new record is begun and the old one stays as it was.
    EXPECT_EQ(quire_prepare_undo(mDocument, kQuireUndoForwardDelete, typed), typed);
    const quire_undo_record after = Fields(typed);
    EXPECT_EQ(after.verb, before.verb);
    EXPECT_EQ(after.start, before.start);
    EXPECT_EQ(after.end, before.end);
    quire_dispose_undo(typed);
    EXPECT_EQ(quire_get_undo_verb(nullptr), 0);
}

TEST_F(QuireUndoTest, FiveTypedCharactersAreOneRecordThatRedoes)
{
    QuireInsertData(mDocument, "0123456789", 0);
    Caret(4);
    quire_undo_ref record = nullptr;
    for (char c : std::string("hello"))
        record = Type(record, c);
    ASSERT_NE(record, nullptr);
    // Start and end mark the typed bytes: five characters from offset 4 end at 9, with one record
    // for the whole word.
    EXPECT_EQ(Fields(record).start, 4);
    EXPECT_EQ(Fields(record).end, 9);
    EXPECT_EQ(quire_get_undo_verb(record), kQuireUndoTyping);
    EXPECT_EQ(QuireDocumentText(mDocument), "0123hello456789");

    const std::int32_t counter = quire_get_change_counter(mDocument);
    quire_undo_ref redo = quire_perform_undo(mDocument, record, true, 0);
    // The undo lowers the counter by one although five insertions were made, and the redo further
    // down raises it by one.
    EXPECT_EQ(quire_get_change_counter(mDocument), counter - 1);
    EXPECT_EQ(QuireDocumentText(mDocument), "0123456789");
    EXPECT_EQ(CaretOffset(), 4);
    ASSERT_NE(redo, nullptr);
    EXPECT_EQ(quire_get_undo_verb(redo), kQuireUndoTypingRedo);
    ASSERT_NE(Fields(redo).text_copy, nullptr);
    // The undo removes the typed text, so the redo record has to carry its own copy of it.
    EXPECT_EQ(QuireDocumentText(Fields(redo).text_copy), "hello");

    const std::int32_t before_redo = quire_get_change_counter(mDocument);
    quire_undo_ref again = quire_perform_undo(mDocument, redo, true, 0);
    EXPECT_EQ(quire_get_change_counter(mDocument), before_redo + 1);
    EXPECT_EQ(QuireDocumentText(mDocument), "0123hello456789");
    quire_dispose_undo(again);
    quire_dispose_undo(redo);
    quire_dispose_undo(record);
}

TEST_F(QuireUndoTest, TypingOverASelectionPutsTheSelectionBack)
{
    QuireInsertData(mDocument, "0123456789", 0);
    // Selects 2345, which the first typed byte replaces. The second byte finds a plain caret and
    // just extends the record.
    quire_set_selection(mDocument, 2, 6, 0, false);
    quire_undo_ref record = nullptr;
    for (char c : std::string("ab"))
        record = Type(record, c);
    EXPECT_EQ(QuireDocumentText(mDocument), "01ab6789");
    quire_undo_ref redo = quire_perform_undo(mDocument, record, true, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "0123456789");
    std::int32_t low = 0;
    std::int32_t high = 0;
    quire_get_selection(mDocument, &low, &high);
    // Undo restores the selection as well as the text; a caret at 2 would not be enough.
    EXPECT_EQ(std::make_pair(low, high), std::make_pair(2, 6));
    quire_undo_ref again = quire_perform_undo(mDocument, redo, true, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "01ab6789");
    for (quire_undo_ref r : {again, redo, record})
        quire_dispose_undo(r);
}

TEST_F(QuireUndoTest, BackspacedAndForwardDeletedCharactersComeBackWithTheirStyles)
{
    for (const bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "forward delete" : "backspace");
        // SetUp made a document, and the second pass finds an edited one, so each pass starts
        // afresh; TearDown disposes of the last.
        quire_dispose_document(mDocument);
        mDocument = quire_new_default_document(&mGlobals);
        Styles3();
        // Backspaces from 6 take Z, Y, X and forward deletes from 3 take X, Y, Z. The same text is
        // left, but the characters are gathered in opposite orders and must come back in one.
        Caret(forward ? 3 : 6);
        quire_undo_ref record = nullptr;
        for (int i = 0; i < 3; ++i)
            record = forward ? ForwardDelete(record) : Backspace(record);
        EXPECT_EQ(QuireDocumentText(mDocument), "abc");
        EXPECT_EQ(quire_get_undo_verb(record),
                  forward ? kQuireUndoForwardDelete : kQuireUndoBackspace);
        quire_undo_ref redo = quire_perform_undo(mDocument, record, true, 0);
        ExpectStyles3();
        ASSERT_NE(redo, nullptr);
        // The redo record of a deletion carries the negated verb, whereas typing has a redo verb
        // of its own.
        EXPECT_EQ(quire_get_undo_verb(redo),
                  forward ? -kQuireUndoForwardDelete : -kQuireUndoBackspace);
        quire_undo_ref again = quire_perform_undo(mDocument, redo, true, 0);
        EXPECT_EQ(QuireDocumentText(mDocument), "abc");
        for (quire_undo_ref r : {again, redo, record})
            quire_dispose_undo(r);
    }
}

TEST_F(QuireUndoTest, BackspacingAcrossAParagraphEndRestoresBothFormats)
{
    QuireInsertData(mDocument, "one\rtwo", 0);
    QuireSetParagraphId(mDocument, 0, 4, 1);
    QuireSetParagraphId(mDocument, 4, 7, 2);
    // From offset 5 the three backspaces take t, the return and e. Taking the return merges the
    // paragraphs, so undo must split them again and give each its own format.
    Caret(5);
    quire_undo_ref record = nullptr;
    for (int i = 0; i < 3; ++i)
        record = Backspace(record);
    EXPECT_EQ(QuireDocumentText(mDocument), "onwo");
    // With false no redo record is made, so null is the expected answer and no failure.
    quire_undo_ref redo = quire_perform_undo(mDocument, record, false, 0);
    EXPECT_EQ(redo, nullptr);
    EXPECT_EQ(QuireDocumentText(mDocument), "one\rtwo");
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 0), 1);
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 5), 2);
    quire_dispose_undo(record);
}

TEST_F(QuireUndoTest, ATwoByteCharacterIsOneUnit)
{
    // The literal is split because c is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    QuireInsertData(mDocument,
                    "aB\x01"
                    "c",
                    0);
    // Marks bytes 1 and 2 as one character of two bytes.
    QuireEditStyles(mDocument, 1, 3, [](quire_style_info& s) { s.char_bytes = 1; });
    Caret(3);
    // The caret is at 3, so the range is 1 to 3. The record finds the two-byte length from the
    // style and has to agree with it.
    quire_undo_ref record = Backspace(nullptr, 2);
    EXPECT_EQ(QuireDocumentText(mDocument), "ac");
    EXPECT_EQ(Fields(record).start, 1);
    EXPECT_EQ(quire_get_memory_count(Fields(record).deleted_chars), 2);

    // Moves the caret away to show that undo puts the bytes back at the recorded start, not at the
    // caret.
    Caret(0);
    quire_undo_ref forward = quire_perform_undo(mDocument, record, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "aB\x01"
                                            "c");
    EXPECT_EQ(QuireStyleAt(mDocument, 2).char_bytes, 1);
    quire_dispose_undo(forward);
    quire_dispose_undo(record);

    // Forward delete steps over the continuation byte too.
    Caret(1);
    // Only prepared: the text stays as it is and the bytes gathered are what is checked.
    record = quire_prepare_undo(mDocument, kQuireUndoForwardDelete, nullptr);
    EXPECT_EQ(quire_get_memory_count(Fields(record).deleted_chars), 2);
    quire_dispose_undo(record);
}

TEST_F(QuireUndoTest, ProtectedTextRecordsNothing)
{
    QuireInsertData(mDocument, "abcd", 0);
    // Hides the c, the byte a backspace from 3 would take. The style takes effect together with
    // the attribute set below.
    QuireEditStyles(mDocument, 2, 3, [](quire_style_info& s) { s.styles[kQuireHidden] = 1; });
    quire_set_attributes(mDocument, quire_get_attributes(mDocument) | kQuireHideText);
    Caret(3);
    quire_undo_ref record = quire_prepare_undo(mDocument, kQuireUndoBackspace, nullptr);
    // Unlike at the edge of the text, a record is returned here, but with verb 0 and no saved
    // characters.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(quire_get_undo_verb(record), 0);
    EXPECT_EQ(Fields(record).deleted_chars, nullptr);
    quire_dispose_undo(record);
}

TEST_F(QuireUndoTest, PasteDeleteAndInsertionUndoAndRedo)
{
    QuireInsertData(mDocument, "0123456789", 0);
    const std::int32_t range[2] = {1, 3};
    // The scrap holds the two bytes 12. It serves the paste case, which runs inside the loop, so
    // it is disposed of after the loop.
    quire_document_ref scrap = quire_copy_text(mDocument, range);

    struct Case
    {
        const char* name;
        // Runs in the loop and not while the table is built, so each edit meets the text that the
        // case before it left.
        std::function<quire_undo_ref()> edit;
        const char* edited;
    };
    const std::vector<Case> cases = {
        {"paste",
         [&] {
             // Replaces 567 by 12, so 01234 and 89 stay on either side.
             quire_set_selection(mDocument, 5, 8, 0, false);
             quire_undo_ref r = quire_prepare_undo(mDocument, kQuireUndoPaste, scrap);
             quire_paste_text(mDocument, scrap, -1, false, 0);
             return r;
         },
         "012341289"},
        {"delete a range",
         [&] {
             // No selection is set for this case; the range goes to both prepare and delete, and
             // the two must agree.
             const std::int32_t gone[2] = {2, 7};
             quire_undo_ref r = quire_prepare_undo(mDocument, kQuireUndoDelete, (void*)gone);
             quire_delete_text(mDocument, gone, 0);
             return r;
         },
         "01789"},
        {"delete the selection",
         [&] {
             quire_set_selection(mDocument, 0, 4, 0, false);
             quire_undo_ref r = quire_prepare_undo(mDocument, kQuireUndoDelete, nullptr);
             quire_delete_text(mDocument, nullptr, 0);
             return r;
         },
         "456789"},
        {"insert over a selection",
         [&] {
             quire_set_selection(mDocument, 3, 5, 0, false);
             // At the selection just the length is passed, since the place is already known.
             std::int32_t length = 3;
             quire_undo_ref r = quire_prepare_undo(mDocument, kQuireUndoInsert, &length);
             quire_insert_text(mDocument, "xyz", 3, -1, kQuireDataInsert, 0, 0);
             return r;
         },
         "012xyz56789"},
        {"insert at an offset",
         [&] {
             // Offset and length: two bytes at 9, just before the last digit.
             std::int32_t at[2] = {9, 2};
             quire_undo_ref r = quire_prepare_undo(mDocument, kQuireUndoInsertAt, at);
             quire_insert_text(mDocument, "xy", 2, 9, kQuireDataInsert, 0, 0);
             return r;
         },
         "012345678xy9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quire_undo_ref record = c.edit();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(QuireDocumentText(mDocument), c.edited);
        const std::int32_t counter = quire_get_change_counter(mDocument);
        quire_undo_ref redo = quire_perform_undo(mDocument, record, true, 0);
        EXPECT_EQ(QuireDocumentText(mDocument), "0123456789");
        // Undo takes one off the counter and the redo below brings it back to the value it had
        // after the edit.
        EXPECT_EQ(quire_get_change_counter(mDocument), counter - 1);
        ASSERT_NE(redo, nullptr);
        quire_undo_ref again = quire_perform_undo(mDocument, redo, true, 0);
        EXPECT_EQ(QuireDocumentText(mDocument), c.edited);
        EXPECT_EQ(quire_get_change_counter(mDocument), counter);
        // The record returned by the redo works as an undo record. Performing it also returns the
        // text to ten digits, which the next case relies on.
        quire_undo_ref back = quire_perform_undo(mDocument, again, false, 0);
        EXPECT_EQ(back, nullptr);
        EXPECT_EQ(QuireDocumentText(mDocument), "0123456789");
        for (quire_undo_ref r : {again, redo, record})
            quire_dispose_undo(r);
    }
    quire_dispose_document(scrap);
}

TEST_F(QuireUndoTest, FormatChangesComeBack)
{
    QuireInsertData(mDocument, "plain text", 0);
    quire_set_selection(mDocument, 2, 6, 0, false);
    // No range is given, so the record covers the selection, which is the same 2 to 6 that is made
    // bold below.
    quire_undo_ref record = quire_prepare_undo(mDocument, kQuireUndoFormat, nullptr);
    QuireEditStyles(mDocument, 2, 6, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
    EXPECT_EQ(QuireStyleAt(mDocument, 3).styles[kQuireBold], 1);
    quire_undo_ref redo = quire_perform_undo(mDocument, record, true, 0);
    EXPECT_EQ(QuireStyleAt(mDocument, 3).styles[kQuireBold], 0);
    quire_undo_ref again = quire_perform_undo(mDocument, redo, true, 0);
    EXPECT_EQ(QuireStyleAt(mDocument, 3).styles[kQuireBold], 1);
    // Byte 7 lies outside the range, so a redo that spreads the style too far fails here.
    EXPECT_EQ(QuireStyleAt(mDocument, 7).styles[kQuireBold], 0);
    for (quire_undo_ref r : {again, redo, record})
        quire_dispose_undo(r);
}

struct HandedBytes
{
    std::vector<std::pair<std::int16_t, std::string>> calls; // bold flag, bytes
};
// The hook is a plain function without access to the test's locals, so it finds the list through
// this pointer, which must be set before a record is disposed of.
HandedBytes* gHanded = nullptr;

void HearDisposedBytes(quire_document_ref, void*, std::int16_t verb, quire_style_info* style,
                       std::int32_t, std::int32_t, const std::uint8_t* bytes, std::int32_t count)
{
    EXPECT_EQ(verb, 12);
    // The bytes are copied by count, as they come with a length and not as a terminated string.
    gHanded->calls.push_back(
        {style->styles[kQuireBold], std::string(reinterpret_cast<const char*>(bytes), count)});
}

TEST_F(QuireUndoTest, DisposalHandsEachStyleItsOwnBytes)
{
    HandedBytes handed;
    gHanded = &handed;
    QuireInsertData(mDocument, "abCDef", 0);
    // The hook is part of the style, so it goes on all six bytes first. Making CD bold then splits
    // them into three runs that share it.
    QuireEditStyles(mDocument, 0, 6,
                    [](quire_style_info& s) { s.procs.redo_hook = HearDisposedBytes; });
    QuireEditStyles(mDocument, 2, 4, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
    Caret(5);
    quire_undo_ref record = nullptr;
    // The backspaces from 5 take e, D, C and b in turn, leaving af.
    for (int i = 0; i < 4; ++i)
        record = Backspace(record);
    EXPECT_EQ(QuireDocumentText(mDocument), "af");
    // Disposed of without being performed, so the saved bytes are given up for good and the hook
    // hears of them.
    quire_dispose_undo(record);
    // Gathered from the last deleted to the first: "b", then "CD", then "e".
    const std::vector<std::pair<std::int16_t, std::string>> expected = {
        {0, "b"}, {1, "CD"}, {0, "e"}};
    // Four deletions give three calls, since C and D share a style and are handed over together in
    // text order.
    EXPECT_EQ(handed.calls, expected);
    gHanded = nullptr;
}

struct Notices
{
    std::vector<std::pair<void*, std::int16_t>> calls; // argument, verb
};
Notices* gUndoNotices = nullptr;

// Keeps the pointer itself, so the test can tell whose argument was passed on.
void HearUndo(quire_document_ref, void*, void* argument, std::int16_t verb)
{
    gUndoNotices->calls.push_back({argument, verb});
}

TEST_F(QuireUndoTest, TheUndoNoticeHearsPrepareAndPerform)
{
    Notices notices;
    gUndoNotices = &notices;
    quire_hook_record hooks{};
    // The present hooks are read first, so that setting one leaves the others as they were.
    quire_get_hooks(mDocument, &hooks);
    hooks.undo_notice = HearUndo;
    quire_set_hooks(mDocument, &hooks, false);
    QuireInsertData(mDocument, "abc", 0);
    std::int32_t length = 1;
    quire_undo_ref record = quire_prepare_undo(mDocument, kQuireUndoInsert, &length);
    quire_insert_text(mDocument, "x", 1, -1, kQuireDataInsert, 0, 0);
    quire_undo_ref redo = quire_perform_undo(mDocument, record, false, 0);
    EXPECT_EQ(redo, nullptr);
    // The two calls come from prepare and perform; neither the set-up text nor the insertion adds
    // one.
    ASSERT_EQ(notices.calls.size(), 2u);
    // Prepare passes on the caller's own pointer with 0, though the verb asked for was an
    // insertion; perform passes null with 1.
    EXPECT_EQ(notices.calls[0], std::make_pair(static_cast<void*>(&length), std::int16_t{0}));
    EXPECT_EQ(notices.calls[1], std::make_pair(static_cast<void*>(nullptr), std::int16_t{1}));
    // The value is kept with the record and can be set after it has been performed. A null record
    // reads as 0.
    quire_set_undo_refcon(record, 77);
    EXPECT_EQ(quire_get_undo_refcon(record), 77);
    EXPECT_EQ(quire_get_undo_refcon(nullptr), 0);
    quire_dispose_undo(record);
    // The list is local to this test, so the pointer is cleared before it goes out of scope.
    gUndoNotices = nullptr;
}

} // namespace
