/*
 * Checks how mouse events given to a pane reach its quire text and what they do to the selection.
 * The pane uses the listener of the text plugged into it, and a press, any drags and a release are
 * sent in that order. Points are worked out from character rectangles, so the tests can speak in
 * text offsets. An action left on the text during a press is run and holds back the drags up to
 * the release; one left from before the press is dropped without being run.
 */
#include "QuireTextTestSupport.h"
#include "TextPaneTestSupport.h"

#include "OVEmbeddedMsgHandler.h"
#include "OVMouseAction.h"
#include "OVMouseEvent.h"
#include "OVQuireMouseListener.h"
#include "OVSelectionRangeSpec.h"
#include "OVTickClock.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts its runs and where it was run.
class CountingAction : public OVMouseAction
{
public:
    // The list belongs to the test and is held by reference, because SetMouseAction takes the
    // action over and the runs have to be readable after it is gone.
    explicit CountingAction(std::vector<int>& runs) : mRuns(runs) {}
    void Run(const OVMouseEvent& event) override { mRuns.push_back(event.GetClickCount()); }
    std::vector<int>& mRuns;
};

// Leaves an action whenever a header field item is clicked, as the script's
// embedded objects do on a double click.
class ActionLeavingHandler : public OVEmbeddedMsgHandler
{
public:
    explicit ActionLeavingHandler(std::vector<int>& runs) : mRuns(runs) {}
    bool HandlesType(int type) override { return type == OVEmbeddedRef::kHeaderField; }
    // Wide enough to be clicked.
    OVGenericDimension<int> Measure(int, OVQuireText*, quire_embed_record*, void*) override
    {
        return {30, 12};
    }
    void OnMouse(int, OVQuireText* text, quire_embed_record*, void*, bool) override
    {
        ++mClicks;
        text->SetMouseAction(std::make_unique<CountingAction>(mRuns));
    }
    std::vector<int>& mRuns;
    int mClicks = 0;
};

class OVQuireMouseListenerTest : public QuireTextTest
{
protected:
    void SetUp() override
    {
        SetText(*mText, "One two. Three four five. Six.");
        mPane.Plug(mText);
        mPane.StartObserving();
        mPane.mFocused = true;
        mPane.Activate();
    }

    // The middle of the character at the offset, in the view.
    OVGenericPoint<int> PointAt(int offset) const
    {
        const OVGenericRect<int> rect = mText->GetCharRect(OVTextPosition(offset));
        return {rect.mX + rect.mWidth / 2, rect.mY + rect.mHeight / 2};
    }
    static OVMouseEvent Event(const OVGenericPoint<int>& point, bool command = false,
                              int clicks = 1)
    {
        return OVMouseEvent(command, false, false, OVTickClock::GetTicks(), clicks, point, false);
    }
    OVGenericRange<int> Selection() const { return mText->GetRange(OVSelectionRangeSpec()); }

    void Click(int offset, bool command = false)
    {
        // One event serves for both press and release, so the pointer does not move between them
        // and no drag is sent.
        const OVMouseEvent event = Event(PointAt(offset), command);
        mPane.MouseDown(event);
        mPane.MouseUp(event);
    }

    // Declared before the pane, so the text outlives it when the fixture is destroyed.
    std::shared_ptr<OVQuireText> mText = std::make_shared<OVQuireText>(nullptr, nullptr);
    TestTextPane mPane;
};

TEST_F(OVQuireMouseListenerTest, TheListenerIsTheTextsAndAClickPlacesTheCaret)
{
    const auto* listener = dynamic_cast<OVQuireMouseListener*>(mPane.GetMouseListener());
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->GetText(), mText.get());
    EXPECT_EQ(mText->GetMouseListener(), listener);

    const OVMouseEvent event = Event(PointAt(10));
    mPane.MouseDown(event);
    EXPECT_TRUE(mPane.IsTracking());
    mPane.MouseUp(event);
    EXPECT_FALSE(mPane.IsTracking());
    const OVGenericRange<int> selection = Selection();
    EXPECT_EQ(selection.mStart, selection.mEnd);
    // The point is the middle of character 10, so the caret may land on either side of it, at 10
    // or at 11.
    EXPECT_TRUE(selection.mStart == 10 || selection.mStart == 11) << selection.mStart;
    EXPECT_EQ(mPane.GetSelection(), selection);
}

TEST_F(OVQuireMouseListenerTest, ADragExtendsTheSelection)
{
    mPane.MouseDown(Event(PointAt(9)));
    mPane.MouseDragged(Event(PointAt(16)));
    mPane.MouseUp(Event(PointAt(16)));
    const OVGenericRange<int> selection = Selection();
    // Pressing in the middle of character 9 may start the selection at 9 or 10, and releasing in
    // the middle of character 16 may end it at 16 or 17, so the test checks bounds, not exact
    // offsets.
    EXPECT_LE(selection.mStart, 10);
    EXPECT_GE(selection.mEnd, 16);
    EXPECT_EQ(mPane.GetSelection(), selection);
}

TEST_F(OVQuireMouseListenerTest, ACommandClickSelectsTheSentence)
{
    Click(12, true);
    // "Three" starts at 9, the full stop after "five" is at 24 and the space behind it at 25. The
    // sentence takes that space in, so the range ends at 26, where "Six." starts.
    EXPECT_EQ(Selection(), OVGenericRange<int>(9, 26));

    // Without Command the click stays an insertion point.
    Click(12);
    EXPECT_EQ(Selection().mStart, Selection().mEnd);
}

TEST_F(OVQuireMouseListenerTest, AnActionLeftByAClickedObjectRunsAndHoldsTheDragBack)
{
    std::vector<int> runs;
    auto* handler = new ActionLeavingHandler(runs);
    mText->SetEmbeddedRefMsgHandler(handler);
    InsertHeaderFieldItem(*mText, 4);
    mText->Select(OVRangeSpec(0, 0), false);

    mPane.MouseDown(Event(PointAt(4), false, 2));
    EXPECT_EQ(handler->mClicks, 1);
    // The 2 is the click count of the press, recorded by the action: it ran inside MouseDown, with
    // the same event that made the handler leave it.
    EXPECT_EQ(runs, std::vector<int>({2}));
    // Taken after the press, which may itself change the selection; the drag alone has to leave it
    // as it is.
    const OVGenericRange<int> afterDown = Selection();
    mPane.MouseDragged(Event(PointAt(20)));
    EXPECT_EQ(Selection(), afterDown);
    mPane.MouseUp(Event(PointAt(20)));

    // The next click drags again.
    mPane.MouseDown(Event(PointAt(14)));
    mPane.MouseDragged(Event(PointAt(20)));
    mPane.MouseUp(Event(PointAt(20)));
    EXPECT_GT(Selection().mEnd, Selection().mStart);
    // Still one run, so the action was used up by the first press and the second did not repeat
    // it.
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(OVQuireMouseListenerTest, AnActionLeftFromBeforeIsDroppedNotRun)
{
    std::vector<int> runs;
    mText->SetMouseAction(std::make_unique<CountingAction>(runs));
    // This press hits plain text, so no embedded object leaves a new action, and the waiting one
    // is the only action that could run.
    mPane.MouseDown(Event(PointAt(14)));
    mPane.MouseDragged(Event(PointAt(20)));
    // The drag selects nothing here, although one between the same offsets does in the test above.
    EXPECT_EQ(Selection().mStart, Selection().mEnd);
    mPane.MouseUp(Event(PointAt(20)));
    EXPECT_TRUE(runs.empty());
}

TEST_F(OVQuireMouseListenerTest, AListenerWithoutATextTakesNothing)
{
    OVQuireMouseListener listener(nullptr);
    // The press answers null, yet the drag and the release are still sent, to check that they too
    // cope with having no text.
    EXPECT_EQ(listener.MouseDown(Event({1, 1})), nullptr);
    listener.MouseDragged(Event({1, 1}));
    listener.MouseUp(Event({1, 1}));
}

} // namespace
