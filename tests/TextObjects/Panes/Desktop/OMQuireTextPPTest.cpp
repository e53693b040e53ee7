/*
 * Drives a text pane through real Qt views and checks what reaches the shared text behind it. The
 * fixture holds one text, and a test opens one or more views on it, each with a pane that keeps
 * its own selection. Keys go from the view to the pane, which offers them to a key handler before
 * it runs a command; recording factories show what arrived at either stage. The engine's clock is
 * replaced by a counter, so the caret blinks when a test says so. Further tests cover the mouse,
 * scrolling, the ruler, focus, and views and texts that go away in either order.
 */
#include "OMQuireTextPP.h"

#include "OMPeriodicActionFactory.h"
#include "OMQuireTextView.h"
#include "OMUndoManager.h"
#include "OVCommandImp.h"
#include "OVDocumentRangeSpec.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyHandler.h"
#include "OVKeyHandlerFactory.h"
#include "OVKeyMap.h"
#include "OVMouseEvent.h"
#include "OVParagraphSpec.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextNotifications.h"
#include "OVTextPaneCommandFactory.h"
#include "OVUndoMgr.h"
#include "QuireCaret.h"
#include "QuireImageSurface.h"
#include "QuireSelection.h"
#include "QuireTextTestSupport.h"
#include "TextViewTestSupport.h"

#include <QInputMethodEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The keys a pane's key handlers are made for, answered as the test says.
struct SeenKey
{
    int mId;
    bool mCommand;
    bool mOption;
    bool mShift;
};

// Its answer tells the pane whether the key was taken. With true the pane stops there, so a test
// can watch keys without their editing the text or running a command.
class AnsweringKeyHandler : public OVKeyHandler
{
public:
    explicit AnsweringKeyHandler(bool answer) : mAnswer(answer) {}
    bool HandleKey() override { return mAnswer; }

private:
    bool mAnswer;
};

class RecordingKeyHandlerFactory : public OVKeyHandlerFactory
{
public:
    // Keeps a reference to the test's list, so no key may reach the pane once that list is gone.
    RecordingKeyHandlerFactory(std::vector<SeenKey>& seen, bool answer)
        : mSeen(seen), mAnswer(answer)
    {}
    OVKeyHandler* CreateKeyHandler(OVTextPane*, const OVKeyEvent& event) override
    {
        // Recorded when a handler is made, not when it is run, so one entry stands for one key the
        // pane passed on.
        mSeen.push_back({event.GetKey().GetId(), event.IsCommandDown(), event.IsOptionDown(),
                         event.IsShiftDown()});
        // A bare pointer that the caller takes over.
        return new AnsweringKeyHandler(mAnswer);
    }

private:
    std::vector<SeenKey>& mSeen;
    bool mAnswer;
};

// A command factory that keeps the ids it is asked to run.
class RecordingCommand : public OVCommandImp
{
public:
    RecordingCommand(std::vector<int>& run, int id) : mRun(run), mId(id) {}
    // Notes its id and reports success, which the pane passes on as the result of KeyDown.
    bool Execute() override
    {
        mRun.push_back(mId);
        return true;
    }

private:
    std::vector<int>& mRun;
    int mId;
};

class RecordingCommandFactory : public OVTextPaneCommandFactory
{
public:
    explicit RecordingCommandFactory(std::vector<int>& run) : mRun(run) {}
    OVCommand CreateCommand(int commandId, OVTextPane*) override
    {
        return OVCommand(new RecordingCommand(mRun, commandId));
    }

private:
    std::vector<int>& mRun;
};

// The engine's blink clock, moved by the tests.
std::int32_t gTicks = 1000;
// The engine takes a plain function as its clock, which cannot carry state of its own; hence the
// global counter. The tests only move it forward, so time does not run backwards from one test to
// the next.
std::int32_t TestTicks()
{
    return gTicks;
}

// Collects the areas of the widget's paint events.
class PaintedArea : public QObject
{
public:
    // Qt drops the filter by itself when this object is destroyed, so no removal is needed.
    explicit PaintedArea(QWidget& widget) { widget.installEventFilter(this); }

    QRegion mArea;

protected:
    // Adds up the regions, because one change may arrive as several paint events. Returning false
    // lets the event go on to the widget; with true the view would not paint at all.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            mArea += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

class OMQuireTextPPTest : public QuireTextTest
{
protected:
    void SetUp() override { quire_set_tick_source(&TestTicks); }
    void TearDown() override
    {
        // The provider is shared by all views, and a test may install one that refers to its own
        // local variables, which are gone by now.
        OMQuireTextView::SetContextMenuProvider(nullptr);
        // Gives the engine its own clock back. The test with the real timer does the same in its
        // body.
        quire_set_tick_source(nullptr);
    }

    // One view (or more) on the text, in the active window, the first
    // focused.
    std::unique_ptr<TextViewWindow> ShowViews(int count = 1)
    {
        auto window = std::make_unique<TextViewWindow>(count);
        window->Show(mText);
        // Focus and blinking depend on the window being active, so a failure to activate is
        // reported here. ASSERT_TRUE cannot be used in a function that returns a value.
        EXPECT_TRUE(window->ShowActive());
        return window;
    }

    static OVMouseEvent Click(const OVGenericPoint<int>& where, bool context = false)
    {
        return OVMouseEvent(false, false, false, 0, 1, where, context);
    }

    bool CaretShown() const { return quire_is_caret_shown(mText->GetQuireRef()); }

    // Declared before the text, which holds a pointer to it, so that it is destroyed after the
    // text.
    OVUndoMgr mUndo;
    // Shared, so that a test can drop the text while views are still open on it.
    std::shared_ptr<OVQuireText> mText = std::make_shared<OVQuireText>(&mUndo, nullptr);
};

// ---- Typed text ----

TEST_F(OMQuireTextPPTest, TypedTextArrivesAsMacRomanCharacterKeys)
{
    const auto window = ShowViews();
    std::vector<SeenKey> seen;
    TypeKeys(&window->View(), QString::fromUtf8("é–x"));
    // One byte for each character in Mac Roman: é is 8E, the en dash D0 and x 78. The caret
    // therefore stands at 3, although the same string takes more bytes in UTF-8.
    EXPECT_EQ(Text(*mText), "\x8E\xD0\x78");
    EXPECT_EQ(mText->GetSelection(), OVGenericRange<int>(3, 3));

    // Set after the first keys, which had to go the normal way into the text. The pane takes over
    // the factory passed to it.
    window->Pane().SetKeyHandlerFactory(new RecordingKeyHandlerFactory(seen, true));
    TypeKeys(&window->View(), QString::fromUtf8("ü"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].mId, OVKeyMap::kCharacterKeyId);
    EXPECT_FALSE(seen[0].mCommand || seen[0].mOption || seen[0].mShift);
}

TEST_F(OMQuireTextPPTest, CharactersOutsideMacRomanArriveAsQuestionMarks)
{
    const auto window = ShowViews();
    TypeKeys(&window->View(), QString::fromUtf8("a漢"));
    // Committed text from an input method, a character beyond 16 bits too.
    QInputMethodEvent composed;
    composed.setCommitString(QString::fromUtf8("😀b"));
    QApplication::sendEvent(&window->View(), &composed);
    EXPECT_EQ(Text(*mText), "a??b");
}

TEST_F(OMQuireTextPPTest, ACharacterKeyBelowBlankIsRefused)
{
    const auto window = ShowViews();
    OMQuireTextPP& pane = window->Pane();
    // The limit is the blank, 0x20: 0x1F is the last code refused and 0x20 the first accepted. A
    // refused key returns false and leaves the text as it was.
    EXPECT_FALSE(pane.KeyDown(OVKey(0x05, OVKeyMap::kCharacterKeyId)));
    EXPECT_FALSE(pane.KeyDown(OVKey(0x1F, OVKeyMap::kCharacterKeyId)));
    EXPECT_EQ(Text(*mText), "");
    EXPECT_TRUE(pane.KeyDown(OVKey(' ', OVKeyMap::kCharacterKeyId)));
    EXPECT_EQ(Text(*mText), " ");
}

// ---- Named keys ----

TEST_F(OMQuireTextPPTest, NamedKeysReachTheHandlersByIdWithoutModifiers)
{
    struct Case
    {
        Qt::Key mKey;
        int mId;
    };
    const Case cases[] = {
        {Qt::Key_Tab, 0x20007},    {Qt::Key_Return, 0x20004}, {Qt::Key_Backspace, 0x20005},
        {Qt::Key_Delete, 0x20006}, {Qt::Key_Up, 0x20000},     {Qt::Key_Down, 0x20001},
        {Qt::Key_Left, 0x20002},   {Qt::Key_Right, 0x20003},  {Qt::Key_Home, 0x20009},
        {Qt::Key_End, 0x2000A},    {Qt::Key_PageUp, 0x2000B}, {Qt::Key_PageDown, 0x2000C},
        {Qt::Key_Escape, 0x20008},
    };
    const auto window = ShowViews();
    std::vector<SeenKey> seen;
    window->Pane().SetKeyHandlerFactory(new RecordingKeyHandlerFactory(seen, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mId);
        seen.clear();
        QTest::keyClick(&window->View(), c.mKey);
        // A click is a press and a release. One entry shows that the release made no second
        // handler.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].mId, c.mId);
        EXPECT_FALSE(seen[0].mCommand || seen[0].mOption || seen[0].mShift);
    }
}

TEST_F(OMQuireTextPPTest, ModifiedActionsComeWithTheirModifiers)
{
    struct Case
    {
        Qt::Key mKey;
        Qt::KeyboardModifiers mModifiers;
        SeenKey mSeen;
    };
    // Control arrives as the command modifier. Alt with Backspace does too, and the option
    // modifier stays off in that case.
    const Case cases[] = {
        {Qt::Key_Return, Qt::ShiftModifier, {0x20004, false, false, true}},
        {Qt::Key_Left, Qt::ControlModifier, {0x20002, true, false, false}},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, {0x20003, true, false, true}},
        {Qt::Key_Backspace, Qt::AltModifier, {0x20005, true, false, false}},
        {Qt::Key_Tab, Qt::ShiftModifier, {0x20007, false, false, true}},
    };
    const auto window = ShowViews();
    std::vector<SeenKey> seen;
    window->Pane().SetKeyHandlerFactory(new RecordingKeyHandlerFactory(seen, true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSeen.mId);
        seen.clear();
        QTest::keyClick(&window->View(), c.mKey, c.mModifiers);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].mId, c.mSeen.mId);
        EXPECT_EQ(seen[0].mCommand, c.mSeen.mCommand);
        EXPECT_EQ(seen[0].mOption, c.mSeen.mOption);
        EXPECT_EQ(seen[0].mShift, c.mSeen.mShift);
    }
}

TEST_F(OMQuireTextPPTest, EditingKeysEditTheTextThroughTheEngine)
{
    const auto window = ShowViews();
    QTest::keyClicks(&window->View(), "abc");
    QTest::keyClick(&window->View(), Qt::Key_Left);
    QTest::keyClick(&window->View(), Qt::Key_Backspace);
    QTest::keyClick(&window->View(), Qt::Key_Return);
    QTest::keyClick(&window->View(), Qt::Key_Tab);
    // Step by step: "abc" with the caret moved before c; Backspace takes the b and leaves "ac";
    // Return makes "a\rc"; Tab goes in before the c. Each key works where the one before left the
    // caret.
    EXPECT_EQ(Text(*mText), "a\r\tc");
}

// ---- Function keys ----

TEST_F(OMQuireTextPPTest, FunctionKey1UndoesOnlyWhenUndoIsEnabled)
{
    const auto window = ShowViews();
    OMUndoManager undoManager(&mUndo);
    undoManager.AttachToWindow(&window->Window());

    // Nothing has been typed yet, so there is nothing to undo and the key is reported as not
    // handled.
    EXPECT_FALSE(window->Pane().KeyDown(OVKey(OVKey::kFirstFunctionKey)));
    QTest::keyClicks(&window->View(), "ab");
    ASSERT_EQ(Text(*mText), "ab");
    QTest::keyClick(&window->View(), Qt::Key_F1);
    // Both letters go at once, because typing in a row is undone as one step.
    EXPECT_EQ(Text(*mText), "");
}

TEST_F(OMQuireTextPPTest, FunctionKeys2To4RunCutCopyAndPasteAndOthersNothing)
{
    const auto window = ShowViews();
    OMQuireTextPP& pane = window->Pane();
    std::vector<int> run;
    pane.SetCommandFactory(new RecordingCommandFactory(run));
    EXPECT_TRUE(pane.KeyDown(OVKey(OVKey::kFirstFunctionKey + 1)));
    EXPECT_TRUE(pane.KeyDown(OVKey(OVKey::kFirstFunctionKey + 2)));
    EXPECT_TRUE(pane.KeyDown(OVKey(OVKey::kFirstFunctionKey + 3)));
    EXPECT_FALSE(pane.KeyDown(OVKey(OVKey::kFirstFunctionKey + 4)));
    // The ids 12, 13 and 14 are cut, copy and paste, in the order of the keys. The fourth key
    // tried, which has no command, returned false and left no entry.
    EXPECT_EQ(run, (std::vector<int>{12, 13, 14}));

    // A key its handler took runs no command.
    std::vector<SeenKey> seen;
    // The handler is asked before the command factory, so a handler that takes the key keeps the
    // cut from running.
    pane.SetKeyHandlerFactory(new RecordingKeyHandlerFactory(seen, true));
    run.clear();
    EXPECT_TRUE(pane.KeyDown(OVKey(OVKey::kFirstFunctionKey + 1)));
    EXPECT_TRUE(run.empty());
}

TEST_F(OMQuireTextPPTest, FunctionKeysCutCopyAndPasteThroughThePanesOwnCommands)
{
    const auto window = ShowViews();
    QTest::keyClicks(&window->View(), "one two three");
    window->Pane().SetSelection(OVRangeSpec(4, 7), false);
    QTest::keyClick(&window->View(), Qt::Key_F2);
    // Taking out "two" alone would leave two blanks, yet one remains: cutting a whole word also
    // takes a blank beside it. Pasting at the end, offset 9, puts one back before the word.
    EXPECT_EQ(Text(*mText), "one three");
    window->Pane().SetSelection(OVRangeSpec(9), false);
    QTest::keyClick(&window->View(), Qt::Key_F4);
    EXPECT_EQ(Text(*mText), "one three two");
    window->Pane().SetSelection(OVRangeSpec(0, 3), false);
    QTest::keyClick(&window->View(), Qt::Key_F3);
    window->Pane().SetSelection(OVRangeSpec(13), false);
    QTest::keyClick(&window->View(), Qt::Key_F4);
    // Copying "one" leaves the text alone, and pasting at offset 13, its end, again adds the
    // blank.
    EXPECT_EQ(Text(*mText), "one three two one");
}

// ---- Caret blink ----

TEST_F(OMQuireTextPPTest, TheCaretBlinksTenTimesASecondOnlyInTheFocusedViewOfTheActiveWindow)
{
    const auto window = ShowViews(2);
    // The pane asks for a repeating action every 100 milliseconds. That is how often it looks at
    // the clock; whether the caret toggles depends on the ticks that have passed.
    EXPECT_EQ(mCentre.Factory().mLastPeriod, 100);
    EXPECT_TRUE(mCentre.Factory().mLastRepeats);
    QTest::keyClicks(&window->View(0), "ab");

    const bool before = CaretShown();
    gTicks += kQuireBlinkTicks;
    // The unfocused pane goes first, when a toggle is already due. It must not use it up, because
    // the focused pane has to toggle on the same tick count.
    window->Pane(1).DoPeriodicAction();
    EXPECT_EQ(CaretShown(), before) << "the view without the focus";
    window->Pane(0).DoPeriodicAction();
    EXPECT_NE(CaretShown(), before) << "the focused view";

    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // Read again once the other window is active, since losing the activation may itself have
    // changed the caret.
    const bool inactive = CaretShown();
    gTicks += kQuireBlinkTicks;
    window->Pane(0).DoPeriodicAction();
    EXPECT_EQ(CaretShown(), inactive) << "a window in the background";
}

TEST_F(OMQuireTextPPTest, TheCaretBlinksOnTheRealTimer)
{
    // Installed before the window is made, because a pane asks for its periodic action when it is
    // set up.
    OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    quire_set_tick_source(nullptr);
    const auto window = ShowViews();
    QTest::keyClicks(&window->View(), "ab");
    const bool shown = CaretShown();
    // Waiting runs the event loop, which the timer needs in order to fire. The second wait proves
    // that the caret comes back and did not merely vanish once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return CaretShown() != shown; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return CaretShown() == shown; }, 3000));
}

// The view draws the text straight onto itself in its paint events: what the
// engine draws between them (a typed key, the caret's blink) must come back
// as a paint of that area, or the screen keeps the old picture.
TEST_F(OMQuireTextPPTest, WhatTheEngineDrawsBetweenPaintsIsPaintedAgain)
{
    const auto window = ShowViews();
    OMQuireTextView& view = window->View();
    QTest::keyClicks(&view, "ab");
    PaintedArea painted(view);
    // Lets the paints still pending from the typing arrive, so that they are not counted for the
    // first step.
    QTest::qWait(20);
    // The caret stands at the right edge of the character before it, so its column is worked out
    // from that character. This needs a selection that starts at 1 or later.
    const auto caretColumn = [&] {
        const OVGenericRect<int> last = CharRectInView(*mText, mText->GetSelection().mStart - 1);
        return QRect(last.mX + last.mWidth, last.mY, 1, last.mHeight);
    };

    struct Step
    {
        const char* mName;
        std::function<void()> mRun;
        // Where the picture changed, once the step has run.
        std::function<QRect()> mChanged;
    };
    const std::vector<Step> steps{
        {"a typed key", [&] { QTest::keyClick(&view, 'c'); },
         [&] {
             const OVGenericRect<int> c = CharRectInView(*mText, 2);
             return QRect(c.mX, c.mY, c.mWidth, c.mHeight);
         }},
        {"the caret's blink",
         [&] {
             gTicks += kQuireBlinkTicks;
             window->Pane().DoPeriodicAction();
         },
         caretColumn},
        {"the caret's blink back",
         [&] {
             gTicks += kQuireBlinkTicks;
             window->Pane().DoPeriodicAction();
         },
         caretColumn},
    };
    for (const Step& step : steps) {
        painted.mArea = QRegion();
        step.mRun();
        // Asked after the step has run: the typed letter has no rectangle before that, and the
        // caret has moved on behind it.
        const QRect changed = step.mChanged();
        // The region left after taking away what was painted must be empty, so a paint of just
        // part of the area fails. Paints are delivered later by the event loop, hence the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (QRegion(changed) - painted.mArea).isEmpty(); }))
            << step.mName;
    }

    // A tick that toggles nothing draws nothing, and asks for no paint.
    QTest::qWait(20);
    painted.mArea = QRegion();
    // The counter was not moved, so no toggle is due, although the focused pane does look at the
    // clock.
    window->Pane().DoPeriodicAction();
    QTest::qWait(20);
    EXPECT_TRUE(painted.mArea.isEmpty());
}

// ---- Mouse ----

TEST_F(OMQuireTextPPTest, AClickFocusesTheViewAndPlacesTheCaret)
{
    const auto window = ShowViews(2);
    QTest::keyClicks(&window->View(0), "hello world");
    // Character 6 is the w of "world". A click one pixel inside its left edge is nearer its front
    // than its back, so the caret lands at 6.
    const OVGenericRect<int> w = CharRectInView(*mText, 6);
    QTest::mouseClick(&window->View(1), Qt::LeftButton, Qt::NoModifier,
                      QPoint(w.mX + 1, w.mY + w.mHeight / 2));
    EXPECT_TRUE(window->View(1).hasFocus());
    EXPECT_EQ(mText->GetSelection(), OVGenericRange<int>(6, 6));
    // The pane's own selection must follow the text's, or it would bring back an old one when it
    // next gets the focus.
    EXPECT_EQ(window->Pane(1).GetSelection(), OVGenericRange<int>(6, 6));
}

TEST_F(OMQuireTextPPTest, AContextClickAsksForTheMenuAndLeavesTheSelection)
{
    const auto window = ShowViews(2);
    QTest::keyClicks(&window->View(0), "hello world");
    // Given to the view that is clicked next, while the other one has the focus. The click brings
    // this selection into the text, and placing a caret at the click point would destroy it.
    window->Pane(1).SetSelection(OVRangeSpec(0, 5), false);
    std::vector<QPoint> asked;
    OMQuireTextView::SetContextMenuProvider(
        [&asked](OMQuireTextView&, const QPoint& point) { asked.push_back(point); });

    const QPoint at(30, 5);
    QTest::mouseClick(&window->View(1), Qt::RightButton, Qt::NoModifier, at);
    EXPECT_TRUE(window->View(1).hasFocus());
    ASSERT_EQ(asked.size(), 1u);
    // The provider gets the point in the window's coordinates, not in those of the view that was
    // clicked.
    EXPECT_EQ(asked[0], window->View(1).mapTo(&window->Window(), at));
    EXPECT_EQ(mText->GetSelection(), OVGenericRange<int>(0, 5));
    EXPECT_EQ(window->Pane(1).GetSelection(), OVGenericRange<int>(0, 5));
}

// ---- Scrolling and notifications ----

TEST_F(OMQuireTextPPTest, ScrollingRecordsThePositionAnnouncesItAndTellsTheView)
{
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "line\r";
    SetText(*mText, text);
    const auto window = ShowViews();
    OMQuireTextPP& pane = window->Pane();
    int told = 0;
    window->View().SetScrollHandler([&told] { ++told; });
    NotificationRecorder recorder({kScrollPositionChangedNotification},
                                  static_cast<const OVDisplayPane*>(&pane));

    // Laid out to its end, as the ruler's question lays it out, so that
    // there is room to scroll.
    EXPECT_EQ(pane.GetDocumentScrollPosition(), OVGenericPoint<int>(0, 0));
    mText->LayOutTo(mText->GetTextLength());

    // A step of -1 moves down the text, so the position grows. The pane and the text must agree on
    // the new position.
    pane.ScrollAlongAxis(-1, true);
    EXPECT_GT(pane.GetScrollPosition().mY, 0);
    EXPECT_EQ(pane.GetScrollPosition(), mText->GetScrollPosition());
    EXPECT_GE(told, 1);
    EXPECT_GE(recorder.Count(kScrollPositionChangedNotification), 1u);

    told = 0;
    pane.ScrollToCoordinate(true, 12);
    // Asked for an exact coordinate, the pane goes to 12 without rounding to a line.
    EXPECT_EQ(pane.GetScrollPosition(), OVGenericPoint<int>(0, 12));
    EXPECT_EQ(mText->GetScrollPosition(), OVGenericPoint<int>(0, 12));
    EXPECT_GE(told, 1);
}

TEST_F(OMQuireTextPPTest, AppearanceChangedForThePaneTakesTheTextsSelection)
{
    const auto window = ShowViews(2);
    QTest::keyClicks(&window->View(0), "hello");
    OMQuireTextPP& pane = window->Pane(1);
    const void* sender = static_cast<const OVDisplayPane*>(&pane);
    // Set in the engine directly, so the pane does not hear of it and still holds its old
    // selection until the notification arrives.
    quire_set_selection(mText->GetQuireRef(), 1, 4, 0, false);
    NotificationRecorder recorder({kSelectionChangedNotification}, sender);
    OVNotificationCenter::Instance()->Post(kAppearanceChangedNotification, sender);
    EXPECT_EQ(pane.GetSelection(), OVGenericRange<int>(1, 4));
    EXPECT_EQ(recorder.Count(kSelectionChangedNotification), 1u);
    // The notice named the other pane as its sender, so this one keeps the caret it had after
    // typing, at 5.
    EXPECT_EQ(window->Pane(0).GetSelection(), OVGenericRange<int>(5, 5));
}

// ---- Ruler ----

TEST_F(OMQuireTextPPTest, ThePageRectIsTheWrapRectAtTheScaleRounded)
{
    const auto window = ShowViews();
    mText->SetWrapRect({10, 21, 333, 1000});
    mText->SetScale(1500);
    // 15, 31.5, 514.5 and 1531.5 round away from zero.
    EXPECT_EQ(window->Pane().GetPageRect(), OVGenericRect<int>(15, 32, 500, 1500));
    mText->SetScale(1000);
    EXPECT_EQ(window->Pane().GetPageRect(), OVGenericRect<int>(10, 21, 333, 1000));
}

TEST_F(OMQuireTextPPTest, ChangingTheParagraphFromTheRulerPostsTextChanged)
{
    const auto window = ShowViews();
    QTest::keyClicks(&window->View(), "abc");
    NotificationRecorder recorder({kTextChangedNotification},
                                  static_cast<OVTextInterface*>(mText.get()));
    // Taken from the text, changed in one value and handed back, so the paragraph's other settings
    // stay as they were.
    OVParagraphSpec spec = mText->GetParagraphSpec(OVSelectionRangeSpec());
    spec.SetLeftIndent(36);
    window->Pane().SetParagraphSpec(spec, OVSelectionRangeSpec());
    EXPECT_EQ(mText->GetParagraphSpec(OVSelectionRangeSpec()).GetLeftIndent(), 36);
    EXPECT_GE(recorder.Count(kTextChangedNotification), 1u);
}

TEST_F(OMQuireTextPPTest, TheGuideIsAGreyLineAcrossTheViewLessTheScaledWrapLeft)
{
    const auto window = ShowViews();
    mText->SetWrapRect({20, 0, 300, 1000});
    mText->SetScale(1500);
    OMQuireTextPP& pane = window->Pane();
    const QColor grey(Qt::gray);
    // Counts the rows of one column that have exactly the guide's grey. A count equal to the image
    // height means an unbroken line from top to bottom.
    const auto greyRows = [&](const QImage& image, int x) {
        int rows = 0;
        for (int y = 0; y < image.height(); ++y)
            rows += QColor(image.pixel(x, y)) == grey;
        return rows;
    };

    pane.ShowGuide(130);
    QImage shown = GrabAfresh(window->View());
    // 130 less 20 at 150 %.
    EXPECT_EQ(greyRows(shown, 100), shown.height());
    EXPECT_EQ(greyRows(shown, 130), 0);

    pane.HideGuide();
    EXPECT_EQ(pane.GetGuidePosition(), -1);
    EXPECT_EQ(greyRows(GrabAfresh(window->View()), 100), 0);
}

// ---- Lifetimes ----

TEST_F(OMQuireTextPPTest, APaneWhoseTextIsGoneDoesNothing)
{
    const auto window = ShowViews();
    QTest::keyClicks(&window->View(), "ab");
    // Drops the last owner of the text. The panes do not keep it alive, so from here on each call
    // has to notice that it is gone.
    mText.reset();

    OMQuireTextPP& pane = window->Pane();
    EXPECT_FALSE(pane.HasText());
    EXPECT_EQ(pane.GetQuireText(), nullptr);
    EXPECT_EQ(pane.GetTextInterface(), nullptr);
    EXPECT_FALSE(pane.KeyDown(OVKey('a', OVKeyMap::kCharacterKeyId)));
    EXPECT_FALSE(pane.KeyDown(OVKey(OVKey::kFirstFunctionKey + 1)));
    EXPECT_EQ(pane.SyncSelection(), 0);
    // These calls have no result to check; they must return without touching the destroyed text.
    pane.SetCursorState(3);
    pane.ShowGuide(10);
    pane.Activate();
    QTest::keyClicks(&window->View(), "cd");
    const QImage image = GrabAfresh(window->View());
    // A fresh picture shows neither the old "ab" nor the keys just typed.
    EXPECT_EQ(QuireImageSurface::DarkPixels(image, {0, 0, image.width(), image.height()}), 0);
}

TEST_F(OMQuireTextPPTest, AViewDestroyedFirstLeavesTheText)
{
    auto window = ShowViews(2);
    QTest::keyClicks(&window->View(0), "ab");
    EXPECT_TRUE(mText->HasSockets());
    window->Close();
    // The text outlives its views, so closing them must clear the pointers to them that it holds:
    // the sockets, the display and the mouse listener.
    EXPECT_FALSE(mText->HasSockets());
    EXPECT_EQ(mText->GetDisplay(), nullptr);
    EXPECT_EQ(mText->GetMouseListener(), nullptr);
    // The text works on without a view.
    mText->KeyDown(OVKey('c', OVKeyMap::kCharacterKeyId));
    mText->Invalidate();
    EXPECT_EQ(Text(*mText), "abc");
}

// ---- Focus ----

TEST_F(OMQuireTextPPTest, AViewLosingTheFocusKeepsTheTextsSelectionQuietly)
{
    const auto window = ShowViews(2);
    QTest::keyClicks(&window->View(0), "hello");
    // Changed in the engine alone, so the pane still holds the caret at 5. It learns of the range
    // 1 to 3 when it loses the focus, before the other pane puts its own selection into the text.
    quire_set_selection(mText->GetQuireRef(), 1, 3, 0, false);
    NotificationRecorder recorder({kSelectionChangedNotification}, nullptr);
    window->View(1).setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(window->Pane(0).GetSelection(), OVGenericRange<int>(1, 3));
    EXPECT_EQ(recorder.Count(kSelectionChangedNotification), 0u);
}

TEST_F(OMQuireTextPPTest, FocusGivesTheViewTheKeyboardAndTheTextThePanesSelection)
{
    const auto window = ShowViews(2);
    QTest::keyClicks(&window->View(0), "hello");
    // Stored by the pane without the focus. The next line then moves the text's selection
    // elsewhere, so finding 1 to 2 in the text later proves that Focus brought it back.
    window->Pane(1).SetSelection(OVRangeSpec(1, 2), false);
    window->Pane(0).SetSelection(OVRangeSpec(4), false);
    EXPECT_TRUE(window->Pane(0).IsFocused());
    EXPECT_FALSE(window->Pane(1).IsFocused());

    window->Pane(1).Focus();
    EXPECT_TRUE(window->Pane(1).IsFocused());
    EXPECT_FALSE(window->Pane(0).IsFocused());
    EXPECT_EQ(mText->GetSelection(), OVGenericRange<int>(1, 2));
    // The text draws through one pane at a time, and taking the focus makes this pane its display.
    EXPECT_EQ(mText->GetDisplay(), static_cast<OVDrawPrepMgr*>(&window->Pane(1)));

    const QPoint corner = window->View(1).mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(window->Pane(1).GetScreenFrame(),
              OVGenericRect<int>(corner.x(), corner.y(), window->View(1).width(),
                                 window->View(1).height()));
}

TEST_F(OMQuireTextPPTest, TheSurfaceFollowsTheViewSize)
{
    const auto window = ShowViews();
    QTest::keyClicks(&window->View(), "abc");
    window->Window().resize(300, 200);
    // Runs the event loop so that the resize reaches the view and a new surface size is in place
    // before it is read.
    QTest::qWait(20);
    const OVPaintSurface surface = window->View().GetPaintSurface();
    EXPECT_EQ(surface.GetBounds(),
              OVGenericRect<int>(0, 0, window->View().width(), window->View().height()));
    EXPECT_EQ(mText->GetPaintSurface(), surface);
    const QImage image = GrabAfresh(window->View());
    // Matching bounds alone would not show that the text still draws there, so the first letter
    // must be visible after the resize.
    EXPECT_GT(QuireImageSurface::DarkPixels(image, CharRectInView(*mText, 0)), 5);
}

} // namespace
