/*
 * Exercises how a text object deletes, replaces, inserts, reads and copies, and what it reports
 * about each edit. A typical test fills a text, sets a selection, edits a range of offsets, and
 * compares the resulting string and selection. Reports arrive by two routes: named notifications,
 * which a recorder catches in order, and event flags, which gather in the text until PostTextEvent
 * hands them to a listener. Tests that check flags drain them between setup and edit, since
 * setting up raises flags too. Tests with an undo manager tie the clearing of its history to
 * scope, so the order of their local variables matters.
 */
#include "QuireTextTestSupport.h"

#include "OVEmbeddedRef.h"
#include "OVException.h"
#include "OVFontDesc.h"
#include "OVNullParagraphDataMgr.h"
#include "OVTextNotifications.h"
#include "OVUndoMgr.h"
#include "QuireAttributes.h"
#include "QuireDocuments.h"
#include "QuireEmbedCallback.h"
#include "QuireEmbeds.h"
#include "QuireEngineMemory.h"
#include "QuireMemory.h"
#include "QuireSelection.h"
#include "QuireSupport.h"
#include "StUndoGroup.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Undo records live in their text's engine memory, so a test's history is
// cleared before its text goes.
using StClearedHistory = std::unique_ptr<OVUndoMgr, void (*)(OVUndoMgr*)>;

// The deleter only clears the history and never frees the manager, which the test owns as a local.
// Locals are destroyed in reverse order, so the returned handle has to be declared after both the
// manager and the text: it then runs first, while both still exist. Dropping the return value
// would clear the history at once.
StClearedHistory ClearAtEnd(OVUndoMgr& undo)
{
    return StClearedHistory(&undo, [](OVUndoMgr* manager) { manager->Clear(); });
}

class OVQuireTextEditingTest : public QuireTextTest
{
protected:
    // Goes straight to the engine rather than through a method of the text object.
    static void Select(OVQuireText& text, int start, int end)
    {
        quire_set_selection(text.GetQuireRef(), start, end, 0, false);
    }

    // The flags collected since the last flush.
    static std::int32_t FlushEvents(OVQuireText& text, RecordingTextListener& listener)
    {
        // Old entries are dropped first, so the result can only come from the post below. A result
        // of -1 means the listener was not called at all, while 0 means it was called with no
        // flags set. Tests for silent edits expect 0.
        listener.mFlags.clear();
        text.PostTextEvent(0, 1);
        return listener.mFlags.empty() ? -1 : listener.mFlags.back();
    }

    // The inserted item takes up two bytes of the text, which read as "[]".
    static void InsertItem(OVQuireText& text, int offset) { InsertHeaderFieldItem(text, offset); }
};

// ---- Deleting ----

struct DeleteCase
{
    // Names the failing row in the test output through SCOPED_TRACE.
    const char* name;
    std::string before;
    // Offsets count from 0 and the end is exclusive. In "one\rtwo\rthree" the marks sit at 3 and
    // 7, so {1, 4} covers "ne" and the first mark.
    OVGenericRange<int> range;
    std::string after;
};

// A paragraph mark at the end of the range survives when the range starts inside a paragraph, so
// what is left of that paragraph does not merge with the next one. For {2, 8} the bytes 2 to 6 go
// and the mark at 7 stays, giving "on\rthree". The mark does go when the range starts at a
// paragraph's start, when it is the last byte of the text, or when it is the whole range.
TEST_F(OVQuireTextEditingTest, DeletingSparesAParagraphMarkOnlyAfterAMidParagraphStart)
{
    const std::vector<DeleteCase> cases = {
        {"mid-paragraph through its mark", "one\rtwo\rthree", {1, 4}, "o\rtwo\rthree"},
        {"mid-paragraph into the next one's mark", "one\rtwo\rthree", {2, 8}, "on\rthree"},
        {"a whole paragraph from its start", "one\rtwo\rthree", {4, 8}, "one\rthree"},
        {"the text's last mark", "one\rtwo\r", {5, 8}, "one\rt"},
        {"the mark alone", "one\rtwo\rthree", {3, 4}, "onetwo\rthree"},
        {"no mark at the end", "one\rtwo\rthree", {1, 3}, "o\rtwo\rthree"},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh text for each row keeps one deletion from shifting the offsets of the next.
        OVQuireText text(nullptr, nullptr);
        SetText(text, c.before);
        text.DeleteText(OVRangeSpec(c.range));
        EXPECT_EQ(Text(text), c.after);
    }
}

// The range 4 to 8 overlaps the selection 2 to 6, so the selection loses part of its text and has
// to be reported along with the text.
TEST_F(OVQuireTextEditingTest, DeletingUnderTheSelectionReportsASelectionChange)
{
    RecordingTextListener listener;
    OVQuireText text(nullptr, &listener);
    SetText(text, "one two three");
    Select(text, 2, 6);
    // Discards the flags raised by SetText and Select, so the last check sees those of the
    // deletion alone.
    FlushEvents(text, listener);
    NotificationRecorder recorder(
        {kTextChangedNotification, kSelectionChangedNotification, kCheckMaxScrollNotification},
        static_cast<OVTextInterface*>(&text));

    text.DeleteText(OVRangeSpec(4, 8));

    EXPECT_EQ(Text(text), "one three");
    // The order is part of the check: observers hear of the selection before the text, and of the
    // scroll limit last.
    EXPECT_EQ(recorder.mNames,
              (std::vector<std::string>{kSelectionChangedNotification, kTextChangedNotification,
                                        kCheckMaxScrollNotification}));
    EXPECT_EQ(FlushEvents(text, listener), OVQuireText::kEventTextAndSelection);
}

// A selection that merely shifts does not count as changed. Deleting four bytes in front moves 8
// to 13 down to 4 to 9, yet the same word "three" stays selected, so neither a selection
// notification nor a selection flag is expected.
TEST_F(OVQuireTextEditingTest, ASelectionTheDeletionDoesNotTouchStaysSelected)
{
    RecordingTextListener listener;
    OVQuireText text(nullptr, &listener);
    SetText(text, "one two three");
    Select(text, 8, 13);
    FlushEvents(text, listener);
    NotificationRecorder recorder({kSelectionChangedNotification},
                                  static_cast<OVTextInterface*>(&text));

    text.DeleteText(OVRangeSpec(0, 4));

    EXPECT_EQ(Text(text), "two three");
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(4, 9));
    EXPECT_TRUE(recorder.mNames.empty());
    EXPECT_EQ(FlushEvents(text, listener), OVQuireText::kEventTextChanged);

    // A selection before the range stays where it is.
    Select(text, 0, 3);
    text.DeleteText(OVRangeSpec(4, 6));
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(0, 3));
}

// The range starts at a paragraph's start, so its mark is deleted too, and one undo has to bring
// back both the word and the mark.
TEST_F(OVQuireTextEditingTest, ADeletionInAnUndoGroupIsUndone)
{
    OVUndoMgr undo;
    OVQuireText text(&undo, nullptr);
    const StClearedHistory cleared = ClearAtEnd(undo);
    SetText(text, "one\rtwo\rthree");
    {
        // The group closes at the end of this block, before the undo count is read.
        StUndoGroup group(&text, OVQuireText::kUndoDelete);
        text.DeleteText(OVRangeSpec(4, 8));
    }
    ASSERT_EQ(Text(text), "one\rthree");
    ASSERT_EQ(undo.GetUndoCount(), 1);
    undo.Undo();
    EXPECT_EQ(Text(text), "one\rtwo\rthree");
}

// The bytes " two" go, but no notification is sent and no flag is left behind. The listener is
// still called by the flush, with 0.
TEST_F(OVQuireTextEditingTest, RemoveTextDeletesWithoutNotifying)
{
    RecordingTextListener listener;
    OVQuireText text(nullptr, &listener);
    SetText(text, "one two");
    FlushEvents(text, listener);
    NotificationRecorder recorder({kTextChangedNotification, kSelectionChangedNotification},
                                  nullptr);
    text.RemoveText(OVRangeSpec(3, 7));
    EXPECT_EQ(Text(text), "one");
    EXPECT_TRUE(recorder.mNames.empty());
    EXPECT_EQ(FlushEvents(text, listener), 0);
}

// ---- Replacing ----

TEST_F(OVQuireTextEditingTest, ReplacingWithNothingOnlyDeletes)
{
    OVUndoMgr undo;
    OVQuireText text(&undo, nullptr);
    const StClearedHistory cleared = ClearAtEnd(undo);
    SetText(text, "one two three");
    {
        StUndoGroup group(&text, OVQuireText::kUndoReplace);
        // With an empty string the call comes down to removing " two", and that removal must still
        // be recorded for undo.
        text.ReplaceText("", OVRangeSpec(3, 7), false, false);
    }
    EXPECT_EQ(Text(text), "one three");
    undo.Undo();
    EXPECT_EQ(Text(text), "one two three");
}

// One replacement and the selection expected after it, both given as offsets with an exclusive
// end.
struct SelectionCase
{
    const char* name;
    OVGenericRange<int> selection;
    OVGenericRange<int> range;
    std::string inserted;
    std::string after;
    OVGenericRange<int> selectionAfter;
};

// A selection behind the edit moves by the inserted length minus the replaced length, and one in
// front stays put. Replacing {1, 3} with "XYZ" adds 3 - 2 = 1, so {6, 8} becomes {7, 9} and still
// covers "gh".
TEST_F(OVQuireTextEditingTest, ReplacingElsewhereKeepsTheSelectionWithItsText)
{
    const std::vector<SelectionCase> cases = {
        {"caret after an insertion", {6, 6}, {2, 2}, "XY", "abXYcdefgh", {8, 8}},
        {"selection before an insertion", {0, 1}, {4, 4}, "XY", "abcdXYefgh", {0, 1}},
        {"selection after a replaced range", {6, 8}, {1, 3}, "XYZ", "aXYZdefgh", {7, 9}},
        {"selection before a replaced range", {0, 2}, {4, 6}, "X", "abcdXgh", {0, 2}},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        OVQuireText text(nullptr, nullptr);
        SetText(text, "abcdefgh");
        Select(text, c.selection.mStart, c.selection.mEnd);
        text.ReplaceText(c.inserted, OVRangeSpec(c.range), false, false);
        EXPECT_EQ(Text(text), c.after);
        EXPECT_EQ(text.GetSelection(), c.selectionAfter);
    }
}

TEST_F(OVQuireTextEditingTest, ReplacingTheSelectionReportsTextAndSelectionElseTextOnly)
{
    RecordingTextListener listener;
    OVQuireText text(nullptr, &listener);
    SetText(text, "abcdefgh");

    // The caret and the range to replace are both 3 to 3, so the new text goes in at the selection
    // itself and both flags are expected.
    Select(text, 3, 3);
    FlushEvents(text, listener);
    text.ReplaceText("xy", OVRangeSpec(3, 3), false, false);
    EXPECT_EQ(FlushEvents(text, listener), OVQuireText::kEventTextAndSelection);

    // The selection starts where the text goes, so it need not move.
    Select(text, 5, 8);
    FlushEvents(text, listener);
    text.ReplaceText("z", OVRangeSpec(5, 5), false, false);
    EXPECT_EQ(FlushEvents(text, listener), OVQuireText::kEventTextChanged);
    // Both edits show here: "xy" went in at 3, then "z" at 5, right behind it.
    EXPECT_EQ(Text(text), "abcxyzdefgh");
}

TEST_F(OVQuireTextEditingTest, ReplacingWithKeepFontGivesOnlyTheNewTextTheOldFont)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "abcdef");
    SetStyleEntry(text, 2, 4, kQuireBold);
    SetStyleEntry(text, 4, 6, kQuireItalic);
    // Puts the caret outside the replaced range, so the font has to come from the old text at 2 to
    // 4 and not from the selection.
    Select(text, 0, 0);
    text.ReplaceText("XYZ", OVRangeSpec(2, 4), true, false);
    ASSERT_EQ(Text(text), "abXYZef");
    // The new text is one byte longer than the old, so bold grows from 2 to 4 into 2 to 5 and the
    // italic run moves from 4 to 6 into 5 to 7. The bytes on either side, at 1 and 5, must not
    // pick up bold.
    EXPECT_TRUE(HasStyleEntry(text, 2, 5, kQuireBold));
    EXPECT_FALSE(HasStyleEntry(text, 2, 5, kQuireItalic));
    EXPECT_FALSE(HasStyleEntry(text, 1, 2, kQuireBold));
    EXPECT_FALSE(HasStyleEntry(text, 5, 6, kQuireBold));
    EXPECT_TRUE(HasStyleEntry(text, 5, 7, kQuireItalic));
}

TEST_F(OVQuireTextEditingTest, ReplaceAndSelectLeavesTheCaretAfterTheNewText)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "hello world");
    NotificationRecorder recorder({kTextChangedNotification, kSelectionChangedNotification,
                                   kScrollPositionChangedNotification},
                                  static_cast<OVTextInterface*>(&text));

    // The call is made through the interface, so the test covers what callers that know only
    // OVTextInterface get.
    OVTextInterface& view = text;
    const OVGenericRange<int> inserted = view.InsertString("there", OVRangeSpec(6, 11));

    EXPECT_EQ(Text(text), "hello there");
    // The result is the range of the new text, not of the old. Both are 6 to 11 here because
    // "there" and "world" have five letters each.
    EXPECT_EQ(inserted, OVGenericRange<int>(6, 11));
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(11, 11));
    ASSERT_FALSE(recorder.mNames.empty());
    // Only the last place is fixed: the scroll notification has to follow the text and selection
    // changes.
    EXPECT_EQ(recorder.mNames.back(), kScrollPositionChangedNotification);
    EXPECT_GE(recorder.Count(kTextChangedNotification), 1u);
}

// ---- Inserting ----

TEST_F(OVQuireTextEditingTest, InsertTextTypesOverTheSelectionAsOneUndoStep)
{
    OVUndoMgr undo;
    RecordingTextListener listener;
    OVQuireText text(&undo, &listener);
    const StClearedHistory cleared = ClearAtEnd(undo);
    SetText(text, "one two");
    Select(text, 4, 7);
    FlushEvents(text, listener);
    NotificationRecorder recorder({kTextChangedNotification}, static_cast<OVTextInterface*>(&text));

    text.InsertText("six");

    EXPECT_EQ(Text(text), "one six");
    EXPECT_EQ(recorder.Count(kTextChangedNotification), 1u);
    // The mask lets other flags through and demands only that the text and selection bits are both
    // set.
    EXPECT_EQ(FlushEvents(text, listener) & OVQuireText::kEventTextAndSelection,
              OVQuireText::kEventTextAndSelection);
    ASSERT_EQ(undo.GetUndoCount(), 1);
    undo.Undo();
    EXPECT_EQ(Text(text), "one two");
}

// Locking does not hold back the text notification: exactly one is sent, even though the insertion
// happens entirely between Lock and Unlock.
TEST_F(OVQuireTextEditingTest, InsertTextIntoALockedTextStillReportsTheChange)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "ab");
    Select(text, 2, 2);
    NotificationRecorder recorder({kTextChangedNotification}, static_cast<OVTextInterface*>(&text));
    text.Lock();
    text.InsertText("c");
    text.Unlock(false);
    EXPECT_EQ(Text(text), "abc");
    EXPECT_EQ(recorder.Count(kTextChangedNotification), 1u);
}

// Four styled bytes replace three plain ones, so the returned range is 4 to 8, one longer than the
// range passed in. Bold must end at 8, where the old space follows, and the source must come out
// unchanged.
TEST_F(OVQuireTextEditingTest, AnotherTextGoesInWithItsStylesOverTheRange)
{
    OVUndoMgr undo;
    OVQuireText source(nullptr, nullptr);
    SetText(source, "BOLD");
    SetStyleEntry(source, 0, 4, kQuireBold);
    OVQuireText text(&undo, nullptr);
    const StClearedHistory cleared = ClearAtEnd(undo);
    SetText(text, "one two three");
    NotificationRecorder recorder({kTextChangedNotification, kSelectionChangedNotification},
                                  static_cast<OVTextInterface*>(&text));
    OVGenericRange<int> inserted;
    {
        StUndoGroup group(&text, OVQuireText::kUndoInsertText);
        OVTextInterface& view = text;
        inserted = view.InsertTextObject(source, OVRangeSpec(4, 7));
    }
    EXPECT_EQ(Text(text), "one BOLD three");
    EXPECT_EQ(inserted, OVGenericRange<int>(4, 8));
    EXPECT_TRUE(HasStyleEntry(text, 4, 8, kQuireBold));
    EXPECT_FALSE(HasStyleEntry(text, 8, 9, kQuireBold));
    EXPECT_GE(recorder.Count(kTextChangedNotification), 1u);
    EXPECT_GE(recorder.Count(kSelectionChangedNotification), 1u);
    EXPECT_EQ(Text(source), "BOLD");

    undo.Undo();
    EXPECT_EQ(Text(text), "one two three");
}

// When source and target are the same text, the content has to be taken as it stood before the
// insertion. Putting "xy" into itself at 1 gives "x" + "xy" + "y", not a text that keeps reading
// what it has just written.
TEST_F(OVQuireTextEditingTest, ATextInsertedIntoItselfGoesInAsItWas)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "ab\r");
    const OVGenericRange<int> inserted = text.InsertQuireText(&text, OVRangeSpec(3, 3));
    EXPECT_EQ(Text(text), "ab\rab\r");
    EXPECT_EQ(inserted, OVGenericRange<int>(3, 6));

    OVQuireText other(nullptr, nullptr);
    SetText(other, "xy");
    other.InsertDocumentAt(other, 1);
    EXPECT_EQ(Text(other), "xxyy");
}

// Unlike InsertText, these calls leave no trace: no notification, no flag and no undo record, even
// inside an open undo group.
TEST_F(OVQuireTextEditingTest, PlainInsertsForReadersNeitherNotifyNorRecord)
{
    OVUndoMgr undo;
    RecordingTextListener listener;
    OVQuireText text(&undo, &listener);
    const StClearedHistory cleared = ClearAtEnd(undo);
    OVQuireText other(nullptr, nullptr);
    SetText(other, "middle ");
    FlushEvents(text, listener);
    NotificationRecorder recorder({kTextChangedNotification, kSelectionChangedNotification},
                                  nullptr);
    {
        StUndoGroup group(&text, OVQuireText::kUndoInsertText);
        text.InsertTextAt("start end", 0);
        // Offset 6 lies just after "start ", so "middle " lands in front of "end".
        text.InsertDocumentAt(other, 6);
        // Past the end: appended.
        text.InsertTextAt("!", 100);
    }
    EXPECT_EQ(Text(text), "start middle end!");
    EXPECT_TRUE(recorder.mNames.empty());
    EXPECT_EQ(FlushEvents(text, listener), 0);
    EXPECT_EQ(undo.GetUndoCount(), 0);
}

// ---- Reading ----

TEST_F(OVQuireTextEditingTest, CaseRunsAreAppliedOnlyInsideTheRange)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "abcdefgh\rWXYZ");
    SetStyleEntry(text, 2, 6, kQuireAllCaps);
    SetStyleEntry(text, 9, 11, kQuireAllLower);

    EXPECT_EQ(text.GetText(OVRangeSpec(4, 8), true, false), "EFgh");
    EXPECT_EQ(text.GetText(OVRangeSpec(0, 13), true, false), "abCDEFgh\rwxYZ");
    EXPECT_EQ(text.GetText(OVRangeSpec(0, 13), false, false), "abcdefgh\rWXYZ");
}

TEST_F(OVQuireTextEditingTest, CharactersComeWithTheirCaseAndABlankAtTheEnd)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "abc");
    SetStyleEntry(text, 1, 2, kQuireAllCaps);
    EXPECT_EQ(text.GetCharAtPosition(0), 'a');
    EXPECT_EQ(text.GetCharAtPosition(1), 'B');
    // Offset 3 equals the length, so it is already past the last character. It yields a blank,
    // just as the far offset 50 does, and not an error.
    EXPECT_EQ(text.GetCharAtPosition(3), ' ');
    EXPECT_EQ(text.GetCharAtPosition(50), ' ');
    const OVTextInterface& view = text;
    EXPECT_EQ(view.GetCharAt(1), 'B');
    EXPECT_EQ(view.GetTextLength(), 3);
    EXPECT_EQ(text.GetLength(), 3);
}

// Removal goes by the embedded items themselves, not by their look: the brackets typed at 1 and 2
// are ordinary text and stay.
TEST_F(OVQuireTextEditingTest, StrippingEmbedsRemovesOnlyRealItems)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "a[]b c");
    EXPECT_EQ(text.GetText(OVDocumentRangeSpec(), false, true), "a[]b c");

    InsertItem(text, 5);
    ASSERT_EQ(Text(text), "a[]b []c");
    EXPECT_EQ(text.GetText(OVDocumentRangeSpec(), false, true), "a[]b c");
    // Half an item in the range: its byte there goes too.
    EXPECT_EQ(text.GetText(OVRangeSpec(2, 6), false, true), "]b ");
}

// ---- Copying and keeping offsets ----

TEST_F(OVQuireTextEditingTest, ACopyHoldsTheRangeWithItsStylesAndTheLeading)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "one BOLD two");
    SetStyleEntry(text, 4, 8, kQuireBold);
    text.GetQuireData().mDocumentLeading = 4;

    const std::unique_ptr<OVQuireText> copy = text.CopyRange(OVRangeSpec(4, 12));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Text(*copy), "BOLD two");
    EXPECT_TRUE(HasStyleEntry(*copy, 0, 4, kQuireBold));
    EXPECT_FALSE(HasStyleEntry(*copy, 4, 8, kQuireBold));
    EXPECT_EQ(copy->GetQuireData().mDocumentLeading, 4);
    // The engine document of the copy must lead back to the copy, not to the text it was made
    // from.
    EXPECT_EQ(OVQuireText::FromDocument(copy->GetQuireRef()), copy.get());
    EXPECT_EQ(copy->GetUndoMgr(), nullptr);

    // An empty range still yields a text object, of length 0, so callers get no null for it.
    const std::unique_ptr<OVQuireText> empty = text.CopyRange(OVRangeSpec(3, 3));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetLength(), 0);
}

TEST_F(OVQuireTextEditingTest, ACopyLosesTheSpellingMarks)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "teh cat");
    text.ApplyFontDesc(OVFontDesc::MakeAdornmentStyle(-1), OVRangeSpec(0, 3), 0);
    const std::unique_ptr<OVQuireText> copy = text.CopyRange(OVRangeSpec(0, 7));
    const OVFontDesc font = copy->GetFontDesc(OVDocumentRangeSpec());
    // Checking validity as well as the value 0 makes sure the copy really reports one style for
    // its whole length.
    EXPECT_TRUE(font.IsAdornmentStyleValid());
    EXPECT_EQ(font.GetAdornmentStyle(), 0);
}

// Refuses every engine block while it lives.
class StNoEngineMemory
{
public:
    StNoEngineMemory()
    {
        const quire_block_allocator refusing{
            [](std::size_t, void*) -> void* { return nullptr; },
            [](void*, std::size_t, void*) -> void* { return nullptr; },
            [](void* bytes, void*) { std::free(bytes); }, nullptr};
        quire_set_block_allocator(&refusing);
    }
    ~StNoEngineMemory() { quire_set_block_allocator(nullptr); }
    // A copy would end the refusal when it was destroyed, while the original was still alive.
    StNoEngineMemory(const StNoEngineMemory&) = delete;
    StNoEngineMemory& operator=(const StNoEngineMemory&) = delete;
};

TEST_F(OVQuireTextEditingTest, ACopyTheEngineCannotMakeIsAnError)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "one two");
    {
        // Kept to a block of its own so that the engine has memory again for the checks that
        // follow.
        const StNoEngineMemory refusing;
        EXPECT_THROW(text.CopyRange(OVRangeSpec(0, 3)), OVException);
    }
    // The failed copy must leave the source as it was, and the same copy must succeed once memory
    // is back.
    EXPECT_EQ(Text(text), "one two");
    EXPECT_EQ(Text(*text.CopyRange(OVRangeSpec(0, 3))), "one");
}

// Hears what the text passes on to its paragraph data.
class RecordingParagraphDataMgr : public OVNullParagraphDataMgr
{
public:
    // The change in length comes first here and the position second, the reverse of AdjustOffsets.
    void TextChanged(std::int32_t delta, std::int32_t position) override
    {
        mChanges.emplace_back(delta, position);
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> mChanges;
};

class TextWithParagraphData : public OVQuireText
{
public:
    TextWithParagraphData() : OVQuireText(nullptr, nullptr) {}
    // Calls made while the base class is being constructed or destroyed do not reach this
    // override, and mManager does not exist at those times.
    OVAbstractParagraphDataMgr* GetParagraphDataMgr() override { return &mManager; }
    RecordingParagraphDataMgr mManager;
};

// AdjustOffsets is called directly, with no text set, so the bookkeeping is tested apart from any
// real edit. Removing three bytes at 4 moves the ignored range from 8 to 12 down to 5 to 9, and
// adding three at 2 moves it back.
TEST_F(OVQuireTextEditingTest, EditsAtAnOffsetMoveTheIgnoredRangesAndParagraphData)
{
    TextWithParagraphData text;
    OVSpellCheckDocData::IgnoreRanges& ignored = text.GetSpellCheckData()->GetIgnoreRanges();
    ignored.AddRange({8, 12});

    // The engine reports three bytes deleted at 4 as (4, -3).
    text.AdjustOffsets(4, -3);
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0], OVGenericRange<int>(5, 9));

    text.AdjustOffsets(2, 3);
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0], OVGenericRange<int>(8, 12));

    EXPECT_EQ(text.mManager.mChanges,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{-3, 4}, {3, 2}}));
}

// ---- Bad ranges ----

TEST_F(OVQuireTextEditingTest, RangesBeyondTheTextAreClamped)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "abc");
    EXPECT_EQ(text.GetText(OVRangeSpec(1, 100), true, true), "bc");
    EXPECT_EQ(text.GetText(OVRangeSpec(50, 100), false, false), "");
    EXPECT_EQ(text.GetText(OVRangeSpec(-5, 2), false, false), "ab");
    EXPECT_EQ(text.GetText(OVRangeSpec(2, 1), false, false), "");
    EXPECT_EQ(text.GetText(OVRangeSpec(), false, false), "");
    EXPECT_EQ(Text(*text.CopyRange(OVRangeSpec(1, 100))), "bc");

    // Both ends fall back to the length, 3, so nothing is replaced and the new text is appended.
    text.ReplaceText("X", OVRangeSpec(50, 60), false, false);
    EXPECT_EQ(Text(text), "abcX");
    text.DeleteText(OVRangeSpec(2, 100));
    EXPECT_EQ(Text(text), "ab");
    // Neither call removes anything: the first has a default range, and the second lies wholly
    // before the text.
    text.DeleteText(OVRangeSpec());
    text.RemoveText(OVRangeSpec(-10, -2));
    EXPECT_EQ(Text(text), "ab");
    // The offset 9 becomes 2, the end of "ab", and the returned range shows where the text really
    // went, 2 to 4, not where it was asked for.
    EXPECT_EQ(text.InsertQuireText(&text, OVRangeSpec(9, 9)), OVGenericRange<int>(2, 4));
    EXPECT_EQ(Text(text), "abab");
}

} // namespace
