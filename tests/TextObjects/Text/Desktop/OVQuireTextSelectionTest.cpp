/*
 * Checks how a text's selection is set, grown, moved by units or characters, hit-tested and
 * reported, and how posted events are gathered before a listener hears of them. A typical test
 * fills a text, puts the selection in a known state with SetSelectionRange, which posts nothing,
 * and then makes the call under test and compares offsets. Ranges run from a start up to but not
 * including an end, and a caret is a range whose ends are equal. Recorders and listeners are
 * created or cleared after the set-up, since otherwise its traffic would be counted too.
 */
#include "OVQuireText.h"

#include "OVIDataStream.h"
#include "OVKeyEvent.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVRegion.h"
#include "OVTextNotifications.h"
#include "QuireDocuments.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts the selections set afresh, so that a test sees whether a range was
// selected anew or the selection grew in place.
class SelectionCountingText : public OVQuireText
{
public:
    SelectionCountingText() : OVQuireText(nullptr, nullptr) {}
    // Select has to reach this override by virtual call for the count to mean anything; growth in
    // place bypasses it and leaves the count alone.
    void SetSelectionRange(const OVRangeSpec& range, bool show) override
    {
        ++mSelectionsSet;
        OVQuireText::SetSelectionRange(range, show);
    }
    int mSelectionsSet = 0;
};

// A surface in a window of its own, for texts shown in two windows in turn.
class WindowSurface : public OVPaintSurfaceImp
{
public:
    // The window pointer serves as an identity. The tests pass the address of a local int, so
    // nothing may treat it as a real window.
    WindowSurface(void* window, const OVGenericRect<int>& bounds)
        : OVPaintSurfaceImp(window, nullptr, bounds, {0, 0}, 1.0)
    {}
    // Local, window and screen coordinates coincide on this surface, so a test can give one point
    // without caring which system a method expects.
    OVGenericPoint<int> LocalToScreen(const OVGenericPoint<int>& point) const override
    {
        return point;
    }
    OVGenericPoint<int> ScreenToLocal(const OVGenericPoint<int>& point) const override
    {
        return point;
    }
    OVGenericPoint<int> LocalToWindow(const OVGenericPoint<int>& point) const override
    {
        return point;
    }
    OVGenericPoint<int> WindowToLocal(const OVGenericPoint<int>& point) const override
    {
        return point;
    }
    OVGenericRect<int> GetWindowFrame() const override { return mBounds; }
};

// Posts text events from inside its own writing and reading.
class StreamingText : public OVQuireText
{
public:
    explicit StreamingText(OVTextListener* listener) : OVQuireText(nullptr, listener) {}
    void WriteExtraData(OVOStream& stream) override
    {
        // The 1 asks for delivery at once, so the listener would hear this event in the middle of
        // the write if such events were not discarded.
        PostTextEvent(kEventAppearance, 1);
        OVQuireText::WriteExtraData(stream);
    }
    void ReadExtraData(OVIStream& stream) override
    {
        PostTextEvent(kEventScrolled, 1);
        OVQuireText::ReadExtraData(stream);
    }
};

using SelectionTest = QuireTextTest;

// Gives a range a call form for the test macros: the preprocessor would split a bare braced pair
// at its comma into two arguments.
OVGenericRange<int> SelectionRange(int start, int end)
{
    return {start, end};
}

// Growth in place needs a new range that contains the old one, shares its start or end, and is at
// most 9999 characters long. From the caret at 10001, a start of 2 gives 9999 characters and
// grows, while a start of 1 gives 10000 and is set anew. The last two cases fail otherwise:
// 150..300 shares no end with 100..200, and 120..200 shares the end but shrinks.
TEST_F(SelectionTest, ARangeUpTo9999CharactersSharingAnEndGrowsInPlaceAndLongerOnesAreSetAnew)
{
    struct Case
    {
        OVGenericRange<int> mFrom;
        OVGenericRange<int> mTo;
        int mSelectionsSet;
    };
    const Case cases[] = {
        {SelectionRange(0, 0), SelectionRange(0, 9999), 0},
        {SelectionRange(0, 0), SelectionRange(0, 10000), 1},
        {SelectionRange(100, 200), SelectionRange(100, 300), 0},
        {SelectionRange(100, 200), SelectionRange(50, 200), 0},
        {SelectionRange(10001, 10001), SelectionRange(2, 10001), 0},
        {SelectionRange(10001, 10001), SelectionRange(1, 10001), 1},
        {SelectionRange(100, 200), SelectionRange(150, 300), 1},
        {SelectionRange(100, 200), SelectionRange(120, 200), 1},
    };
    SelectionCountingText text;
    // Long enough that the highest offset used, 10001, still lies inside the text.
    SetText(text, std::string(10100, 'x'));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mTo.mStart) + ".." + std::to_string(c.mTo.mEnd));
        text.SetSelectionRange(OVRangeSpec(c.mFrom), false);
        // Setting the starting range went through the counting override as well, so the count
        // restarts here.
        text.mSelectionsSet = 0;
        // A fresh recorder for each case, made after the starting range is set, sees the
        // notifications of Select alone. The sender is given as the OVTextInterface part because a
        // base's address may differ from that of the whole object.
        NotificationRecorder recorder({kSelectionChangedNotification},
                                      static_cast<OVTextInterface*>(&text));
        text.Select(OVRangeSpec(c.mTo), false);
        EXPECT_EQ(text.GetSelection(), c.mTo);
        EXPECT_EQ(text.mSelectionsSet, c.mSelectionsSet);
        // Whether the selection grew or was set anew, observers hear of it exactly once.
        EXPECT_EQ(recorder.Count(kSelectionChangedNotification), 1u);
    }
}

TEST_F(SelectionTest, SelectingTheSameNonEmptyRangePostsNothingButTheSameCaretPostsAgain)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    text.SetSelectionRange(OVRangeSpec(2, 7), false);
    NotificationRecorder recorder({kSelectionChangedNotification},
                                  static_cast<OVTextInterface*>(&text));
    text.Select(OVRangeSpec(2, 7), true);
    EXPECT_EQ(recorder.Count(kSelectionChangedNotification), 0u);

    text.SetSelectionRange(OVRangeSpec(4), false);
    // The count is still 0 here because SetSelectionRange is silent, so the single notification
    // comes from reselecting the caret at 4.
    text.ReselectInsertionPoint();
    EXPECT_EQ(recorder.Count(kSelectionChangedNotification), 1u);
    EXPECT_EQ(text.GetSelection(), SelectionRange(4, 4));
}

TEST_F(SelectionTest, SettingTheRangeAloneAndTheCoreInterfacePostNothing)
{
    RecordingTextListener listener;
    OVQuireText text(nullptr, &listener);
    SetText(text, "Hello world");
    // Delivers whatever SetText left pending, so that clearing the listener gives a true zero
    // point for the rest of the test.
    text.PostTextEvent(0, 1);
    listener.mFlags.clear();
    NotificationRecorder recorder({kSelectionChangedNotification}, nullptr);
    text.SetSelectionRange(OVRangeSpec(1, 3), true);
    EXPECT_EQ(text.GetSelection(), SelectionRange(1, 3));
    static_cast<OVTextInterface&>(text).SetSelection(OVRangeSpec(5), true);
    EXPECT_EQ(text.GetSelection(), SelectionRange(5, 5));
    // Posting no event bits but asking for delivery brings out anything the two selection calls
    // might have left pending. A selection event among them would show as 64 instead of 0.
    text.PostTextEvent(0, 1);
    EXPECT_TRUE(recorder.mNames.empty());
    EXPECT_EQ(listener.mFlags, std::vector<std::int32_t>{0});
}

TEST_F(SelectionTest, MovingByUnitsAnswersWhetherTheSelectionMoved)
{
    struct Case
    {
        // As the cases show, 0 moves by a character, 1 by a line, 2 by a word, 3 to an edge of the
        // line and 6 to an edge of the text; 4 and 5 move nothing.
        std::int32_t mUnit;
        bool mForward;
        bool mExtend;
        // Without extending, a move starts from the edge that lies in its direction: one character
        // forward from 2..5 gives 6, and one back gives 1. Extending shifts that edge and keeps
        // the other.
        OVGenericRange<int> mFrom;
        OVGenericRange<int> mTo;
        // False when the selection stays as it was, as with a step back from offset 0 or forward
        // from the text's end at 28.
        bool mAnswer;
    };
    // "hello world\r" fits one line; the second paragraph wraps after
    // "second para ", where the line-end move stops, and the text ends at 28.
    const Case cases[] = {
        {0, true, false, SelectionRange(3, 3), SelectionRange(4, 4), true},
        {0, true, false, SelectionRange(2, 5), SelectionRange(6, 6), true},
        {0, true, true, SelectionRange(2, 5), SelectionRange(2, 6), true},
        {0, false, false, SelectionRange(2, 5), SelectionRange(1, 1), true},
        {0, false, true, SelectionRange(2, 5), SelectionRange(1, 5), true},
        {0, false, false, SelectionRange(0, 0), SelectionRange(0, 0), false},
        {0, true, false, SelectionRange(28, 28), SelectionRange(28, 28), false},
        {2, true, false, SelectionRange(0, 0), SelectionRange(6, 6), true},
        {2, false, false, SelectionRange(8, 8), SelectionRange(6, 6), true},
        {3, true, false, SelectionRange(13, 13), SelectionRange(24, 24), true},
        {3, false, true, SelectionRange(15, 15), SelectionRange(12, 15), true},
        {6, true, false, SelectionRange(3, 3), SelectionRange(28, 28), true},
        {6, false, true, SelectionRange(3, 5), SelectionRange(0, 5), true},
        {6, false, false, SelectionRange(0, 0), SelectionRange(0, 0), false},
        {1, true, false, SelectionRange(3, 3), SelectionRange(15, 15), true},
        {4, true, false, SelectionRange(3, 3), SelectionRange(3, 3), false},
        {5, true, false, SelectionRange(3, 3), SelectionRange(3, 3), false},
    };
    OVQuireText text(nullptr, nullptr);
    SetText(text, "hello world\rsecond para here");
    for (const Case& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.mUnit) + " from " + std::to_string(c.mFrom.mStart));
        text.SetSelectionRange(OVRangeSpec(c.mFrom), false);
        EXPECT_EQ(static_cast<OVTextInterface&>(text).MoveSelection(c.mUnit, c.mForward, c.mExtend),
                  c.mAnswer);
        EXPECT_EQ(text.GetSelection(), c.mTo);
    }
}

TEST_F(SelectionTest, MovingByCharactersExtendsAwayFromTheAnchorOrMovesTheCaret)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    text.SetSelectionRange(OVRangeSpec(4), false);
    text.MoveSelectionBy(3, true);
    EXPECT_EQ(text.GetSelection(), SelectionRange(4, 7));
    // The anchor stays at 4 while the moving end goes from 7 to 2, so the selection flips over to
    // the other side of the anchor.
    text.MoveSelectionBy(-5, true);
    EXPECT_EQ(text.GetSelection(), SelectionRange(2, 4));
    // A plain move counts from the selection's end: 4 + 2 gives 6, where its start would have
    // given 4.
    text.MoveSelectionBy(2, false);
    EXPECT_EQ(text.GetSelection(), SelectionRange(6, 6));
    // Moves past the beginning stop at 0 instead of failing.
    text.MoveSelectionBy(-50, false);
    EXPECT_EQ(text.GetSelection(), SelectionRange(0, 0));

    text.SetSelectionRange(OVRangeSpec(6), false);
    static_cast<OVTextInterface&>(text).ExtendSelectionBy(-2, false);
    EXPECT_EQ(text.GetSelection(), SelectionRange(4, 6));
}

TEST_F(SelectionTest, SeveralRangesMakeOneDiscontiguousSelection)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "one two three four");
    OVRangeSpec first(0, 3);
    OVRangeSpec second(8, 13);
    text.SetSelectionRanges({&first, &second});
    EXPECT_EQ(quire_get_selection_count(text.GetQuireRef()), 2);
    // The single range reported spans from the first start to the last end, so it includes the
    // unselected characters 3 to 8.
    EXPECT_EQ(text.GetSelection(), SelectionRange(0, 13));
    // An empty list is ignored; it does not clear the selection.
    text.SetSelectionRanges({});
    EXPECT_EQ(quire_get_selection_count(text.GetQuireRef()), 2);
}

TEST_F(SelectionTest, AClickPlacesTheCaretAtTheNearestBoundary)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    // Seven units a character.
    text.ClickAt({22, 5});
    EXPECT_EQ(text.GetSelection(), SelectionRange(3, 3));
    // The last character spans 70 to 77 with its middle at 73.5, so 74 rounds up to boundary 11
    // and 72, below, rounds down to 10.
    text.ClickAt({74, 5});
    EXPECT_EQ(text.GetSelection(), SelectionRange(11, 11));
    text.ClickAt({72, 5});
    EXPECT_EQ(text.GetSelection(), SelectionRange(10, 10));
}

TEST_F(SelectionTest, ActivityFollowsBothHighlightStates)
{
    OVQuireText text(nullptr, nullptr);
    EXPECT_FALSE(text.IsActive());
    text.SetActive(true);
    EXPECT_TRUE(text.IsActive());
    std::int16_t first = 0;
    std::int16_t second = 0;
    quire_get_active_state(text.GetQuireRef(), &first, &second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    text.SetActive(false);
    EXPECT_FALSE(text.IsActive());
}

TEST_F(SelectionTest, TheSelectionRegionCoversTheHighlightedCharacters)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    text.SetSelectionRange(OVRangeSpec(0, 5), false);
    const std::unique_ptr<OVRegion> region = text.GetSelectionRegion();
    ASSERT_NE(region, nullptr);
    const OVGenericRect<int> bounds = region->GetBounds();
    EXPECT_EQ(bounds.mX, 0);
    // Five characters at seven units make 35, which the tolerance of 1 admits.
    EXPECT_NEAR(bounds.mWidth, 36, 1);
    EXPECT_GT(bounds.mHeight, 0);

    text.SetSelectionRange(OVRangeSpec(3), false);
    // A caret yields an empty region, not a null one, so callers can use the result without a
    // check.
    EXPECT_TRUE(text.GetSelectionRegion()->IsEmpty());
}

// Needs SetPaintSurface to keep the surface: the view bounds come from it.
TEST_F(SelectionTest, HitTestTellsTheSelectionFromOtherTextAndFromOutside)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    const quire_rect area{0, 0, 100, 100};
    quire_shape vis = quire_new_shape(GetQuireGlobals()->memory_globals, &area);
    quire_set_areas(text.GetQuireRef(), vis, nullptr, nullptr);
    // The shape can go as soon as the areas are set; the test made it and has to dispose of it.
    quire_dispose_shape(vis);
    int window = 0;
    text.SetPaintSurface(OVPaintSurface(new WindowSurface(&window, {0, 0, 100, 100})), 0);
    text.SetSelectionRange(OVRangeSpec(0, 5), false);

    // 1 stands for the selection, 2 for other text and 3 for outside. The selected five characters
    // reach to about x = 35, so 10 is inside and 60 is not. The point at y = 80 is within the
    // surface but below the only line, and x = 150 is beyond the surface's width of 100.
    EXPECT_EQ(text.HitTest({10, 5}), 1);
    EXPECT_EQ(text.HitTest({60, 5}), 2);
    EXPECT_EQ(text.HitTest({60, 80}), 3);
    EXPECT_EQ(text.HitTest({150, 5}), 3);
    // A caret covers no characters, so the point that hit the selection before now hits plain
    // text.
    text.SetSelectionRange(OVRangeSpec(2), false);
    EXPECT_EQ(text.HitTest({10, 5}), 2);
}

TEST_F(SelectionTest, AboutToDrawIsPostedWithTheTextAsSender)
{
    OVQuireText text(nullptr, nullptr);
    NotificationRecorder recorder({kTextAboutToDrawNotification},
                                  static_cast<OVTextInterface*>(&text));
    text.NotifyAboutToDraw();
    EXPECT_EQ(recorder.Count(kTextAboutToDrawNotification), 1u);
}

// Needs SetPaintSurface to keep the surface: the window comes from it.
TEST_F(SelectionTest, PendingEventsGoFirstWhenAPostComesFromAnotherWindowAndAtOnceWhenFlushed)
{
    RecordingTextListener listener;
    OVQuireText text(nullptr, &listener);
    int first = 0;
    int second = 0;
    text.SetPaintSurface(OVPaintSurface(new WindowSurface(&first, {0, 0, 100, 100})), 0);
    // With 0 as the second argument an event is merely noted, and further ones are merged into the
    // same set of bits.
    text.PostTextEvent(OVQuireText::kEventTextChanged, 0);
    text.PostTextEvent(OVQuireText::kEventSelectionChanged, 0);
    EXPECT_TRUE(listener.mFlags.empty());

    text.SetPaintSurface(OVPaintSurface(new WindowSurface(&second, {0, 0, 100, 100})), 0);
    text.PostTextEvent(OVQuireText::kEventScrolled, 0);
    // 65 is 1 for the changed text plus 64 for the selection. The scroll event belongs to the new
    // window, so it is held back and not merged into this delivery.
    EXPECT_EQ(listener.mFlags, std::vector<std::int32_t>{65});
    text.PostTextEvent(OVQuireText::kEventAppearance, 1);
    // 12 joins the bits of the held scroll event and the appearance event, which the 1 sends out
    // together at once.
    EXPECT_EQ(listener.mFlags, (std::vector<std::int32_t>{65, 12}));
}

TEST_F(SelectionTest, EventsPostedWhileTheTextIsWrittenOrReadAreDiscarded)
{
    RecordingTextListener listener;
    StreamingText text(&listener);
    SetText(text, "Hello");
    listener.mFlags.clear();
    // Left pending on purpose: events noted before the write have to vanish along with those
    // posted during it.
    text.PostTextEvent(OVQuireText::kEventTextChanged, 0);
    OVMemObject memory(1024, 1024);
    {
        OVODataStream out(memory);
        out.WriteObject(text);
    }
    memory.SetPosition(0);
    {
        OVIDataStream in(memory);
        in.ReadObject(text);
    }
    EXPECT_TRUE(listener.mFlags.empty());
    text.PostTextEvent(OVQuireText::kEventSelectionChanged, 1);
    // 64 alone, not 65, shows that the earlier text change was dropped and that posting works
    // again after the read.
    EXPECT_EQ(listener.mFlags, std::vector<std::int32_t>{64});
}

} // namespace
