/*
 * Checks which handler a navigation key gets and what that handler does to the selection. The
 * factory chooses from the key, its modifiers and a preference that is on when missing; the first
 * test compares the classes of the handlers without running most of them. The later tests run the
 * moves in a real view, through the pane directly or in a small text edit, and look at the
 * selection afterwards. The preference lives in a store owned by the fixture, so a test can switch
 * it between two keys.
 */
#include "OMNavigationKeyHandlerFactory.h"
#include "BoolPreferenceTestSupport.h"
#include "OMDocScroller.h"
#include "OMPreferencesFactory.h"
#include "OMQuireTextView.h"
#include "OVCorePreferenceKeys.h"
#include "OVDocEndNavigator.h"
#include "OVDocEndSelectionExtender.h"
#include "OVDocStartNavigator.h"
#include "OVDocStartSelectionExtender.h"
#include "OVEndOfLineSelectionExtender.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyHandler.h"
#include "OVKeyHandlerFactory.h"
#include "OVLineEndNavigator.h"
#include "OVLineStartNavigator.h"
#include "OVNextPageNavigator.h"
#include "OVNextPageSelectionExtender.h"
#include "OVNextParagraphEndNavigator.h"
#include "OVNextParagraphEndSelectionExtender.h"
#include "OVNextParagraphNavigator.h"
#include "OVNextParagraphSelectionExtender.h"
#include "OVNextWordEndNavigator.h"
#include "OVNextWordEndSelectionExtender.h"
#include "OVNextWordStartNavigator.h"
#include "OVNextWordStartSelectionExtender.h"
#include "OVNullNavigator.h"
#include "OVPreviousPageNavigator.h"
#include "OVPreviousPageSelectionExtender.h"
#include "OVPreviousParagraphNavigator.h"
#include "OVPreviousParagraphSelectionExtender.h"
#include "OVPreviousWordNavigator.h"
#include "OVPreviousWordSelectionExtender.h"
#include "OVQuireTextEdit.h"
#include "OVSelectionRangeSpec.h"
#include "OVStartOfLineSelectionExtender.h"
#include "OVTextCharacterKeyHandler.h"
#include "OVTextNavigatorImp.h"
#include "OVUndoMgr.h"
#include "OVVisibleRangeSpec.h"
#include "QuireImageSurface.h"
#include "QuireTextTestSupport.h"
#include "TextViewTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace {

constexpr int kNavUp = 0x20000;
constexpr int kNavDown = 0x20001;
constexpr int kNavLeft = 0x20002;
constexpr int kNavRight = 0x20003;
constexpr int kNavEsc = 0x20008;
constexpr int kNavHome = 0x20009;
constexpr int kNavEnd = 0x2000A;
constexpr int kNavPageUp = 0x2000B;
constexpr int kNavPageDown = 0x2000C;

// Modifier sets of the dispatch table.
enum NavMods : unsigned
{
    // Single bits, so that a table row can combine them with a bitwise or and NavigationEvent can
    // take them apart again.
    kNavNone = 0,
    kNavCmd = 1,
    kNavOpt = 2,
    kNavShift = 4,
};

// A field hosted on a surface of its own, as a small text edit is.
class NavigationTestEdit : public OVQuireTextEdit
{
public:
    NavigationTestEdit() : OVQuireTextEdit(7), mSurface(QuireImageSurface::Make(mBounds, &mImage))
    {}
    void UpdateBounds(const OVGenericRect<int>& bounds) override { SetBounds(bounds); }
    bool IsReady() const override { return true; }
    OVPaintSurface GetPaintSurface() override { return mSurface; }
    void PrepareToDraw() override {}
    void FinishDrawing() override {}
    OVGenericRect<int> GetViewBounds() override { return mBounds; }
    OVGenericRect<int> ConvertRect(const OVGenericRect<int>& rect) override { return rect; }

    // The order of these three members matters. The surface is made from mBounds and is handed the
    // address of mImage, so both must be initialized before it; if mImage came later, its null
    // initializer would wipe out the pointer just stored.
    OVGenericRect<int> mBounds{0, 0, 300, 60};
    QuireImageSurface* mImage = nullptr;
    OVPaintSurface mSurface;
};

} // namespace

class OMNavigationKeyHandlerFactoryTest : public QuireTextTest
{
protected:
    // The preferences read from mPrefs, a member of this fixture. TearDown puts the regular
    // factory back before the members are destroyed, so later tests do not reach into a store that
    // no longer exists.
    void SetUp() override { OVPreferencesFactory::SetInstance(new BoolPreferencesFactory(mPrefs)); }
    void TearDown() override { OVPreferencesFactory::SetInstance(new OMPreferencesFactory); }

    void SetMimicWord(bool on) { mPrefs[kNavigationKeysMimicWordPrefKey] = on; }

    // Turns the bit set into the separate flags of the event, in the order Command, Option, Shift.
    static OVKeyEvent NavigationEvent(int key, unsigned mods)
    {
        return OVKeyEvent((mods & kNavCmd) != 0, (mods & kNavOpt) != 0, (mods & kNavShift) != 0, 0,
                          OVKey(key));
    }

    // The window's view on the text, active and focused.
    std::unique_ptr<TextViewWindow> ShowText(const std::string& text, int height = 300)
    {
        // The text is filled before the view is shown. The returned window must be kept by the
        // test for as long as it sends keys.
        SetText(*mText, text);
        auto window = std::make_unique<TextViewWindow>();
        window->Window().resize(400, height);
        window->Show(mText);
        EXPECT_TRUE(window->ShowActive());
        return window;
    }

    OVGenericRange<int> Selection() const { return mText->GetRange(OVSelectionRangeSpec()); }
    void Place(int start, int end) { mText->SetSelection(OVRangeSpec(start, end), false); }

    BoolStore mPrefs;
    // Declared before mText, which is given its address, so it is built first and destroyed last.
    OVUndoMgr mUndo;
    std::shared_ptr<OVQuireText> mText = std::make_shared<OVQuireText>(&mUndo, nullptr);
};

// Each key and modifier set, with the preference on and off, gets the class
// its row names; rows are tried from the top, so a fuller set of modifiers
// wins over a part of it. "Engine" keys go to the text's own key entry.
TEST_F(OMNavigationKeyHandlerFactoryTest, EachKeyAndModifierSetGetsItsNavigator)
{
    struct NavigationDispatchCase
    {
        int mKey;
        unsigned mMods;
        bool mMimic;
        std::type_index mClass;
    };
    // A name for the handler that passes the key on to the text's own key entry; it is expected
    // mostly for plain and Shift arrows.
    const std::type_index engine = typeid(OVTextCharacterKeyHandler);
    // Rows with two modifiers guard the order of the choice. Shift and Command with Right must
    // give OVNextWordStartSelectionExtender; a choice that looked at Command first would give
    // OVNextWordStartNavigator and lose the extension. Many keys appear with the preference both
    // on and off, because the same keys then mean different moves: Command and Right goes to the
    // next word start when it is on and to the line end when it is off.
    const NavigationDispatchCase cases[] = {
        // Right arrow.
        {kNavRight, kNavShift | kNavCmd, true, typeid(OVNextWordStartSelectionExtender)},
        {kNavRight, kNavShift | kNavOpt, true, typeid(OVNextWordStartSelectionExtender)},
        {kNavRight, kNavCmd, true, typeid(OVNextWordStartNavigator)},
        {kNavRight, kNavOpt, true, typeid(OVNextWordStartNavigator)},
        {kNavRight, kNavShift, true, engine},
        {kNavRight, kNavNone, true, engine},
        {kNavRight, kNavShift | kNavCmd, false, typeid(OVEndOfLineSelectionExtender)},
        {kNavRight, kNavShift | kNavOpt, false, typeid(OVNextWordEndSelectionExtender)},
        {kNavRight, kNavCmd, false, typeid(OVLineEndNavigator)},
        {kNavRight, kNavOpt, false, typeid(OVNextWordEndNavigator)},
        {kNavRight, kNavNone, false, engine},
        // Left arrow.
        {kNavLeft, kNavShift | kNavOpt, true, typeid(OVPreviousWordSelectionExtender)},
        {kNavLeft, kNavCmd, true, typeid(OVPreviousWordNavigator)},
        {kNavLeft, kNavNone, true, engine},
        {kNavLeft, kNavShift | kNavCmd, false, typeid(OVStartOfLineSelectionExtender)},
        {kNavLeft, kNavShift | kNavOpt, false, typeid(OVPreviousWordSelectionExtender)},
        {kNavLeft, kNavCmd, false, typeid(OVLineStartNavigator)},
        {kNavLeft, kNavOpt, false, typeid(OVPreviousWordNavigator)},
        // Up arrow: Command and Option alike with the preference on.
        {kNavUp, kNavShift | kNavCmd, true, typeid(OVPreviousParagraphSelectionExtender)},
        {kNavUp, kNavOpt, true, typeid(OVPreviousParagraphNavigator)},
        {kNavUp, kNavCmd, true, typeid(OVPreviousParagraphNavigator)},
        {kNavUp, kNavNone, true, engine},
        {kNavUp, kNavShift | kNavCmd, false, typeid(OVDocStartSelectionExtender)},
        {kNavUp, kNavShift | kNavOpt, false, typeid(OVPreviousParagraphSelectionExtender)},
        {kNavUp, kNavCmd, false, typeid(OVDocStartNavigator)},
        {kNavUp, kNavOpt, false, typeid(OVPreviousParagraphNavigator)},
        // Down arrow: Command and Option differ.
        {kNavDown, kNavShift | kNavCmd, true, typeid(OVNextParagraphSelectionExtender)},
        {kNavDown, kNavShift | kNavOpt, true, typeid(OVNextParagraphEndSelectionExtender)},
        {kNavDown, kNavCmd, true, typeid(OVNextParagraphNavigator)},
        {kNavDown, kNavOpt, true, typeid(OVNextParagraphEndNavigator)},
        {kNavDown, kNavShift | kNavCmd, false, typeid(OVDocEndSelectionExtender)},
        {kNavDown, kNavCmd, false, typeid(OVDocEndNavigator)},
        {kNavDown, kNavOpt, false, typeid(OVNextParagraphEndNavigator)},
        {kNavDown, kNavShift, false, engine},
        // Home and End.
        {kNavHome, kNavShift | kNavCmd, true, typeid(OVDocStartSelectionExtender)},
        {kNavHome, kNavShift, true, typeid(OVStartOfLineSelectionExtender)},
        {kNavHome, kNavCmd, true, typeid(OVDocStartNavigator)},
        {kNavHome, kNavNone, true, typeid(OVLineStartNavigator)},
        {kNavHome, kNavShift | kNavCmd, false, typeid(OVNullNavigator)},
        {kNavHome, kNavShift, false, typeid(OVDocStartSelectionExtender)},
        {kNavHome, kNavNone, false, typeid(OMDocScroller)},
        {kNavEnd, kNavShift | kNavCmd, true, typeid(OVDocEndSelectionExtender)},
        {kNavEnd, kNavShift, true, typeid(OVEndOfLineSelectionExtender)},
        {kNavEnd, kNavCmd, true, typeid(OVDocEndNavigator)},
        {kNavEnd, kNavNone, true, typeid(OVLineEndNavigator)},
        {kNavEnd, kNavCmd, false, typeid(OVNullNavigator)},
        {kNavEnd, kNavShift, false, typeid(OVDocEndSelectionExtender)},
        {kNavEnd, kNavNone, false, typeid(OMDocScroller)},
        // The page keys.
        {kNavPageUp, kNavShift, true, typeid(OVPreviousPageSelectionExtender)},
        {kNavPageUp, kNavCmd, true, typeid(OVPreviousPageNavigator)},
        {kNavPageDown, kNavShift, true, typeid(OVNextPageSelectionExtender)},
        {kNavPageDown, kNavNone, true, typeid(OVNextPageNavigator)},
        {kNavPageUp, kNavShift | kNavCmd, false, typeid(OMDocScroller)},
        {kNavPageDown, kNavShift, false, typeid(OMDocScroller)},
        // A key the dispatch has no row for.
        {kNavEsc, kNavNone, true, typeid(OVNullNavigator)},
    };
    OMNavigationKeyHandlerFactory factory;
    for (const NavigationDispatchCase& c : cases) {
        // Set anew for each row on one shared factory, which therefore must not remember an
        // earlier answer.
        SetMimicWord(c.mMimic);
        // No pane is given, which is enough here, since these handlers are only identified and not
        // asked to move anything.
        const std::unique_ptr<OVKeyHandler> handler(
            factory.CreateKeyHandler(nullptr, NavigationEvent(c.mKey, c.mMods)));
        // This must stop the test on null, as typeid of a dereferenced null pointer throws.
        ASSERT_NE(handler, nullptr);
        // For a polymorphic object typeid gives the class it was created as, so the match is exact
        // and a class derived from the expected one would fail.
        EXPECT_EQ(std::type_index(typeid(*handler)), c.mClass)
            << std::hex << c.mKey << " mods " << c.mMods << " mimic " << c.mMimic << " got "
            << typeid(*handler).name();
    }
    // The preference is read at every key, and missing means on.
    mPrefs.clear();
    EXPECT_TRUE(factory.MimicsWordNavigation());
    SetMimicWord(false);
    EXPECT_FALSE(factory.MimicsWordNavigation());
    // Esc is not handled.
    const std::unique_ptr<OVKeyHandler> esc(
        factory.CreateKeyHandler(nullptr, NavigationEvent(kNavEsc, kNavNone)));
    // The null navigator reports the key as not handled, which leaves it free for others.
    EXPECT_FALSE(esc->HandleKey());
}

// Mac OS Roman bytes, unsigned: the apostrophe and single curly quotes
// belong to words, the double curly quotes are punctuation, a letter with an
// accent is no punctuation, and a return is no blank.
TEST_F(OMNavigationKeyHandlerFactoryTest, CharacterClassesReadMacRomanBytes)
{
    struct NavigationByteCase
    {
        // Unsigned matters for the upper half: as a signed byte 0xD5 would be -43 and could miss
        // comparisons written for 213.
        unsigned char mByte;
        bool mBlank;
        bool mPunctuation;
    };
    // The two classes are tested separately, and a byte may belong to neither, as letters, digits
    // and the return do. In this encoding 0xD4 and 0xD5 are the single curly quotes, 0xD2 and 0xD3
    // the double ones, and 0x8E and 0x87 are accented letters.
    const NavigationByteCase cases[] = {
        {' ', true, false},   {'\t', true, false},  {'\r', false, false}, {',', false, true},
        {'.', false, true},   {'!', false, true},   {'a', false, false},  {'7', false, false},
        {0x27, false, false}, {0xD4, false, false}, {0xD5, false, false}, {0xD2, false, true},
        {0xD3, false, true},  {0x8E, false, false}, {0x87, false, false},
    };
    for (const NavigationByteCase& c : cases) {
        // The cast makes a failure print the byte as a number instead of a character.
        EXPECT_EQ(OVTextNavigatorImp::IsBlankByte(c.mByte), c.mBlank) << int(c.mByte);
        EXPECT_EQ(OVTextNavigatorImp::IsPunctuationByte(c.mByte), c.mPunctuation) << int(c.mByte);
    }
}

// Keys typed into the real view, through the key translator: Ctrl is
// Command and Alt is Option.
TEST_F(OMNavigationKeyHandlerFactoryTest, WordAndParagraphKeysMoveTheCaretInTheView)
{
    struct NavigationMoveCase
    {
        const char* mName;
        std::string mText;
        int mCaret;
        Qt::Key mKey;
        Qt::KeyboardModifiers mModifiers;
        bool mMimic;
        OVGenericRange<int> mAfter;
        // Keys the view binds to no action of its own reach the pane as the
        // key id with the view's modifier flags.
        int mUnboundKey = 0;
        unsigned mFlags = 0;
    };
    // Uses the view's own flag values, which are separate from the NavMods bits of the dispatch
    // table.
    constexpr unsigned kCommandShift = OMQuireTextView::kCommandFlag | OMQuireTextView::kShiftFlag;
    // Carets are byte offsets, so each result can be counted off. In "one  two" the blanks are 3
    // and 4, so the next word starts at 5. In "word, next" the caret at 5 stands just behind the
    // comma and goes to 4, not to the start of the word. In "one two  " the move from 9 crosses
    // two blanks and then "two" to reach 4. From 3 in "one\rtwo" the word move stops at 4, having
    // crossed only the return. The escape \xD2 ends where it should because h is no hex digit.
    const NavigationMoveCase cases[] = {
        {"next word start over two blanks",
         "one  two",
         3,
         Qt::Key_Right,
         Qt::ControlModifier,
         true,
         {5, 5}},
        {"next word end", "one  two", 5, Qt::Key_Right, Qt::AltModifier, false, {8, 8}},
        {"next word end from a word's end",
         "one  two",
         3,
         Qt::Key_Right,
         Qt::AltModifier,
         false,
         {8, 8}},
        {"paragraph end to the next paragraph",
         "one\rtwo",
         3,
         Qt::Key_Right,
         Qt::ControlModifier,
         true,
         {4, 4}},
        {"paragraph start to the previous end",
         "one\rtwo",
         4,
         Qt::Key_Left,
         Qt::ControlModifier,
         true,
         {3, 3}},
        {"a comma is a stop of its own",
         "word, next",
         5,
         Qt::Key_Left,
         Qt::ControlModifier,
         true,
         {4, 4}},
        {"double curly quotes are punctuation",
         "say \xD2hi\xD3",
         8,
         Qt::Key_Left,
         Qt::ControlModifier,
         true,
         {7, 7}},
        {"blanks then the word before",
         "one two  ",
         9,
         Qt::Key_Left,
         Qt::AltModifier,
         true,
         {4, 4}},
        {"extend to the next word start",
         "one two",
         0,
         Qt::Key_Right,
         Qt::ControlModifier | Qt::ShiftModifier,
         true,
         {0, 4}},
        {"previous paragraph start",
         "one\rtwo three",
         9,
         Qt::Key_Up,
         Qt::ControlModifier,
         true,
         {4, 4}},
        {"previous paragraph from its start",
         "one\rtwo",
         4,
         Qt::Key_Up,
         Qt::AltModifier,
         true,
         {0, 0}},
        {"next paragraph start",
         "one two\rthree",
         2,
         Qt::Key_Down,
         Qt::ControlModifier,
         true,
         {8, 8}},
        {"next paragraph end", "one two\rthree", 2, Qt::Key_Down, Qt::AltModifier, true, {7, 7}},
        {"next paragraph end from an end",
         "one\rthree",
         3,
         Qt::Key_Down,
         Qt::AltModifier,
         true,
         {9, 9}},
        {"document end (preference off)",
         "one\rtwo",
         1,
         Qt::Key_Down,
         Qt::ControlModifier,
         false,
         {7, 7}},
        {"document start, extending",
         "one\rtwo",
         5,
         Qt::Key_unknown,
         Qt::NoModifier,
         true,
         {0, 5},
         kNavHome,
         kCommandShift},
        {"document end, extending",
         "one\rtwo",
         2,
         Qt::Key_unknown,
         Qt::NoModifier,
         true,
         {2, 7},
         kNavEnd,
         kCommandShift},
        {"extending back twice keeps the anchor",
         "one two three",
         13,
         Qt::Key_unknown,
         Qt::NoModifier,
         true,
         {4, 13},
         kNavLeft,
         OMQuireTextView::kShiftFlag},
        {"line start", "one\rtwo three", 9, Qt::Key_Home, Qt::NoModifier, true, {4, 4}},
        {"line end", "one\rtwo three", 5, Qt::Key_End, Qt::NoModifier, true, {13, 13}},
        {"Ctrl+Home does nothing with the preference off",
         "one\rtwo",
         5,
         Qt::Key_unknown,
         Qt::NoModifier,
         false,
         {5, 5},
         kNavHome,
         OMQuireTextView::kCommandFlag},
    };
    // One window serves all rows; only the text, caret and preference change between them.
    const auto window = ShowText("");
    for (const NavigationMoveCase& c : cases) {
        SCOPED_TRACE(c.mName);
        SetMimicWord(c.mMimic);
        // The text comes before the caret, as the caret's offset only makes sense in the new text.
        SetText(*mText, c.mText);
        Place(c.mCaret, c.mCaret);
        // This row extends twice, and the option flag is added here to make it a word move. In
        // "one two three" the moving end goes from 13 to 8 and then to 4 while the other stays at
        // 13, giving {4, 13}.
        if (c.mUnboundKey == kNavLeft) {
            // Two word moves back with Shift and Option.
            for (int i = 0; i < 2; ++i)
                window->Pane().KeyDownWithModifiers(OVKey(kNavLeft),
                                                    c.mFlags | OMQuireTextView::kOptionFlag);
        } else if (c.mUnboundKey != 0) {
            window->Pane().KeyDownWithModifiers(OVKey(c.mUnboundKey), c.mFlags);
        } else {
            // Goes in as a real key press, so the view's translation of Qt keys and modifiers is
            // tested along with the move.
            QTest::keyClick(&window->View(), c.mKey, c.mModifiers);
        }
        EXPECT_EQ(Selection(), c.mAfter);
        // A navigation key must never also be entered as a character or replace what is selected.
        EXPECT_EQ(Text(*mText), c.mText);
    }
}

// With the preference on, the paragraph moves at the ends of the text are
// not handled and change nothing.
TEST_F(OMNavigationKeyHandlerFactoryTest, ParagraphMovesPastTheTextsEndsAreNotHandled)
{
    const auto window = ShowText("one\rtwo");
    SetMimicWord(true);
    OMNavigationKeyHandlerFactory factory;
    // These handlers are really run, so unlike in the dispatch test they are given a pane.
    OVTextPane* pane = &window->Pane();

    Place(0, 0);
    std::unique_ptr<OVKeyHandler> up(
        factory.CreateKeyHandler(pane, NavigationEvent(kNavUp, kNavCmd)));
    // At offset 0 there is no earlier paragraph. The handler has to say so by returning false, and
    // must not collapse or shift the selection on the way.
    EXPECT_FALSE(up->HandleKey());
    EXPECT_EQ(Selection(), OVGenericRange<int>(0, 0));

    // The text is 7 bytes long, so this is its very end, where no further paragraph end follows.
    Place(7, 7);
    std::unique_ptr<OVKeyHandler> down(
        factory.CreateKeyHandler(pane, NavigationEvent(kNavDown, kNavOpt)));
    EXPECT_FALSE(down->HandleKey());
    EXPECT_EQ(Selection(), OVGenericRange<int>(7, 7));
}

TEST_F(OMNavigationKeyHandlerFactoryTest, PageKeysMoveByPagesAndStopAtTheTextsEnds)
{
    std::string lines;
    for (int i = 0; i < 80; ++i)
        lines += "Line " + std::to_string(i) + (i < 79 ? "\r" : "");
    // A low window, so that the eighty lines cannot all fit.
    const auto window = ShowText(lines, 200);
    const int length = static_cast<int>(lines.size());
    SetMimicWord(true);
    OVScrollable& scroll = *mText;
    // Everything below needs room to scroll; without it each page key would count as being at an
    // end already.
    ASSERT_GT(scroll.GetScrollMax().mY, 0);

    // At the maximum scroll Page Down goes to the end; at the top Page Up to
    // the start.
    Place(10, 10);
    // With no further scroll possible, the key must move the caret to the end of the text instead
    // of leaving it at 10.
    scroll.ScrollTo({0, scroll.GetScrollMax().mY});
    QTest::keyClick(&window->View(), Qt::Key_PageDown);
    EXPECT_EQ(Selection(), OVGenericRange<int>(length, length));
    scroll.ScrollTo({0, 0});
    Place(30, 30);
    QTest::keyClick(&window->View(), Qt::Key_PageUp);
    EXPECT_EQ(Selection(), OVGenericRange<int>(0, 0));

    // A page down from the top moves the caret about a page, keeping its
    // place in the view.
    Place(0, 0);
    QTest::keyClick(&window->View(), Qt::Key_PageDown);
    // The exact offset depends on fonts and line heights, so the checks only require a place
    // strictly between the two ends.
    const int paged = Selection().mStart;
    EXPECT_GT(scroll.GetScrollPosition().mY, 0);
    EXPECT_GT(paged, 0);
    EXPECT_LT(paged, length);
    // Start and end agree, so the plain key left a caret and selected nothing.
    EXPECT_EQ(Selection().mEnd, paged);

    // Little left to scroll: a caret the scroll leaves in view keeps its
    // place in the text.
    const int max = scroll.GetScrollMax().mY;
    // Ten units short of the maximum leaves less than a page to go, so the key can only scroll the
    // small rest.
    scroll.ScrollTo({0, max - 10});
    const OVGenericRange<int> visible = mText->GetRange(OVVisibleRangeSpec());
    // Taken from the range visible after the scroll. The start of the paragraph around its middle
    // is far enough from both edges to stay in view when the last ten units are scrolled.
    const int middle = mText->GetParagraphRange((visible.mStart + visible.mEnd) / 2).mStart;
    Place(middle, middle);
    QTest::keyClick(&window->View(), Qt::Key_PageDown);
    // The scroll stops exactly at the maximum, and the caret keeps its text offset, unlike after a
    // full page, where it keeps its place in the view.
    EXPECT_EQ(scroll.GetScrollPosition().mY, max);
    EXPECT_EQ(Selection(), OVGenericRange<int>(middle, middle));

    // Shift+Page Down keeps the anchor.
    scroll.ScrollTo({0, 0});
    Place(3, 3);
    QTest::keyClick(&window->View(), Qt::Key_PageDown, Qt::ShiftModifier);
    // The extension grows from the caret at 3, so the start stays and only the end moves.
    EXPECT_EQ(Selection().mStart, 3);
    EXPECT_GT(Selection().mEnd, 3);

    // Preference off: Page Down scrolls a page and keeps the selection.
    SetMimicWord(false);
    scroll.ScrollTo({0, 0});
    // A selection with some length shows that the scroll neither moves nor collapses it.
    Place(2, 6);
    QTest::keyClick(&window->View(), Qt::Key_PageDown);
    EXPECT_GT(scroll.GetScrollPosition().mY, 0);
    EXPECT_EQ(Selection(), OVGenericRange<int>(2, 6));
}

// A small text edit given the same factory moves as the pane does.
TEST_F(OMNavigationKeyHandlerFactoryTest, ASmallTextEditMovesAlike)
{
    SetMimicWord(true);
    NavigationTestEdit edit;
    edit.Setup(edit.mBounds, "one  two, three", true);
    // The factory under test is wrapped in the general key handler factory, so the edit reaches it
    // by the ordinary route.
    edit.SetKeyHandlerFactory(new OVKeyHandlerFactory(new OMNavigationKeyHandlerFactory));
    OVTextInterface& text = *edit.GetTextInterface();
    // In "one  two, three" the word after the two blanks starts at 5, where Command and Right must
    // land.
    text.SetSelection(OVRangeSpec(3, 3), false);
    edit.HandleNavigationKey(NavigationEvent(kNavRight, kNavCmd));
    EXPECT_EQ(text.GetRange(OVSelectionRangeSpec()), OVGenericRange<int>(5, 5));
    // Offset 9 is just behind the comma. Option and Left stops before it at 8, since punctuation
    // is a stop of its own here too.
    text.SetSelection(OVRangeSpec(9, 9), false);
    edit.HandleNavigationKey(NavigationEvent(kNavLeft, kNavOpt));
    EXPECT_EQ(text.GetRange(OVSelectionRangeSpec()), OVGenericRange<int>(8, 8));
    // Starts from the caret that the previous move left at 8 and extends to the length, 15.
    edit.HandleNavigationKey(NavigationEvent(kNavEnd, kNavCmd | kNavShift));
    EXPECT_EQ(text.GetRange(OVSelectionRangeSpec()), OVGenericRange<int>(8, 15));
}
