/*
 * Checks the drag state and how a destination answers a drag over it. A drag holds a source, a
 * start point and a latest point; BeginDrag sets the first two and resets the third, and EndDrag
 * returns to idle. DragOver then combines the destination's verdict with the drag's copy state to
 * pick a cursor. The small source and destination classes here let the tests choose the flavors
 * and the verdict and record the order of calls.
 */
#include "OVDragAndDropSingleton.h"
#include "OVDragDestination.h"
#include "OVDragNullSource.h"
#include "OVUndroppableDragDestination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TextSource : public OVDragSource
{
public:
    std::vector<std::string> GetFlavors() const override
    {
        return {"SCNE", OVDragSource::GetTextFlavor()};
    }
    void SourceHook() override {}
    bool SourceQuery() const override { return true; }
};

// With the start at 100, the coordinates 97 to 102 are inside on both axes: the low edge belongs
// to the square, the high edge 103 does not. Leaving it on one axis is enough to be outside.
TEST(OVDragAndDropSingletonTest, SlopIsASquareAroundTheStart)
{
    OVDragAndDropSingleton drag;
    TextSource source;
    drag.BeginDrag(source, {100, 100});
    struct Case
    {
        OVGenericPoint<int> mPoint;
        bool mOutside;
    };
    const Case cases[] = {
        {{97, 100}, false},  {{102, 102}, false}, {{100, 97}, false},
        {{100, 100}, false}, {{96, 100}, true},   {{103, 100}, true},
        {{100, 96}, true},   {{100, 103}, true},  {{0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mPoint.mX) + "," + std::to_string(c.mPoint.mY));
        EXPECT_EQ(drag.IsOutsideSlop(c.mPoint), c.mOutside);
    }
}

// The start sits at the largest x and the smallest y an int can hold, so adding 3 to x or taking 3
// from y would overflow. The usual limits must still hold: x is inside down to big - 3, and y up
// to two above the start. The smallest int is written as -big - 1.
TEST(OVDragAndDropSingletonTest, SlopAtTheEndsOfTheIntRangeDoesNotWrap)
{
    OVDragAndDropSingleton drag;
    TextSource source;
    const int big = 2147483647;
    drag.BeginDrag(source, {big, -big - 1});
    EXPECT_FALSE(drag.IsOutsideSlop({big, -big - 1}));
    EXPECT_FALSE(drag.IsOutsideSlop({big - 3, -big + 1}));
    EXPECT_TRUE(drag.IsOutsideSlop({big - 4, -big - 1}));
    EXPECT_TRUE(drag.IsOutsideSlop({big, -big + 2}));
}

TEST(OVDragAndDropSingletonTest, TheFirstLatestPointStaysAndZeroCountsAsUnset)
{
    OVDragAndDropSingleton drag;
    TextSource source;
    drag.BeginDrag(source, {100, 100});
    EXPECT_EQ(drag.GetLatestPoint(), OVGenericPoint<int>(0, 0));

    // Setting (0, 0) has no effect, since that value marks an unset point, so the next call still
    // counts as the first.
    drag.SetLatestPointIfUnset({0, 0});
    drag.SetLatestPointIfUnset({101, 99});
    EXPECT_EQ(drag.GetLatestPoint(), OVGenericPoint<int>(101, 99));
    EXPECT_FALSE(drag.HasLeftSlop());
    // This point is far outside the slop but comes too late: the latest point is kept from the
    // first call until the next BeginDrag.
    drag.SetLatestPointIfUnset({150, 150});
    EXPECT_EQ(drag.GetLatestPoint(), OVGenericPoint<int>(101, 99));

    // A point on one axis only is set.
    drag.BeginDrag(source, {100, 100});
    // The point counts as unset only when both coordinates are zero, so (0, 120) is stored, and
    // HasLeftSlop judges by it.
    drag.SetLatestPointIfUnset({0, 120});
    EXPECT_EQ(drag.GetLatestPoint(), OVGenericPoint<int>(0, 120));
    EXPECT_TRUE(drag.HasLeftSlop());

    // A new drag forgets the latest point.
    drag.BeginDrag(source, {10, 20});
    EXPECT_EQ(drag.GetStartPoint(), OVGenericPoint<int>(10, 20));
    EXPECT_EQ(drag.GetLatestPoint(), OVGenericPoint<int>(0, 0));
}

TEST(OVDragAndDropSingletonTest, IdleDragHasTheNullSourceAndNoFlavor)
{
    OVDragAndDropSingleton drag;
    EXPECT_FALSE(drag.IsDragging());
    // An idle drag still gives a valid source, one shared object without flavors, so callers need
    // no null check. Even the empty flavor name is not found.
    EXPECT_EQ(&drag.GetSource(), &OVDragNullSource::GetInstance());
    for (const std::string& flavor :
         {OVDragSource::GetTextFlavor(), std::string("SCNE"), std::string()})
        EXPECT_FALSE(drag.SourceHasFlavor(flavor)) << flavor;
    EXPECT_FALSE(drag.IsCopyDrag());
    EXPECT_FALSE(OVDragNullSource::GetInstance().SourceQuery());
}

TEST(OVDragAndDropSingletonTest, DraggingRunsFromSourceToEnd)
{
    OVDragAndDropSingleton drag;
    TextSource source;
    // Setting a source is enough to be dragging; BeginDrag with its start point is not needed.
    drag.SetSource(source);
    EXPECT_TRUE(drag.IsDragging());
    EXPECT_TRUE(drag.SourceHasFlavor("Text Flavor"));
    EXPECT_TRUE(drag.SourceHasFlavor("SCNE"));
    // Names match exactly.
    EXPECT_FALSE(drag.SourceHasFlavor("text flavor"));
    EXPECT_FALSE(drag.SourceHasFlavor("SCN"));
    drag.EndDrag();
    EXPECT_FALSE(drag.IsDragging());
    EXPECT_FALSE(drag.SourceHasFlavor("SCNE"));
}

// Records the calls of a drag over it, in order.
class RecordingDestination : public OVDragDestination
{
public:
    explicit RecordingDestination(bool accepts) : mAccepts(accepts) {}
    void DestinationHook() override {}
    bool CanAccept(OVDragAndDropSingleton& drag) override
    {
        mCalls.push_back("CanAccept");
        // The verdict needs both the flag and the text flavor, so acceptance also depends on the
        // drag passing on its source's flavors.
        return mAccepts && drag.SourceHasFlavor(OVDragSource::GetTextFlavor());
    }
    void AcceptFeedback(OVDragAndDropSingleton&) override { mCalls.push_back("Accept"); }
    void RejectFeedback(OVDragAndDropSingleton&) override { mCalls.push_back("Reject"); }
    void TrackDrag(OVDragAndDropSingleton&) override { mCalls.push_back("Track"); }

    bool mAccepts;
    std::vector<std::string> mCalls;
};

// Replaces the keyboard and the screen: the copy state is a plain switch, and cursors are noted
// instead of shown.
class CursorDrag : public OVDragAndDropSingleton
{
public:
    bool IsCopyDrag() const override { return mCopy; }
    void SetDragCursor(int cursor) override { mCursors.push_back(cursor); }

    bool mCopy = false;
    std::vector<int> mCursors;
};

TEST(OVDragDestinationTest, DragOverTracksThenAcceptsOrRejects)
{
    CursorDrag drag;
    TextSource source;
    drag.BeginDrag(source, {5, 5});

    RecordingDestination accepting(true);
    EXPECT_EQ(accepting.DragOver(drag), OVDragDestination::kMoveCursor);
    // The copy state is asked for again on each DragOver, so changing it during the drag changes
    // the next cursor.
    drag.mCopy = true;
    EXPECT_EQ(accepting.DragOver(drag), OVDragDestination::kCopyCursor);
    const std::vector<std::string> accepted = {"Track", "CanAccept", "Accept",
                                               "Track", "CanAccept", "Accept"};
    EXPECT_EQ(accepting.mCalls, accepted);

    RecordingDestination rejecting(false);
    EXPECT_EQ(rejecting.DragOver(drag), OVDragDestination::kNotAllowedCursor);
    const std::vector<std::string> rejected = {"Track", "CanAccept", "Reject"};
    EXPECT_EQ(rejecting.mCalls, rejected);

    // Each DragOver set one cursor, the same one that it returned: 4 for move, 5 for copy and 6
    // for not allowed. The copy switch is still on for the last call, so rejection wins over
    // copying.
    EXPECT_EQ(drag.mCursors, (std::vector<int>{4, 5, 6}));
}

TEST(OVDragDestinationTest, TheUndroppableDestinationRejectsEverything)
{
    CursorDrag drag;
    TextSource source;
    // The source offers text, so the refusal comes from the destination and not from a lack of
    // flavors.
    drag.SetSource(source);
    OVUndroppableDragDestination& nowhere = OVUndroppableDragDestination::GetInstance();
    EXPECT_FALSE(nowhere.CanAccept(drag));
    EXPECT_EQ(nowhere.DragOver(drag), OVDragDestination::kNotAllowedCursor);
    EXPECT_EQ(&nowhere, &OVUndroppableDragDestination::GetInstance());
}

} // namespace
