/*
 * Checks OVRegion, an integer-rectangle wrapper around a shared OVRegionArray, and OVShape, which
 * collects line rectangles and can turn them into a region. Copies of an OVRegion hold the same
 * array, so adding or subtracting a rectangle through one shows in the others, while subtracting a
 * whole region moves the object to a new array. The retain count of the array is compared at each
 * stage to show who holds it. The OVShape tests follow the stretching of each rectangle down to
 * the next and the bounds that result.
 */
#include "OVRegion.h"

#include "OVAssert.h"
#include "OVRectListRegions.h"
#include "OVShape.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// Internal to this file, so that it cannot clash with a printer defined elsewhere.
static void PrintTo(const OVGenericRect<int>& rect, std::ostream* out)
{
    *out << "{" << rect.mX << ", " << rect.mY << ", " << rect.mWidth << ", " << rect.mHeight << "}";
}

namespace {

using IntRect = OVGenericRect<int>;
using IntRects = std::vector<IntRect>;

// Reads the elements straight from the array, in stored order and in the region's own rectangle
// type, so nothing is hidden by a conversion to integers.
std::vector<OVRegionRect> RegionRectsOf(const OVRegion& region)
{
    std::vector<OVRegionRect> rects;
    for (const OVRectObject& object : region.GetRegionArray()->GetObjects())
        rects.push_back(object.GetRect());
    return rects;
}

} // namespace

// A region built from nothing or from a rectangle creates its array itself and is its sole holder,
// which is why the count is 1 and not 2.
TEST(OVRegion, ConstructorsMakeTheirOwnArrays)
{
    const OVRegion empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetBounds(), IntRect(0, 0, 0, 0));

    const OVRegion single(IntRect(10, 10, 5, 5));
    EXPECT_FALSE(single.IsEmpty());
    EXPECT_EQ(RegionRectsOf(single), std::vector<OVRegionRect>({{10, 10, 5, 5}}));
    // The bounds of a region always include the origin.
    EXPECT_EQ(single.GetBounds(), IntRect(0, 0, 15, 15));
    EXPECT_EQ(single.GetRegionArray()->GetRetainCount(), 1);
}

// The region adds its own reference and leaves the caller's alone, so the caller still has to
// release the array. The rectangle added through the region remains in the array after the region
// is gone. A null array fails a check.
TEST(OVRegion, WrapsAGivenArrayWithOneMoreReference)
{
    OVRegionArray* array = RegionCreate();
    RegionAddRect(array, {1, 2, 3, 4});
    {
        OVRegion region(array);
        EXPECT_EQ(region.GetRegionArray(), array);
        EXPECT_EQ(array->GetRetainCount(), 2);
        region.AddRect(IntRect(20, 20, 1, 1));
    }
    EXPECT_EQ(array->GetRetainCount(), 1);
    EXPECT_EQ(RegionGetCount(array), 2u);
    RegionRelease(array);
    EXPECT_THROW(OVRegion(static_cast<OVRegionArray*>(nullptr)), OVAssert);
}

// Copying and assigning share the array instead of duplicating it. A caller who wants an
// independent region must not rely on a plain copy.
TEST(OVRegion, CopiesShareTheirChanges)
{
    OVRegion original(IntRect(0, 0, 10, 10));
    const OVRegion copy(original);
    original.AddRect(IntRect(20, 0, 10, 10));
    EXPECT_EQ(RegionRectsOf(copy), RegionRectsOf(original));
    EXPECT_EQ(copy.GetBounds(), IntRect(0, 0, 30, 10));

    OVRegion assigned;
    assigned = original;
    assigned.SubtractRect(IntRect(0, 0, 10, 10));
    EXPECT_EQ(RegionRectsOf(original), std::vector<OVRegionRect>({{20, 0, 10, 10}}));
    // One reference each for original, copy and assigned; the array that assigned was constructed
    // with has been let go.
    EXPECT_EQ(original.GetRegionArray()->GetRetainCount(), 3);
}

TEST(OVRegion, AssignmentReleasesTheArrayHeldBefore)
{
    // Under AddressSanitizer a leaked or doubly released array fails.
    OVRegion a(IntRect(0, 0, 1, 1));
    OVRegion b(IntRect(5, 5, 1, 1));
    OVRegionArray* arrayOfB = b.GetRegionArray();
    // The array a was built with loses its last reference here, and the array of b gains a second
    // one.
    a = b;
    EXPECT_EQ(a.GetRegionArray(), arrayOfB);
    EXPECT_EQ(arrayOfB->GetRetainCount(), 2);

    const OVRegion& alias = a;
    // The alias names a itself, so this is a self-assignment; the retain and the release must
    // cancel out and leave the count at 2.
    a = alias;
    EXPECT_EQ(arrayOfB->GetRetainCount(), 2);
    a = b; // already shared
    EXPECT_EQ(arrayOfB->GetRetainCount(), 2);
    EXPECT_EQ(RegionRectsOf(a), std::vector<OVRegionRect>({{5, 5, 1, 1}}));
}

// SubtractRect changes the shared array, but SubtractRegion puts its result in a fresh one. The
// earlier copy therefore keeps the full strip and becomes the only holder of the old array, with a
// count of 1.
TEST(OVRegion, SubtractRegionRemovesEveryRectangleOnANewArray)
{
    OVRegion region(IntRect(0, 0, 100, 10));
    const OVRegion earlierCopy(region);
    OVRegion bites(IntRect(0, 0, 10, 10));
    bites.AddRect(IntRect(90, 0, 10, 10));

    region.SubtractRegion(bites);
    EXPECT_EQ(RegionRectsOf(region), std::vector<OVRegionRect>({{10, 0, 80, 10}}));
    EXPECT_NE(region.GetRegionArray(), earlierCopy.GetRegionArray());
    EXPECT_EQ(RegionRectsOf(earlierCopy), std::vector<OVRegionRect>({{0, 0, 100, 10}}));
    EXPECT_EQ(earlierCopy.GetRegionArray()->GetRetainCount(), 1);

    region.SubtractRegion(OVRegion(IntRect(0, 0, 200, 200)));
    EXPECT_TRUE(region.IsEmpty());
}

// A negative size extends left and up from the given point: 10, 10, -10, -10 is 0, 0, 10, 10. The
// rectangle removed, 10, 10, -5, -10, is 5, 0, 5, 10, which leaves the left half.
TEST(OVRegion, NegativeSizesAreNormalised)
{
    OVRegion region(IntRect(10, 10, -10, -10));
    EXPECT_EQ(RegionRectsOf(region), std::vector<OVRegionRect>({{0, 0, 10, 10}}));
    region.SubtractRect(IntRect(10, 10, -5, -10));
    EXPECT_EQ(RegionRectsOf(region), std::vector<OVRegionRect>({{0, 0, 5, 10}}));
}

// Each rectangle except the last gets the height that brings its bottom to the top of the one
// after it, closing the gap between lines. In the three-line case the second starts at 12 and the
// third at 30, so the height goes from 14 to 18. The last keeps its own height, giving bounds of
// 30 + 12 = 42. These bounds are tight: one line at 5, 5 has bounds starting at 5, 5, where a
// region would include the origin.
TEST(OVShape, StacksEachRectangleDownToTheNext)
{
    const struct
    {
        const char* mName;
        IntRects mAdded;
        IntRects mRects;
        IntRect mBounds;
    } cases[] = {
        {"none", {}, {}, {0, 0, 0, 0}},
        {"one line", {{5, 5, 100, 12}}, {{5, 5, 100, 12}}, {5, 5, 100, 12}},
        {"two lines",
         {{0, 0, 100, 12}, {0, 20, 80, 12}},
         {{0, 0, 100, 20}, {0, 20, 80, 12}},
         {0, 0, 100, 32}},
        {"three lines",
         {{40, 0, 60, 12}, {0, 12, 100, 14}, {0, 30, 25, 12}},
         {{40, 0, 60, 12}, {0, 12, 100, 18}, {0, 30, 25, 12}},
         {0, 0, 100, 42}},
        // A first rectangle without area does not count towards the bounds,
        // though it stays in the list.
        {"zero-width first",
         {{10, 10, 0, 5}, {20, 30, 40, 10}},
         {{10, 10, 0, 20}, {20, 30, 40, 10}},
         {20, 30, 40, 10}},
    };
    for (const auto& c : cases) {
        OVShape shape;
        shape.AddRects(c.mAdded);
        EXPECT_EQ(shape.GetRects(), c.mRects) << c.mName;
        EXPECT_EQ(shape.GetBounds(), c.mBounds) << c.mName;
    }
}

TEST(OVShape, ClearForgetsRectanglesAndBounds)
{
    OVShape shape;
    shape.AddRect(IntRect(0, 0, 100, 12));
    shape.AddRect(IntRect(0, 20, 80, 12));
    shape.Clear();
    EXPECT_TRUE(shape.GetRects().empty());
    EXPECT_EQ(shape.GetBounds(), IntRect(0, 0, 0, 0));

    // Still stacked after clearing.
    shape.AddRects({{0, 100, 10, 5}, {0, 110, 10, 5}});
    // The first rectangle grows from 5 to 10 to reach y 110. Nothing from before the clearing
    // takes part.
    EXPECT_EQ(shape.GetRects(), IntRects({{0, 100, 10, 10}, {0, 110, 10, 5}}));
}

// An empty shape still yields a region object, one with no elements. The rectangles go over in
// stretched form; they meet at y 20 without overlapping, so neither is cut when added.
TEST(OVShape, CreateRegionCoversTheRectangles)
{
    const OVShape empty;
    EXPECT_TRUE(empty.CreateRegion()->IsEmpty());

    OVShape shape;
    shape.AddRects({{0, 0, 100, 12}, {0, 20, 80, 12}});
    const auto region = shape.CreateRegion();
    EXPECT_EQ(RegionRectsOf(*region),
              std::vector<OVRegionRect>({{0, 0, 100, 20}, {0, 20, 80, 12}}));
    EXPECT_EQ(region->GetBounds(), IntRect(0, 0, 100, 32));
}
