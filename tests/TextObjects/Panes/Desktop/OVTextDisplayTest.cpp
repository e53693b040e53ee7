/*
 * Exercises text panes that show one text between them, where the text has a single paint surface,
 * selection and display at a time. Each pane keeps its own cached selection and typing font, and
 * hands them to the text when it is activated or prepares to draw. In the other direction,
 * SyncSelection and the text's notifications bring the text's state back into the focused pane,
 * which then announces changes under its own address. The later tests cover scrolling, keys, drops
 * and replacement with their undo steps, and what happens when the text or the pane is destroyed
 * first.
 */
#include "QuireTextTestSupport.h"
#include "TextPaneTestSupport.h"

#include "OVDocumentRangeSpec.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMessage.h"
#include "OVQuireUndo.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextNotifications.h"
#include "OVUndoMgr.h"
#include "QuireAttributes.h"
#include "QuireSelection.h"
#include "SenderRecorder.h"
#include "StDisplayTracking.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Starts every test with panes A and B plugged into the same 23-character text and observing, A
// focused and active. Focus is a plain flag on the test panes, so a test moves it by hand, and
// both panes can hold it at once.
class OVTextDisplayTest : public QuireTextTest
{
protected:
    void SetUp() override
    {
        SetText(*mText, "one two three four five");
        mA.Plug(mText);
        mB.Plug(mText);
        mA.StartObserving();
        mB.StartObserving();
        mA.mFocused = true;
        mA.Activate();
    }
    // Drops the undo steps while the text and the panes still exist, since members are destroyed
    // only after TearDown.
    void TearDown() override { mUndo.Clear(); }

    // Sets the selection in the quire directly, below the pane. A test then calls SyncSelection to
    // make a pane take it up, or leaves that out to keep the two apart.
    void Select(int start, int end)
    {
        quire_set_selection(mText->GetQuireRef(), start, end, 0, false);
    }
    OVGenericRange<int> TextSelection() const { return mText->GetRange(OVSelectionRangeSpec()); }
    // Gives -1 both when there is nothing to undo and when the top step is not an OVQuireUndo, as
    // dynamic_cast yields null in either case.
    int UndoKind() const
    {
        const auto* top = dynamic_cast<const OVQuireUndo*>(mUndo.GetUndoTop());
        return top ? top->GetKind() : -1;
    }
    // Notifications carry the pane's OVDisplayPane address. A base class can sit at another
    // address than the whole object, so the cast must come before the conversion to void pointer
    // or the comparison could fail.
    static const void* Sender(TestTextPane& pane)
    {
        return static_cast<const OVDisplayPane*>(&pane);
    }

    // Declared ahead of the text, which is built with a pointer to it. Members are destroyed in
    // reverse order, so the panes go first, then the text, then the undo manager.
    OVUndoMgr mUndo;
    std::shared_ptr<OVQuireText> mText = std::make_shared<OVQuireText>(&mUndo, nullptr);
    TestTextPane mA;
    TestTextPane mB;
};

// ---- Construction ----

TEST_F(OVTextDisplayTest, ThePaneBlinksTenTimesASecondThroughTheTextsIdleStep)
{
    // The fixture's panes were built earlier, so a newly built one is needed for the factory's
    // last action to be this pane.
    TestTextPane pane;
    EXPECT_EQ(mCentre.Factory().mLastAction, static_cast<OVPeriodicAction*>(&pane));
    EXPECT_EQ(mCentre.Factory().mLastPeriod, 100);
    EXPECT_TRUE(mCentre.Factory().mLastRepeats);
    EXPECT_TRUE(pane.RunsWhileTyping());
    EXPECT_EQ(pane.GetSelection(), OVGenericRange<int>(0, 0));
    // Without a text the tick does nothing.
    pane.DoPeriodicAction();
}

// ---- Drawing in two panes of one text ----

TEST_F(OVTextDisplayTest, DrawingInTheOtherPaneBindsItsSurfaceAndSelectionUntilItFinishes)
{
    // Pane B holds 4 to 7 while the text and pane A hold 0 to 3, so the text's range shows whose
    // selection is bound.
    mB.Cache({4, 7});
    Select(0, 3);
    mA.SyncSelection();
    ASSERT_TRUE(mText->GetPaintSurface() == mA.GetPaintSurface());

    mB.PrepareToDraw();
    EXPECT_TRUE(mText->GetPaintSurface() == mB.GetPaintSurface());
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(4, 7));
    // The unfocused pane leaves the text as active as it found it.
    EXPECT_TRUE(mText->IsActive());
    // Finishing hands the surface back to A. The selection is checked only after A's own
    // PrepareToDraw below, which is what puts 0 to 3 back into the text.
    mB.FinishDrawing();
    EXPECT_TRUE(mText->GetPaintSurface() == mA.GetPaintSurface());

    // The focused pane gives its own selection back.
    mA.PrepareToDraw();
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(0, 3));
    mA.FinishDrawing();
}

TEST_F(OVTextDisplayTest, WhileTrackingDrawingBindsOnlyTheSurface)
{
    mB.Cache({4, 7});
    Select(0, 3);
    {
        // Tracking lasts as long as this object, hence the inner block. While it lasts, B's cached
        // 4 to 7 must not overwrite the text's 0 to 3, or drawing in the middle of a tracked
        // action would change the selection being worked on.
        StDisplayTracking tracking(mB);
        EXPECT_TRUE(mB.IsTracking());
        mB.PrepareToDraw();
        EXPECT_TRUE(mText->GetPaintSurface() == mB.GetPaintSurface());
        EXPECT_EQ(TextSelection(), OVGenericRange<int>(0, 3));
        mB.FinishDrawing();
    }
    EXPECT_FALSE(mB.IsTracking());
    EXPECT_TRUE(mText->GetPaintSurface() == mA.GetPaintSurface());
}

TEST_F(OVTextDisplayTest, ActivatingAPaneGivesTheTextItsSelectionAndTypingFont)
{
    // A typing font chosen at the caret in pane A.
    Select(4, 4);
    // The pane has to know the caret is at 4 before the font is chosen, because the font belongs
    // to that caret.
    mA.SyncSelection();
    OVFontDesc bold = mA.GetFontDesc();
    bold.SetStyle(1);
    mA.SetFontDesc(bold);
    mA.Activate();

    // B takes over with a selection of its own, so the text's caret and typing font are no longer
    // A's. Whatever comes back later must have been kept by pane A.
    mB.Cache({8, 13});
    mB.mFocused = true;
    mA.mFocused = false;
    mB.Activate();
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(8, 13));
    EXPECT_EQ(mText->GetDisplay(), static_cast<OVDrawPrepMgr*>(&mB));
    EXPECT_TRUE(mText->GetPaintSurface() == mB.GetPaintSurface());
    EXPECT_EQ(mText->GetMouseListener(), mB.GetMouseListener());

    mA.mFocused = true;
    mB.mFocused = false;
    mA.Activate();
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(4, 4));
    // Typing shows that the font came back along with the caret: the x at 4 to 5 is bold, while
    // the t it pushed to 5 is not.
    mText->InsertText("x");
    EXPECT_EQ(Text(*mText), "one xtwo three four five");
    EXPECT_TRUE(HasStyleEntry(*mText, 4, 5, kQuireBold));
    EXPECT_FALSE(HasStyleEntry(*mText, 5, 6, kQuireBold));
}

// ---- Selection ----

TEST_F(OVTextDisplayTest, AShrinkingSelectionRedrawsTheViewAndAGrowingOneDoesNot)
{
    // The counters are reset after this first sync, so they count only what the next two changes
    // cause.
    Select(4, 13);
    mA.SyncSelection();
    mA.mInvalidations = 0;
    mA.mScrollChanges = 0;

    Select(4, 18);
    // Growing from 4-13 to 4-18 returns 1 for a change taken up, yet asks for no redraw. Shrinking
    // to the caret at 6 does ask for one, as the text that is no longer selected still shows its
    // highlight.
    EXPECT_EQ(mA.SyncSelection(), 1);
    EXPECT_EQ(mA.mInvalidations, 0);
    EXPECT_EQ(mA.mScrollChanges, 0);

    Select(6, 6);
    mA.SyncSelection();
    EXPECT_EQ(mA.GetSelection(), OVGenericRange<int>(6, 6));
    EXPECT_EQ(mA.mInvalidations, 1);
    EXPECT_EQ(mA.mScrollChanges, 1);
}

TEST_F(OVTextDisplayTest, ASelectionChangeIsAnnouncedByThePaneExceptWhileADocumentOpens)
{
    SenderRecorder recorder({"Selection Changed", "Selection Did Change"});
    Select(2, 5);
    mA.SyncSelection();
    // Nothing changed: nothing announced.
    mA.SyncSelection();
    // Both posts come from the pane and in this order. The second SyncSelection adds none, because
    // the cached range already equals the text's.
    const std::vector<std::pair<std::string, const void*>> expected = {
        {"Selection Changed", Sender(mA)}, {"Selection Did Change", Sender(mA)}};
    EXPECT_EQ(recorder.mPosts, expected);

    recorder.mPosts.clear();
    // During an open the pane still caches the new range and only holds back the announcement.
    OVNotificationCenter::Instance()->Post("document is being opened");
    EXPECT_TRUE(mA.IsOpening());
    Select(7, 9);
    mA.SyncSelection();
    EXPECT_EQ(mA.GetSelection(), OVGenericRange<int>(7, 9));
    EXPECT_TRUE(recorder.mPosts.empty());

    // The selection the open left is announced once, as the open ends, so
    // the pane's placards show it.
    OVNotificationCenter::Instance()->Post("document has finished opening");
    EXPECT_FALSE(mA.IsOpening());
    EXPECT_EQ(recorder.mPosts, expected);
    recorder.mPosts.clear();
    // An open that leaves the selection alone owes no announcement, so its end posts nothing.
    OVNotificationCenter::Instance()->Post("document is being opened");
    OVNotificationCenter::Instance()->Post("document has finished opening");
    EXPECT_TRUE(recorder.mPosts.empty());
    Select(1, 2);
    mA.SyncSelection();
    EXPECT_EQ(recorder.mPosts.size(), 2u);
}

TEST_F(OVTextDisplayTest, OnlyTheFocusedPaneFollowsTheTextsNotifications)
{
    mA.Cache({0, 0});
    mB.Cache({0, 0});
    // Unlike the helper above, the text's own Select notifies, so the focused pane follows without
    // a call to SyncSelection.
    mText->Select(OVRangeSpec(4, 7), false);
    EXPECT_EQ(mA.GetSelection(), OVGenericRange<int>(4, 7));
    EXPECT_EQ(mB.GetSelection(), OVGenericRange<int>(0, 0));

    // A post from another sender is not the text's.
    int other = 0;
    // B has the focus now, so only the sender can make the difference: the same notification is
    // ignored from the address of a local int and obeyed from the text.
    mB.mFocused = true;
    Select(1, 1);
    OVNotificationCenter::Instance()->Post(kSelectionChangedNotification, &other);
    EXPECT_EQ(mB.GetSelection(), OVGenericRange<int>(0, 0));
    // The text is known to its panes by its OVTextInterface address, so the post has to use that
    // base pointer to be recognised.
    OVNotificationCenter::Instance()->Post(kSelectionChangedNotification,
                                           static_cast<OVTextInterface*>(mText.get()));
    EXPECT_EQ(mB.GetSelection(), OVGenericRange<int>(1, 1));
}

TEST_F(OVTextDisplayTest, TheFocusedPanePreparesWhenTheTextIsAboutToDraw)
{
    mA.mFocused = false;
    mB.mFocused = true;
    mB.Cache({4, 7});
    // No pane is asked to prepare here. The text's notification alone makes the focused one bind
    // its surface and its 4 to 7.
    mText->NotifyAboutToDraw();
    EXPECT_TRUE(mText->GetPaintSurface() == mB.GetPaintSurface());
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(4, 7));

    // Later preparations still take effect.
    mA.Cache({0, 3});
    // A has no focus at this point, yet an explicit PrepareToDraw still binds its surface and its
    // 0 to 3.
    mA.PrepareToDraw();
    EXPECT_TRUE(mText->GetPaintSurface() == mA.GetPaintSurface());
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(0, 3));
    mA.FinishDrawing();
    mB.Cache({8, 13});
    mB.PrepareToDraw();
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(8, 13));
    mB.FinishDrawing();
}

TEST_F(OVTextDisplayTest, TheFocusedPaneFollowsTextAndFontChanges)
{
    mText->PostNotification(kTextChangedNotification);
    EXPECT_EQ(mA.mTextChanges, 1);
    EXPECT_EQ(mB.mTextChanges, 0);

    Select(4, 7);
    mA.SyncSelection();
    // B gets the same range as A, so a difference in font afterwards can only come from the focus:
    // A reads its font again on the notification and B keeps the old one.
    mB.Cache({4, 7});
    SetStyleEntry(*mText, 4, 7, kQuireBold);
    mText->PostNotification(kFontChangedNotification);
    EXPECT_EQ(mA.GetFontDesc(), mText->GetFontDesc(OVRangeSpec(4, 7)));
    EXPECT_NE(mB.GetFontDesc(), mA.GetFontDesc());
}

TEST_F(OVTextDisplayTest, NoteDataUpdatesRedrawEveryPane)
{
    for (const char* name : {"Script Note Data Updated", "All Script Note Data Updated"}) {
        mA.mInvalidations = 0;
        mB.mInvalidations = 0;
        // The sender is neither the text nor a pane. Both panes redraw all the same, with or
        // without the focus.
        int script = 0;
        OVNotificationCenter::Instance()->Post(name, &script);
        EXPECT_EQ(mA.mInvalidations, 1) << name;
        EXPECT_EQ(mB.mInvalidations, 1) << name;
    }
}

TEST_F(OVTextDisplayTest, TheFocusedPaneRepostsParagraphStyleChangesAsItself)
{
    SenderRecorder recorder({kParagraphStyleChangedNotification});
    mText->PostNotification(kParagraphStyleChangedNotification);
    // Delivery order among observers is the centre's; only the senders count.
    std::vector<const void*> senders;
    for (const auto& post : recorder.mPosts)
        senders.push_back(post.second);
    // Sorting takes the delivery order out of the comparison. What is left must be exactly the
    // text and pane A, so a repost by the unfocused B would fail the test.
    std::sort(senders.begin(), senders.end());
    std::vector<const void*> expected = {static_cast<OVTextInterface*>(mText.get()), Sender(mA)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(senders, expected);
}

TEST_F(OVTextDisplayTest, SetSelectionGivesTheTextTheRangeAndCachesIt)
{
    SenderRecorder recorder({"Selection Changed"});
    mA.SetSelection(OVRangeSpec(8, 13), true);
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(8, 13));
    EXPECT_EQ(mA.GetSelection(), OVGenericRange<int>(8, 13));
    EXPECT_EQ(recorder.mPosts.size(), 1u);

    // An empty list leaves the selection as it was. Of several ranges only the first is kept, so
    // 0-3 and 4-7 give 0-3.
    mA.SelectRanges({});
    EXPECT_EQ(mA.GetSelection(), OVGenericRange<int>(8, 13));
    mA.SelectRanges({{0, 3}, {4, 7}});
    EXPECT_EQ(mA.GetSelection(), OVGenericRange<int>(0, 3));
    EXPECT_EQ(mA.GetSelectedRanges(), std::vector<OVGenericRange<int>>({{0, 3}}));
}

// ---- Scrolling ----

TEST_F(OVTextDisplayTest, ScrollingThroughThePaneReportsTheTextsPosition)
{
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += "line\r";
    SetText(*mText, many);
    mText->SetWrapRect({0, 0, 400, 100000});

    mA.mScrollReports = 0;
    // Each line is five characters with its return, so offset 500 starts the 101st of 200 lines,
    // far enough down to force a scroll.
    mA.ScrollToShow(OVScrollable::kScrollTopToTarget, OVRangeSpec(500));
    EXPECT_GE(mA.mScrollReports, 1);
    EXPECT_EQ(mA.mScrollPosition, mText->GetScrollPosition());
    EXPECT_GT(mA.mScrollPosition.mY, 0);

    // The caret at the top has scrolled out of view.
    mText->Select(OVRangeSpec(0, 0), false);
    // The caret's top is measured from the top of the visible part, so it is negative once the
    // caret lies above it.
    EXPECT_FALSE(mA.IsCaretVisible());
    EXPECT_LT(mA.GetCaretTop(), 0);
    mA.mScrollReports = 0;
    mA.ScrollToSelection();
    EXPECT_GE(mA.mScrollReports, 1);
    EXPECT_TRUE(mA.IsCaretVisible());
    EXPECT_GE(mA.GetCaretTop(), 0);
    EXPECT_EQ(mA.mScrollPosition, mText->GetScrollPosition());
}

// ---- Pane notifications ----

TEST_F(OVTextDisplayTest, ThePaneAnnouncesActivationDestructionAndKeys)
{
    SenderRecorder recorder(
        {"Pane Activated", "Text Pane Destroyed", "Check to see if max scroll changed"});
    // Outlives the pane because the destruction notice is checked after the pane is gone. The
    // address is only compared, never followed.
    const void* sender = nullptr;
    {
        TestTextPane lonely;
        sender = Sender(lonely);
        lonely.Activate();
    }
    mA.HandleKeyEvent(OVKeyEvent(OVKey('x', 0)));
    const std::vector<std::pair<std::string, const void*>> expected = {
        {"Pane Activated", sender},
        {"Text Pane Destroyed", sender},
        {"Check to see if max scroll changed", static_cast<OVTextInterface*>(mText.get())}};
    EXPECT_EQ(recorder.mPosts, expected);
}

// ---- Keys ----

TEST_F(OVTextDisplayTest, KeysAreTypedThroughAHandlerAndTheSelectionFollows)
{
    Select(3, 3);
    mA.SyncSelection();
    // The caret moves from 3 to 4 with the typed character, and tracking has ended by the time the
    // call returns. The question mark sent through KeyDown then lands at 4, behind the exclamation
    // mark.
    EXPECT_TRUE(mA.HandleKeyEvent(OVKeyEvent(OVKey('!', 0))));
    EXPECT_EQ(Text(*mText), "one! two three four five");
    EXPECT_EQ(mA.GetSelection(), OVGenericRange<int>(4, 4));
    EXPECT_FALSE(mA.IsTracking());

    EXPECT_TRUE(mA.KeyDown(OVKeyEvent(OVKey('?', 0))));
    EXPECT_EQ(Text(*mText), "one!? two three four five");
}

// ---- Drops and replacement ----

TEST_F(OVTextDisplayTest, MovingAWordForwardsLandsAtTheOffsetLessWhatWasTaken)
{
    SetText(*mText, "one two three");
    Select(4, 7);
    mA.SyncSelection();
    const std::string two = "two";

    // Moving the word takes one neighbouring space with it, four characters in all, which leaves
    // "one three" with a length of 9. The offset 13 becomes 13 - 4 = 9, and the dropped word ends
    // up selected at 9 to 12.
    mA.ReceiveDrop(13, true, false, nullptr, &two);

    EXPECT_EQ(Text(*mText), "one threetwo");
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(9, 12));
    EXPECT_EQ(mA.GetSelection(), OVGenericRange<int>(9, 12));
    // Removal and insertion count as one step, so a single Undo brings back both the word and its
    // space.
    EXPECT_EQ(mUndo.GetUndoCount(), 1);
    EXPECT_EQ(UndoKind(), OVTextDisplay::kUndoDrop);
    EXPECT_EQ(mText->GetDisplay(), static_cast<OVDrawPrepMgr*>(&mA));

    mUndo.Undo();
    EXPECT_EQ(Text(*mText), "one two three");
}

TEST_F(OVTextDisplayTest, ADropInsideTheDraggedSelectionDoesNothing)
{
    SetText(*mText, "one two three");
    Select(4, 7);
    mA.SyncSelection();
    const std::string two = "two";

    // Offset 5 lies strictly inside 4 to 7, the very text that would be taken away, so the drop
    // changes nothing and leaves no undo step.
    mA.ReceiveDrop(5, true, false, nullptr, &two);

    EXPECT_EQ(Text(*mText), "one two three");
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(4, 7));
    EXPECT_EQ(mUndo.GetUndoCount(), 0);

    // At either edge it is an ordinary drop.
    mA.ReceiveDrop(4, true, false, nullptr, &two);
    EXPECT_EQ(Text(*mText), "one twothree");
    EXPECT_EQ(mUndo.GetUndoCount(), 1);
}

TEST_F(OVTextDisplayTest, ACopyDropKeepsTheSourceAndDropsBeforeItDoNotShift)
{
    SetText(*mText, "one two three");
    Select(8, 13);
    mA.SyncSelection();
    const std::string word = "three";
    // The third argument makes this a copy: the source stays, and the new word is selected at 0 to
    // 5.
    mA.ReceiveDrop(0, true, true, nullptr, &word);
    EXPECT_EQ(Text(*mText), "threeone two three");
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(0, 5));

    mA.SyncSelection();
    // The copy pushed the original word from 8-13 to 13-18. Moving it to 0 needs no correction of
    // the offset, since everything removed lies behind the drop.
    Select(13, 18);
    mA.SyncSelection();
    mA.ReceiveDrop(0, true, false, nullptr, &word);
    EXPECT_EQ(Text(*mText), "threethreeone two");
    EXPECT_EQ(TextSelection(), OVGenericRange<int>(0, 5));
}

TEST_F(OVTextDisplayTest, ReplaceSelectionKeepsTheFontAsOneUndoStep)
{
    SetText(*mText, "one two three");
    SetStyleEntry(*mText, 4, 7, kQuireBold);
    Select(4, 7);
    mA.SyncSelection();
    // The text's own selection may have moved on meanwhile; the pane's
    // counts.
    Select(0, 0);

    // Replaces the pane's cached 4 to 7, not the text's caret at 0. The new word has the same
    // length, so the bold run is expected at 4 to 7 again.
    mA.ReplaceSelection("six", false);

    EXPECT_EQ(Text(*mText), "one six three");
    EXPECT_TRUE(HasStyleEntry(*mText, 4, 7, kQuireBold));
    EXPECT_EQ(mUndo.GetUndoCount(), 1);
    EXPECT_EQ(UndoKind(), OVTextDisplay::kUndoReplaceSelection);
    mUndo.Undo();
    EXPECT_EQ(Text(*mText), "one two three");
}

// ---- Lifetimes ----

TEST_F(OVTextDisplayTest, APaneWhoseTextIsGoneDoesNothing)
{
    TestTextPane pane;
    {
        // Held only by this block. The pane does not keep the text alive, so the text dies at the
        // closing brace while the pane is still plugged, focused and active.
        auto text = std::make_shared<OVQuireText>(nullptr, nullptr);
        pane.Plug(text);
        pane.StartObserving();
        pane.mFocused = true;
        pane.Activate();
        ASSERT_TRUE(text->HasSockets());
    }
    // From here on each call must cope with the missing text: those with a result report false,
    // null or 0, and the others simply return.
    EXPECT_EQ(pane.GetTextInterface(), nullptr);
    EXPECT_FALSE(pane.IsPlugged());
    EXPECT_FALSE(pane.HandleKeyEvent(OVKeyEvent(OVKey('x', 0))));
    EXPECT_FALSE(pane.KeyDown(OVKeyEvent(OVKey('x', 0))));
    EXPECT_EQ(pane.SyncSelection(), 0);
    EXPECT_FALSE(pane.ExecuteCommand(16));
    pane.PrepareToDraw();
    pane.FinishDrawing();
    pane.SetSelection(OVRangeSpec(0, 1), true);
    pane.ReplaceSelection("x", true);
    pane.DoPeriodicAction();
    pane.Activate();
    EXPECT_FALSE(pane.IsCaretVisible());
}

TEST_F(OVTextDisplayTest, APaneThatGoesFirstLeavesTheText)
{
    auto pane = std::make_unique<TestTextPane>();
    pane->Plug(mText);
    pane->mFocused = true;
    pane->Activate();
    ASSERT_EQ(mText->GetDisplay(), static_cast<OVDrawPrepMgr*>(pane.get()));
    // Unplugs the fixture's panes with an empty pointer, so that HasSockets depends on the new
    // pane alone.
    mA.Plug(std::weak_ptr<OVQuireText>());
    mB.Plug(std::weak_ptr<OVQuireText>());
    ASSERT_TRUE(mText->HasSockets());

    // The destructor has to take the pane out of the text's sockets, display and mouse listener.
    // The text lives on and would otherwise call into a destroyed pane.
    pane.reset();

    EXPECT_FALSE(mText->HasSockets());
    EXPECT_EQ(mText->GetDisplay(), nullptr);
    EXPECT_EQ(mText->GetMouseListener(), nullptr);
    // The text still draws and takes selections.
    mText->Select(OVRangeSpec(1, 2), true);
}

} // namespace
