/*
 * Drives a text view by building key events, passing them straight to KeyDown, and checking the
 * text, the selection, the undo steps, the notifications and whether the event was marked handled.
 * Most tests fill a text, place the selection, send keys and compare; several walk a table of
 * cases this way. Type sends a string of keys and leaves the handled flag unread, while Press
 * sends one key with modifiers and returns that flag. The fixture puts a preference store backed
 * by its own map in place before each test, so a test can change a preference by writing to the
 * map.
 */
#include "OVQuireText.h"

#include "BoolPreferenceTestSupport.h"
#include "OMPreferencesFactory.h"
#include "OVCorePreferenceKeys.h"
#include "OVKeyEvent.h"
#include "OVNotification.h"
#include "OVObserver.h"
#include "OVPreferencesFactory.h"
#include "OVQuireUndo.h"
#include "OVTextNotifications.h"
#include "OVTickClock.h"
#include "OVUndoMgr.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kUp = 0x20000;
constexpr int kDown = 0x20001;
constexpr int kLeft = 0x20002;
constexpr int kRight = 0x20003;
constexpr int kBackspace = 0x20005;
constexpr int kForwardDelete = 0x20006;
constexpr int kEscape = 0x20008;
constexpr int kHome = 0x20009;
constexpr int kEnd = 0x2000A;
constexpr int kPageDown = 0x2000C;
constexpr int kF1 = 0x2000D;

// Records the undo objects it is asked for and the scrolls by units.
class KeysText : public OVQuireText
{
public:
    explicit KeysText(OVUndoMgr* undo = nullptr, OVTextListener* listener = nullptr)
        : OVQuireText(undo, listener)
    {}
    // Notes the kind before handing on to the base class, so the real undo object is still made
    // and undo works as usual while the tests count the requests.
    std::unique_ptr<OVUndoObject> CreateUndoObject(int kind) override
    {
        mUndoKinds.push_back(kind);
        return OVQuireText::CreateUndoObject(kind);
    }
    // Keeps the units as asked for, then lets the base class scroll. An empty list therefore shows
    // that a key moved the selection without scrolling by units.
    void ScrollByUnits(std::int32_t h, std::int32_t v) override
    {
        mScrolls.emplace_back(h, v);
        OVQuireText::ScrollByUnits(h, v);
    }

    std::vector<int> mUndoKinds;
    std::vector<std::pair<int, int>> mScrolls;
};

// Records the senders of one notification.
class SenderRecorder : public OVObserver
{
public:
    // The null sender sets no filter: notifications arrive whether they carry the text as sender
    // or none at all, and the tests rely on seeing both.
    explicit SenderRecorder(const std::string& name)
    {
        OVNotificationCenter::Instance()->AddObserver(this, name, nullptr);
    }
    // The observer is registered by its own address, so it has to be taken out before the object
    // goes.
    ~SenderRecorder() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        mSenders.push_back(notification.mSender);
    }
    // Addresses kept for comparison and not followed, in order of arrival; null is a valid entry.
    std::vector<const void*> mSenders;
};

class KeysTest : public QuireTextTest
{
protected:
    // The tests write to mPrefs after this has run, so the factory has to see later changes to the
    // map. TearDown replaces the factory while the map still exists, because the fixture's members
    // are destroyed after it.
    void SetUp() override { OVPreferencesFactory::SetInstance(new BoolPreferencesFactory(mPrefs)); }
    // The platform's store again, as the suite found it.
    void TearDown() override { OVPreferencesFactory::SetInstance(new OMPreferencesFactory); }

    // One key event per character: "<" and ">" are the Left and Right
    // arrows, "\b" Backspace, "\x7f" forward Delete, "\r" Enter, "\x1b"
    // Escape; any other byte is its character key.
    static void Type(OVQuireText& text, const std::string& keys)
    {
        for (const char c : keys) {
            OVKeyEvent event(KeyFor(c));
            text.KeyDown(event);
        }
    }
    static OVKey KeyFor(char c)
    {
        switch (c) {
        case '<':
            return OVKey(kLeft);
        case '>':
            return OVKey(kRight);
        case '\b':
            return OVKey(kBackspace);
        case '\x7f':
            return OVKey(kForwardDelete);
        case '\r':
            return OVKey(OVKey::kEnterKey);
        case '\x1b':
            return OVKey(kEscape);
        default:
            // Plain char may be signed; without the cast a byte from 0x80 up would become a
            // negative key value instead of 128 to 255.
            return OVKey(static_cast<unsigned char>(c), 0);
        }
    }
    // Answers whether the text took the key.
    static bool Press(OVQuireText& text, int keyId, bool command, bool shift)
    {
        OVKeyEvent event(command, false, shift, OVTickClock::GetTicks(), OVKey(keyId));
        text.KeyDown(event);
        return event.IsHandled();
    }

    // Starts empty for each test. An absent key is a state of its own beside true and false.
    std::map<std::string, bool> mPrefs;
};

// Equal start and end make a caret; anything else is a selection of characters start to end - 1.
OVGenericRange<int> KeysRange(int start, int end)
{
    return {start, end};
}

// Up goes to the start of the paragraph, or to the one before if the caret is already at a start:
// 15 goes to 11, and 11 to 0. Down goes to the next start, or to the text's end from the last
// paragraph: 25 goes to 28. With Shift one end stays put: Up turns 15-18 into 11-18, Down turns
// 3-5 into 3-11.
TEST_F(KeysTest, CommandUpAndDownGoByParagraphsAndShiftExtends)
{
    struct Case
    {
        int mKey;
        bool mShift;
        OVGenericRange<int> mFrom;
        OVGenericRange<int> mTo;
    };
    // Paragraphs start at 0, 11 and 23; the text ends at 28.
    const Case cases[] = {
        {kUp, false, KeysRange(15, 15), KeysRange(11, 11)},
        {kUp, false, KeysRange(11, 11), KeysRange(0, 0)},
        {kUp, false, KeysRange(0, 0), KeysRange(0, 0)},
        {kUp, true, KeysRange(15, 18), KeysRange(11, 18)},
        {kDown, false, KeysRange(3, 3), KeysRange(11, 11)},
        {kDown, false, KeysRange(15, 15), KeysRange(23, 23)},
        {kDown, false, KeysRange(25, 25), KeysRange(28, 28)},
        {kDown, true, KeysRange(3, 5), KeysRange(3, 11)},
    };
    KeysText text;
    SetText(text, "first para\rsecond para\rthird");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mKey) + " from " + std::to_string(c.mFrom.mStart));
        text.SetSelectionRange(OVRangeSpec(c.mFrom), false);
        // Made after the selection is placed, so that the placing isn't counted and the one
        // notification is the key's own.
        NotificationRecorder recorder({kSelectionChangedNotification},
                                      static_cast<OVTextInterface*>(&text));
        EXPECT_TRUE(Press(text, c.mKey, true, c.mShift));
        EXPECT_EQ(text.GetSelection(), c.mTo);
        // Holds for Up at 0 as well: the key is taken and a change is posted although the
        // selection stays where it was.
        EXPECT_EQ(recorder.Count(kSelectionChangedNotification), 1u);
    }
    EXPECT_EQ(Text(text), "first para\rsecond para\rthird");
}

// End stops before the character that closes the line: 11 is before the return, 23 before the
// space where the line wraps. Command goes to the ends of the whole text instead, and Shift keeps
// the far end of the selection. The cases ending at 23 depend on the text being laid out narrow
// enough to wrap there.
TEST_F(KeysTest, HomeAndEndGoToLineAndTextEndsUnlessThePreferenceSaysScroll)
{
    struct Case
    {
        int mKey;
        bool mCommand;
        bool mShift;
        OVGenericRange<int> mFrom;
        OVGenericRange<int> mTo;
    };
    // "hello world\r" is one line; "second para here" wraps after "para "
    // and the text ends at 28.
    const Case cases[] = {
        {kHome, false, false, KeysRange(15, 15), KeysRange(12, 12)},
        {kHome, false, false, KeysRange(5, 5), KeysRange(0, 0)},
        {kEnd, false, false, KeysRange(3, 3), KeysRange(11, 11)},
        {kEnd, false, false, KeysRange(15, 15), KeysRange(23, 23)},
        {kEnd, false, false, KeysRange(26, 26), KeysRange(28, 28)},
        {kHome, true, false, KeysRange(15, 15), KeysRange(0, 0)},
        {kEnd, true, false, KeysRange(15, 15), KeysRange(28, 28)},
        {kHome, false, true, KeysRange(15, 17), KeysRange(12, 17)},
        {kEnd, false, true, KeysRange(13, 15), KeysRange(13, 23)},
        {kEnd, true, true, KeysRange(13, 15), KeysRange(13, 28)},
    };
    // The first pass leaves the preference absent and the second stores true. Both must give the
    // same moves, so a missing value counts as true.
    for (const bool stored : {false, true}) {
        if (stored)
            mPrefs[kNavigationKeysMimicWordPrefKey] = true;
        KeysText text;
        SetText(text, "hello world\rsecond para here");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.mKey) + " from " + std::to_string(c.mFrom.mStart));
            text.SetSelectionRange(OVRangeSpec(c.mFrom), false);
            EXPECT_TRUE(Press(text, c.mKey, c.mCommand, c.mShift));
            EXPECT_EQ(text.GetSelection(), c.mTo);
        }
        EXPECT_TRUE(text.mScrolls.empty());
    }

    // Stored as false, the preference turns both keys into vertical scrolls. They are still
    // handled, but the selection stays at 15, even for End with Command and Shift.
    mPrefs[kNavigationKeysMimicWordPrefKey] = false;
    KeysText text;
    SetText(text, "hello world\rsecond para here");
    text.SetSelectionRange(OVRangeSpec(15), false);
    EXPECT_TRUE(Press(text, kHome, false, false));
    EXPECT_TRUE(Press(text, kEnd, true, true));
    EXPECT_EQ(text.mScrolls, (std::vector<std::pair<int, int>>{{0, 5}, {0, 6}}));
    EXPECT_EQ(text.GetSelection(), KeysRange(15, 15));
    EXPECT_EQ(Text(text), "hello world\rsecond para here");
}

// Backspace at 6 takes "hello " with its trailing space, and forward Delete at 5 takes " world"
// with its leading one. A return counts as a stop: Delete at 5 in "hello\rworld" takes the return
// alone and joins the paragraphs.
TEST_F(KeysTest, CommandBackspaceAndDeleteTakeAWholeWordInAGroupOfTheirOwn)
{
    struct Case
    {
        std::string mText;
        OVGenericRange<int> mSelection;
        int mKey;
        std::string mExpected;
    };
    const Case cases[] = {
        {"hello world", KeysRange(11, 11), kBackspace, "hello "},
        {"hello world", KeysRange(6, 6), kBackspace, "world"},
        {"hello world", KeysRange(0, 0), kBackspace, "hello world"},
        {"hello world", KeysRange(5, 5), kForwardDelete, "hello"},
        {"hello world", KeysRange(6, 6), kForwardDelete, "hello "},
        {"hello\rworld", KeysRange(5, 5), kForwardDelete, "helloworld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText + " at " + std::to_string(c.mSelection.mStart));
        OVUndoMgr undo;
        KeysText text(&undo);
        SetText(text, c.mText);
        text.SetSelectionRange(OVRangeSpec(c.mSelection), false);
        EXPECT_TRUE(Press(text, c.mKey, true, false));
        EXPECT_EQ(Text(text), c.mExpected);
        // One request for each key press, including Backspace at 0, which finds nothing to delete.
        EXPECT_EQ(text.mUndoKinds, std::vector<int>{OVQuireText::kUndoDeleteWord});
    }
}

// Needs DeleteText to record its deletion into the open undo group.
TEST_F(KeysTest, ADeletedWordIsOneUndoStepOfItsKind)
{
    // Declared before the text, so it outlives the text that was given its address. Its records
    // would outlive the text too, which is why the test empties it by hand at the end.
    OVUndoMgr undo;
    KeysText text(&undo);
    SetText(text, "hello big world");
    // Position 9 is just after "big". Only those three letters go, so the spaces on both sides
    // remain and the result has two in a row.
    text.SetSelectionRange(OVRangeSpec(9), false);
    EXPECT_TRUE(Press(text, kBackspace, true, false));
    EXPECT_EQ(Text(text), "hello  world");
    // The cast gives null both for an empty stack and for an undo object of another type; the
    // assertion stops the test before the pointer is used.
    const auto* step = dynamic_cast<OVQuireUndo*>(undo.GetUndoTop());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetKind(), OVQuireText::kUndoDeleteWord);
    EXPECT_EQ(undo.GetUndoCount(), 1);
    undo.Undo();
    EXPECT_EQ(Text(text), "hello big world");
    // The engine keeps a deletion's records in the document's memory: they
    // go before the text does.
    undo.Clear();
}

// "two" and its return fill 4 to 8. Deleting 4-8 removes the paragraph with its mark, but 5-8
// leaves the "t", so the mark stays to end it. Typing over 4-8 keeps the mark too, and X becomes
// the paragraph's text.
TEST_F(KeysTest, BackspaceTakesAParagraphMarkOnlyWithTheWholeParagraph)
{
    struct Case
    {
        OVGenericRange<int> mSelection;
        char mKey;
        std::string mExpected;
    };
    const Case cases[] = {
        {KeysRange(4, 8), '\b', "one\rthree"},
        {KeysRange(4, 8), '\x7f', "one\rthree"},
        {KeysRange(5, 8), '\b', "one\rt\rthree"},
        {KeysRange(4, 8), 'X', "one\rX\rthree"},
        // The last paragraph goes with the mark before it.
        {KeysRange(4, 13), '\b', "one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mExpected);
        KeysText text;
        SetText(text, "one\rtwo\rthree");
        text.SetSelectionRange(OVRangeSpec(c.mSelection), false);
        Type(text, std::string(1, c.mKey));
        EXPECT_EQ(Text(text), c.mExpected);
    }
}

TEST_F(KeysTest, TypedKeysBecomeUndoStepsAsTheyFollowEachOther)
{
    struct Case
    {
        std::string mText;
        std::string mKeys;
        std::string mTyped;
        // Steps the keys must leave on the undo stack, and also how many undos bring back mText.
        int mSteps;
    };
    // Typing after a deletion joins its step, so "\bx" is one, but a deletion after typing opens a
    // new one, so "ab\b" is two. An arrow also ends a run: in "ab<c" the c goes in at 1 as a
    // second step. Escape adds none.
    const Case cases[] = {
        {"", "abc", "abc", 1},     {"", "ab<c", "acb", 2},    {"", "ab\b", "a", 2},
        {"abc", "\bx", "abx", 1},  {"abc", "\bx\b", "ab", 2}, {"", "a\rb", "a\rb", 2},
        {"abc", "\x1b", "abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mTyped);
        OVUndoMgr undo;
        OVQuireText text(&undo, nullptr);
        SetText(text, c.mText);
        text.SetSelectionRange(OVRangeSpec(text.GetTextLength()), false);
        Type(text, c.mKeys);
        EXPECT_EQ(Text(text), c.mTyped);
        // Asserted rather than expected, because the loop below undoes exactly this many steps.
        ASSERT_EQ(undo.GetUndoCount(), c.mSteps);
        for (int i = 0; i < c.mSteps; ++i)
            undo.Undo();
        EXPECT_EQ(Text(text), c.mText);
    }

    // Three characters in a row are one engine record.
    OVUndoMgr undo;
    OVQuireText text(&undo, nullptr);
    Type(text, "abc");
    const auto* step = dynamic_cast<OVQuireUndo*>(undo.GetUndoTop());
    ASSERT_NE(step, nullptr);
    // A step count of 1 would also fit one step holding three records; the atom count tells the
    // two apart.
    EXPECT_EQ(step->GetAtomCount(), 1u);
}

TEST_F(KeysTest, ATypedCharacterChangesTheTextAndAnArrowOnlyTheSelection)
{
    RecordingTextListener listener;
    KeysText text(nullptr, &listener);
    SenderRecorder selection(kSelectionChangedNotification);
    SenderRecorder changes(kTextChangedNotification);
    // Two keys give two text notifications but a single entry in the listener's flags once
    // PostTextEvent has run. The caret moves with the typing, yet no selection notification is
    // posted for it.
    Type(text, "ab");
    text.PostTextEvent(0, 1);
    EXPECT_EQ(listener.mFlags, std::vector<std::int32_t>{65});
    // The text is converted to OVTextInterface first, since as a void pointer the address of a
    // base can differ from that of the whole object.
    EXPECT_EQ(changes.mSenders,
              (std::vector<const void*>(2, static_cast<OVTextInterface*>(&text))));
    EXPECT_TRUE(selection.mSenders.empty());

    // Emptied so that the next entry belongs to the arrow alone. The change notifications are not
    // cleared, so their count must stay at 2.
    listener.mFlags.clear();
    EXPECT_TRUE(Press(text, kLeft, false, false));
    text.PostTextEvent(0, 1);
    EXPECT_EQ(text.GetSelection(), KeysRange(1, 1));
    EXPECT_EQ(listener.mFlags, std::vector<std::int32_t>{2});
    // Here the selection notification arrives without a sender, unlike the text changes above.
    EXPECT_EQ(selection.mSenders, std::vector<const void*>{nullptr});
    EXPECT_EQ(changes.mSenders.size(), 2u);

    EXPECT_TRUE(Press(text, kRight, false, true));
    EXPECT_EQ(text.GetSelection(), KeysRange(1, 2));
}

TEST_F(KeysTest, KeysThatAreNotTextLeaveTheTextAlone)
{
    KeysText text;
    SetText(text, "abc");
    text.SetSelectionRange(OVRangeSpec(3), false);
    NotificationRecorder recorder({kTextChangedNotification}, nullptr);
    for (const int key : {kEscape, kPageDown, kF1}) {
        SCOPED_TRACE(key);
        // Not handled means the event is left for someone else to act on.
        EXPECT_FALSE(Press(text, key, false, false));
    }
    // Built by hand because Press takes a key id, and this is a character key. With Command held,
    // the s must not be typed.
    OVKeyEvent save(true, false, false, OVTickClock::GetTicks(), OVKey('s', 0));
    text.KeyDown(save);
    EXPECT_FALSE(save.IsHandled());
    EXPECT_EQ(Text(text), "abc");
    EXPECT_TRUE(recorder.mNames.empty());
}

TEST_F(KeysTest, AReadOnlyTextMovesItsSelectionButTakesNoText)
{
    OVUndoMgr undo;
    KeysText text(&undo);
    SetText(text, "first para\rsecond para");
    text.SetReadOnly(true);
    // A caret inside the text gives both Backspace and forward Delete a character they could take,
    // so an unchanged text proves that they were refused.
    text.SetSelectionRange(OVRangeSpec(5), false);
    Type(text, "x\b\x7f\r");
    EXPECT_FALSE(Press(text, kBackspace, true, false));
    EXPECT_FALSE(Press(text, kForwardDelete, true, false));
    text.SetSelectionRange(OVRangeSpec(0, 5), false);
    Type(text, "\b");
    EXPECT_EQ(Text(text), "first para\rsecond para");
    EXPECT_EQ(undo.GetUndoCount(), 0);

    // The selection is still 0-5, so a plain Right collapses it to its end, 5, instead of moving
    // on to 6. Each key after this starts from where the one before left the caret: 5, 4, 11, then
    // 22 at the end of the text.
    EXPECT_TRUE(Press(text, kRight, false, false));
    EXPECT_EQ(text.GetSelection(), KeysRange(5, 5));
    EXPECT_TRUE(Press(text, kLeft, false, false));
    EXPECT_EQ(text.GetSelection(), KeysRange(4, 4));
    EXPECT_TRUE(Press(text, kDown, true, false));
    EXPECT_EQ(text.GetSelection(), KeysRange(11, 11));
    EXPECT_TRUE(Press(text, kEnd, false, false));
    EXPECT_EQ(text.GetSelection(), KeysRange(22, 22));
}

TEST_F(KeysTest, ALockedTextStillReportsWhatAKeyChanged)
{
    RecordingTextListener listener;
    KeysText text(nullptr, &listener);
    NotificationRecorder recorder({kTextChangedNotification}, static_cast<OVTextInterface*>(&text));
    // The key goes in while the lock is held and the checks come after Unlock and PostTextEvent.
    // The outcome must match typing without a lock: the character is in, with one notification and
    // the same listener flags.
    text.Lock();
    Type(text, "a");
    text.Unlock(false);
    text.PostTextEvent(0, 1);
    EXPECT_EQ(Text(text), "a");
    EXPECT_EQ(recorder.Count(kTextChangedNotification), 1u);
    EXPECT_EQ(listener.mFlags, std::vector<std::int32_t>{65});
}

} // namespace
