/*
 * Checks the region functions, which keep an area as a list of rectangles in a reference-counted
 * OVRegionArray. The tests fill StRegion objects, whose rectangles go in one at a time through
 * RegionAddRect, run an operation and compare the resulting list exactly, so the order of the
 * pieces matters as much as the area they cover. The pieces RectSplit gives, and their order, turn
 * up again in the subtract and difference cases. Rectangles are written as x, y, width and height.
 * The last two tests turn to the reference count and to null regions.
 */
#include "OVRectListRegions.h"

#include "OVAssert.h"

#include "RegionRectTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <vector>

namespace {

using Rects = std::vector<OVRegionRect>;

// Keeps the order of the objects, since the expected lists are compared element by element.
Rects ToRects(const std::vector<OVRectObject>& objects)
{
    Rects rects;
    for (const OVRectObject& object : objects)
        rects.push_back(object.GetRect());
    return rects;
}

Rects RegionArrayRectsOf(const OVRegionArray* region)
{
    return ToRects(region->GetObjects());
}

// A region made for one test and released with it.
class StRegion
{
public:
    // RegionCreate hands over one reference, which the destructor gives back. Because the
    // rectangles go through RegionAddRect, a list with overlaps would not be stored as written:
    // later rectangles cut the earlier ones.
    explicit StRegion(std::initializer_list<OVRegionRect> rects = {}) : mRegion(RegionCreate())
    {
        for (const OVRegionRect& rect : rects)
            RegionAddRect(mRegion, rect);
    }
    ~StRegion() { RegionRelease(mRegion); }
    // A copy would hold the same pointer without a reference of its own, and the array would be
    // released twice.
    StRegion(const StRegion&) = delete;
    StRegion& operator=(const StRegion&) = delete;

    // Lets a StRegion be passed straight to the region functions; the pointer is borrowed and must
    // not be released by the caller.
    operator OVRegionArray*() const { return mRegion; }
    Rects GetRects() const { return RegionArrayRectsOf(mRegion); }

private:
    OVRegionArray* mRegion;
};

} // namespace

// The pieces come as the full-width band above the second rectangle, the full-width band below it,
// then the left and right parts between those bands. For 0, 0, 100, 100 cut by 25, 25, 50, 50 the
// bands are 25 high at y 0 and y 75, and the side parts are 25 wide and 50 high at y 25. A band or
// side with no extent is left out, so a cut flush with the top edge gives three pieces.
TEST(RectSplit, GivesThePiecesOutsideTheSecondRectangleInOrder)
{
    // Rectangles that merely touch leave the first one whole, and so does a cut of zero width,
    // which would otherwise split it into two halves. Negative sizes are normalised first: 75, 75,
    // -50, -50 means 25, 25, 50, 50.
    const struct
    {
        const char* mName;
        OVRegionRect mA;
        OVRegionRect mB;
        Rects mPieces;
    } cases[] = {
        {"hole in the middle",
         {0, 0, 100, 100},
         {25, 25, 50, 50},
         {{0, 0, 100, 25}, {0, 75, 100, 25}, {0, 25, 25, 50}, {75, 25, 25, 50}}},
        {"touching along an edge", {0, 0, 10, 10}, {10, 0, 10, 10}, {{0, 0, 10, 10}}},
        {"touching at a corner", {0, 0, 10, 10}, {10, 10, 5, 5}, {{0, 0, 10, 10}}},
        {"apart", {0, 0, 10, 10}, {50, 50, 10, 10}, {{0, 0, 10, 10}}},
        {"null second rectangle", {0, 0, 10, 10}, kRectNull, {{0, 0, 10, 10}}},
        {"wholly inside", {30, 30, 10, 10}, {25, 25, 50, 50}, {}},
        {"equal", {25, 25, 50, 50}, {25, 25, 50, 50}, {}},
        {"empty first rectangle", {0, 0, 0, 10}, {-5, -5, 100, 100}, {}},
        {"left half covered past top and bottom",
         {0, 0, 100, 100},
         {-10, -10, 60, 200},
         {{50, 0, 50, 100}}},
        {"flush with the top edge",
         {0, 0, 100, 100},
         {25, 0, 50, 50},
         {{0, 50, 100, 50}, {0, 0, 25, 50}, {75, 0, 25, 50}}},
        {"zero-width cut across", {0, 0, 100, 100}, {50, -10, 0, 200}, {{0, 0, 100, 100}}},
        {"negative sizes",
         {100, 100, -100, -100},
         {75, 75, -50, -50},
         {{0, 0, 100, 25}, {0, 75, 100, 25}, {0, 25, 25, 50}, {75, 25, 25, 50}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToRects(RectSplit(c.mA, c.mB)), c.mPieces) << c.mName;
}

// The new rectangle goes in whole at the end, and the elements already there give up what it
// covers. Adding 50, 0, 100, 10 to 0, 0, 100, 10 trims the old element to 0, 0, 50, 10. A
// rectangle already inside one element changes nothing, and that element need not be the first:
// 22, 2, 5, 5 lies in the second one, so the whole list has to be searched before anything is
// added.
TEST(RegionAddRect, KeepsTheElementsApart)
{
    const struct
    {
        const char* mName;
        Rects mStart;
        OVRegionRect mAdded;
        Rects mResult;
    } cases[] = {
        {"into an empty region", {}, {1, 2, 3, 4}, {{1, 2, 3, 4}}},
        {"already contained", {{0, 0, 100, 100}}, {0, 0, 10, 10}, {{0, 0, 100, 100}}},
        {"contained in a later element",
         {{0, 0, 10, 10}, {20, 0, 10, 10}},
         {22, 2, 5, 5},
         {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"overlapping to the right",
         {{0, 0, 100, 10}},
         {50, 0, 100, 10},
         {{0, 0, 50, 10}, {50, 0, 100, 10}}},
        {"covering the element", {{10, 10, 5, 5}}, {0, 0, 50, 50}, {{0, 0, 50, 50}}},
        {"apart", {{0, 0, 10, 10}}, {20, 0, 10, 10}, {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"negative size",
         {{0, 0, 100, 10}},
         {150, 10, -100, -10},
         {{0, 0, 50, 10}, {50, 0, 100, 10}}},
    };
    for (const auto& c : cases) {
        StRegion region;
        // The starting rectangles do not overlap, so they are stored just as the table lists them.
        for (const OVRegionRect& rect : c.mStart)
            RegionAddRect(region, rect);
        RegionAddRect(region, c.mAdded);
        EXPECT_EQ(region.GetRects(), c.mResult) << c.mName;
    }
}

// Each element is replaced by its pieces outside the removed rectangle, and an element wholly
// covered disappears. In the case that leaves out the origin, the bounds are 0, 0, 80, 60 and are
// not covered by 40, 40, 50, 50, yet both elements are, so the region must still end up empty. A
// test against the bounds alone would not settle that.
TEST(RegionSubtractRect, RemovesTheArea)
{
    const struct
    {
        const char* mName;
        Rects mStart;
        OVRegionRect mRemoved;
        Rects mResult;
    } cases[] = {
        {"from an empty region", {}, {0, 0, 10, 10}, {}},
        {"the only element exactly", {{5, 5, 10, 10}}, {5, 5, 10, 10}, {}},
        {"covering the only element", {{5, 5, 10, 10}}, {0, 0, 100, 100}, {}},
        {"covering every element", {{5, 5, 10, 10}, {50, 50, 10, 10}}, {0, 0, 100, 100}, {}},
        {"covering the elements but not the origin",
         {{50, 50, 10, 10}, {70, 50, 10, 10}},
         {40, 40, 50, 50},
         {}},
        {"the right half", {{0, 0, 100, 10}}, {50, -5, 100, 20}, {{0, 0, 50, 10}}},
        {"a hole",
         {{0, 0, 100, 100}},
         {25, 25, 50, 50},
         {{0, 0, 100, 25}, {0, 75, 100, 25}, {0, 25, 25, 50}, {75, 25, 25, 50}}},
        {"apart", {{0, 0, 10, 10}}, {20, 20, 5, 5}, {{0, 0, 10, 10}}},
    };
    for (const auto& c : cases) {
        StRegion region;
        for (const OVRegionRect& rect : c.mStart)
            RegionAddRect(region, rect);
        RegionSubtractRect(region, c.mRemoved);
        EXPECT_EQ(region.GetRects(), c.mResult) << c.mName;
        // Emptiness follows from the number of elements, so a fully covered element must be
        // dropped from the list and not kept with a zero size.
        EXPECT_EQ(RegionIsEmpty(region), c.mResult.empty()) << c.mName;
    }
}

// The bounds start from the point 0, 0 and grow to take in each element. An element at -10, -20
// with size 5, 5 ends at -5, -15, but the bounds run on to the origin and become -10, -20, 10, 20.
// Callers cannot take them for the tightest box around the elements.
TEST(RegionGetBounds, AlwaysIncludesTheOrigin)
{
    const struct
    {
        Rects mRects;
        OVRegionRect mBounds;
    } cases[] = {
        {{}, {0, 0, 0, 0}},
        {{{10, 10, 5, 5}}, {0, 0, 15, 15}},
        {{{-10, -20, 5, 5}}, {-10, -20, 10, 20}},
        {{{10, 10, 5, 5}, {30, 0, 10, 40}}, {0, 0, 40, 40}},
        {{{-5, -5, 10, 10}}, {-5, -5, 10, 10}},
    };
    for (const auto& c : cases) {
        StRegion region;
        for (const OVRegionRect& rect : c.mRects)
            RegionAddRect(region, rect);
        EXPECT_EQ(RegionGetBounds(region), c.mBounds);
    }
}

// Both rectangles have an edge at x 10, so their common part is 10, 0, 0, 10. It is stored as an
// element although it has no area, and the result therefore counts as non-empty.
TEST(RegionIntersect, KeepsTheZeroWidthStripOfTouchingRectangles)
{
    StRegion a{{0, 0, 10, 10}};
    StRegion b{{10, 0, 10, 10}};
    StRegion out;
    RegionIntersect(a, b, out);
    EXPECT_EQ(out.GetRects(), Rects({{10, 0, 0, 10}}));
    EXPECT_FALSE(RegionIsEmpty(out));
}

// The result holds one rectangle for each pair that meets, in the order of the first region's
// elements. What the output held before is dropped, which the 1, 1, 1, 1 put in beforehand would
// reveal.
TEST(RegionIntersect, CombinesEveryPairAndSkipsRectanglesApart)
{
    StRegion a{{0, 0, 100, 10}, {0, 20, 100, 10}};
    StRegion b{{50, 0, 10, 100}, {500, 500, 1, 1}};
    StRegion out{{1, 1, 1, 1}};
    RegionIntersect(a, b, out);
    EXPECT_EQ(out.GetRects(), Rects({{50, 0, 10, 10}, {50, 20, 10, 10}}));

    StRegion apart{{200, 200, 5, 5}};
    RegionIntersect(a, apart, out);
    EXPECT_TRUE(RegionIsEmpty(out));
}

// Since the second region's rectangles are added after the first's, it is the first region's
// element that gets cut, from 100 wide to 50. The cut happens in the output and leaves the input
// as it was.
TEST(RegionUnion, AddsTheSecondRegionToACopyOfTheFirst)
{
    StRegion a{{0, 0, 100, 10}};
    StRegion b{{50, 0, 100, 10}, {0, 50, 10, 10}};
    StRegion out{{7, 7, 7, 7}};
    RegionUnion(a, b, out);
    EXPECT_EQ(out.GetRects(), Rects({{0, 0, 50, 10}, {50, 0, 100, 10}, {0, 50, 10, 10}}));
    EXPECT_EQ(a.GetRects(), Rects({{0, 0, 100, 10}}));
}

// The rectangles of the second region are taken away one after the other, each from what the
// previous one left. With bites at x 0 to 10 and x 90 to 100, a strip 100 wide shrinks to 10, 0,
// 90, 10 and then to 10, 0, 80, 10.
TEST(RegionDifference, RemovesEveryRectangleOfTheSecondRegion)
{
    const struct
    {
        const char* mName;
        Rects mA;
        Rects mB;
        Rects mResult;
    } cases[] = {
        {"one rectangle",
         {{0, 0, 100, 100}},
         {{25, 25, 50, 50}},
         {{0, 0, 100, 25}, {0, 75, 100, 25}, {0, 25, 25, 50}, {75, 25, 25, 50}}},
        // Both halves go, not only the part the two have in common.
        {"two halves", {{0, 0, 100, 10}}, {{0, 0, 50, 10}, {50, 0, 50, 10}}, {}},
        {"two separate bites",
         {{0, 0, 100, 10}},
         {{0, 0, 10, 10}, {90, 0, 10, 10}},
         {{10, 0, 80, 10}}},
        {"nothing to remove",
         {{0, 0, 10, 10}, {20, 0, 10, 10}},
         {},
         {{0, 0, 10, 10}, {20, 0, 10, 10}}},
        {"from an empty region", {}, {{0, 0, 10, 10}}, {}},
        {"second region apart",
         {{0, 0, 10, 10}},
         {{50, 50, 5, 5}, {60, 60, 5, 5}},
         {{0, 0, 10, 10}}},
    };
    for (const auto& c : cases) {
        StRegion a;
        for (const OVRegionRect& rect : c.mA)
            RegionAddRect(a, rect);
        StRegion b;
        for (const OVRegionRect& rect : c.mB)
            RegionAddRect(b, rect);
        // Starts with a stray rectangle, so a result that is added to the old contents instead of
        // replacing them does not match.
        StRegion out{{1, 1, 1, 1}};
        RegionDifference(a, b, out);
        EXPECT_EQ(out.GetRects(), c.mResult) << c.mName;
    }
}

// The inputs must be read completely before the output is overwritten. If f were cleared first,
// nothing would be left to subtract and e would come out whole.
TEST(RegionCombining, ResultMayBeOneOfTheInputs)
{
    StRegion a{{0, 0, 100, 10}};
    StRegion b{{50, 0, 100, 10}};
    RegionUnion(a, b, a);
    EXPECT_EQ(a.GetRects(), Rects({{0, 0, 50, 10}, {50, 0, 100, 10}}));

    StRegion c{{0, 0, 100, 100}};
    StRegion d{{50, 50, 100, 100}};
    RegionIntersect(c, d, d);
    EXPECT_EQ(d.GetRects(), Rects({{50, 50, 50, 50}}));

    StRegion e{{0, 0, 100, 10}};
    StRegion f{{0, 0, 50, 10}, {60, 0, 10, 10}};
    // Taking 0, 0, 50, 10 from e leaves 50, 0, 50, 10, and the second cut at x 60 to 70 splits
    // that into 50, 0, 10, 10 and 70, 0, 30, 10.
    RegionDifference(e, f, f);
    EXPECT_EQ(f.GetRects(), Rects({{50, 0, 10, 10}, {70, 0, 30, 10}}));

    RegionDifference(e, e, e);
    EXPECT_TRUE(RegionIsEmpty(e));
}

// The source is the first argument and the destination the second. The destination loses its old
// rectangle, and moving it or clearing the source afterwards does not reach the other region.
TEST(RegionSetRects, MakesAnIndependentCopy)
{
    StRegion source{{0, 0, 10, 10}, {20, 0, 10, 10}};
    StRegion copy{{5, 5, 1, 1}};
    RegionSetRects(source, copy);
    EXPECT_EQ(copy.GetRects(), source.GetRects());

    RegionOffset(copy, 5, 7);
    EXPECT_EQ(source.GetRects(), Rects({{0, 0, 10, 10}, {20, 0, 10, 10}}));
    EXPECT_EQ(copy.GetRects(), Rects({{5, 7, 10, 10}, {25, 7, 10, 10}}));

    RegionClear(source);
    EXPECT_EQ(RegionGetCount(copy), 2u);
}

TEST(RegionQueries, CountElementsAndPoints)
{
    StRegion region{{0, 0, 10, 10}, {20, 0, 0, 10}};
    EXPECT_EQ(RegionGetCount(region), 2u);
    // An element with an empty rectangle still makes the region non-empty.
    StRegion emptyRect{{20, 0, 0, 10}};
    EXPECT_FALSE(RegionIsEmpty(emptyRect));
    EXPECT_EQ(RegionGetRect(region, 1), OVRegionRect(20, 0, 0, 10));
    // The valid indexes are 0 and 1; one past the end fails a check instead of returning a null
    // rectangle.
    EXPECT_THROW(RegionGetRect(region, 2), OVAssert);

    // The left and top edges belong to a rectangle, the right and bottom edges do not, so 0, 0 is
    // inside and 10, 5 is not. The zero-width element at x 20 contains no point, not even one on
    // its own edge.
    const struct
    {
        OVRegionPoint mPoint;
        bool mInside;
    } points[] = {
        {{0, 0}, true},   {{9.5f, 9.5f}, true}, {{10, 5}, false},
        {{5, 10}, false}, {{-1, 5}, false},     {{20, 5}, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(RegionContainsPoint(region, p.mPoint), p.mInside)
            << p.mPoint.mX << ", " << p.mPoint.mY;
}

TEST(RegionInsetAndOffset, ChangeEveryElementInPlace)
{
    StRegion region{{0, 0, 10, 10}, {20, 0, 10, 10}};
    // Each side moves in, so the size shrinks by twice the inset: 10 - 4 = 6 wide and 10 - 6 = 4
    // high. A negative inset grows the rectangles back.
    RegionInset(region, 2, 3);
    EXPECT_EQ(region.GetRects(), Rects({{2, 3, 6, 4}, {22, 3, 6, 4}}));
    RegionInset(region, -2, -3);
    RegionOffset(region, -1, 1);
    EXPECT_EQ(region.GetRects(), Rects({{-1, 1, 10, 10}, {19, 1, 10, 10}}));

    // Insetting past the middle leaves no area at all.
    RegionInset(region, 6, 0);
    // An inset of 6 on both sides would need 12 of the 10 available, so the rectangle becomes
    // null. The element stays in the list, but the bounds ignore it.
    EXPECT_TRUE(RectIsNull(RegionGetRect(region, 0)));
    EXPECT_EQ(RegionGetBounds(region), OVRegionRect(0, 0, 0, 0));
}

// The creator owns the first reference, and RegionRetain returns its argument after adding
// another. After one release the region is still usable, and the second one ends its life. Null is
// accepted by both functions and does nothing.
TEST(RegionRetainRelease, TheLastReleaseDeletes)
{
    // Runs under AddressSanitizer: a premature delete or a leak fails.
    OVRegionArray* region = RegionCreate();
    EXPECT_EQ(region->GetRetainCount(), 1);
    EXPECT_EQ(RegionRetain(region), region);
    EXPECT_EQ(region->GetRetainCount(), 2);
    RegionRelease(region);
    RegionAddRect(region, {0, 0, 1, 1});
    EXPECT_EQ(RegionGetCount(region), 1u);
    RegionRelease(region);
    RegionRelease(nullptr);
    EXPECT_EQ(RegionRetain(nullptr), nullptr);
}

// Unlike retain and release, the functions that work on rectangles demand a region, whether as
// target, source or second operand.
TEST(RegionArguments, ANullRegionIsAFailedCheck)
{
    StRegion region;
    EXPECT_THROW(RegionAddRect(nullptr, {0, 0, 1, 1}), OVAssert);
    EXPECT_THROW(RegionSetRects(nullptr, region), OVAssert);
    EXPECT_THROW(RegionUnion(region, nullptr, region), OVAssert);
    EXPECT_THROW(RegionGetBounds(nullptr), OVAssert);
}
