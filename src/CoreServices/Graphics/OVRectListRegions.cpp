#include "OVRectListRegions.h"

#include "OVAssert.h"

#include <algorithm>
#include <memory>

namespace {

using OVRectObjects = std::vector<OVRectObject>;

// A region made for the time of one call, released however the call ends.
using OVScratchRegion = std::unique_ptr<OVRegionArray, decltype(&RegionRelease)>;

// Appends the pieces of each element outside the rectangle, in element order.
OVRectObjects SplitAll(const OVRectObjects& objects, const OVRegionRect& rect)
{
    OVRectObjects pieces;
    for (const OVRectObject& object : objects) {
        const OVRectObjects split = RectSplit(object.GetRect(), rect);
        pieces.insert(pieces.end(), split.begin(), split.end());
    }
    return pieces;
}

} // namespace

OVRegionArray* RegionCreate()
{
    return OVRegionArray::Create();
}

OVRegionArray* RegionRetain(OVRegionArray* region)
{
    if (region != nullptr)
        region->Retain();
    return region;
}

void RegionRelease(OVRegionArray* region)
{
    if (region != nullptr)
        region->Release();
}

void RegionSetRects(const OVRegionArray* source, OVRegionArray* destination)
{
    OV_ASSERT(source != nullptr && destination != nullptr);
    if (source != destination)
        destination->SetArray(source->GetObjects());
}

void RegionClear(OVRegionArray* region)
{
    OV_ASSERT(region != nullptr);
    region->GetObjects().clear();
}

std::size_t RegionGetCount(const OVRegionArray* region)
{
    OV_ASSERT(region != nullptr);
    return region->GetObjects().size();
}

bool RegionIsEmpty(const OVRegionArray* region)
{
    return RegionGetCount(region) == 0;
}

OVRegionRect RegionGetRect(const OVRegionArray* region, std::size_t index)
{
    OV_ASSERT(index < RegionGetCount(region));
    return region->GetObjects()[index].GetRect();
}

OVRegionRect RegionGetBounds(const OVRegionArray* region)
{
    OV_ASSERT(region != nullptr);
    OVRegionRect bounds = kRectZero;
    for (const OVRectObject& object : region->GetObjects())
        bounds = RectUnion(bounds, object.GetRect());
    return bounds;
}

bool RegionContainsPoint(const OVRegionArray* region, const OVRegionPoint& point)
{
    OV_ASSERT(region != nullptr);
    const OVRectObjects& objects = region->GetObjects();
    return std::any_of(objects.begin(), objects.end(), [&point](const OVRectObject& object) {
        return object.PointIsInRect(point);
    });
}

void RegionInset(OVRegionArray* region, float dx, float dy)
{
    OV_ASSERT(region != nullptr);
    for (OVRectObject& object : region->GetObjects())
        object.SetRect(RectInset(object.GetRect(), dx, dy));
}

void RegionOffset(OVRegionArray* region, float dx, float dy)
{
    OV_ASSERT(region != nullptr);
    for (OVRectObject& object : region->GetObjects())
        object.SetRect(RectOffset(object.GetRect(), dx, dy));
}

void RegionAddRect(OVRegionArray* region, const OVRegionRect& rect)
{
    OV_ASSERT(region != nullptr);
    const OVRegionRect added = RectStandardize(rect);
    OVRectObjects& objects = region->GetObjects();
    if (objects.empty()) {
        objects.emplace_back(added);
        return;
    }
    for (const OVRectObject& object : objects) {
        if (RectContainsRect(object.GetRect(), added))
            return;
    }
    // Cutting the new rectangle out of every element first keeps the elements
    // from overlapping.
    OVRectObjects result = SplitAll(objects, added);
    result.emplace_back(added);
    region->SetArray(std::move(result));
}

void RegionSubtractRect(OVRegionArray* region, const OVRegionRect& rect)
{
    OV_ASSERT(region != nullptr);
    OVRectObjects& objects = region->GetObjects();
    if (objects.empty())
        return;
    if ((objects.size() == 1 && RectEqualToRect(objects.front().GetRect(), rect)) ||
        (objects.size() > 1 && RectContainsRect(rect, RegionGetBounds(region)))) {
        objects.clear();
        return;
    }
    region->SetArray(SplitAll(objects, rect));
}

void RegionIntersect(const OVRegionArray* a, const OVRegionArray* b, OVRegionArray* out)
{
    OV_ASSERT(a != nullptr && b != nullptr && out != nullptr);
    const OVScratchRegion result(RegionCreate(), &RegionRelease);
    for (const OVRectObject& p : a->GetObjects()) {
        for (const OVRectObject& q : b->GetObjects()) {
            // Rectangles that only touch give a zero-width or zero-height
            // rectangle, which is kept: only rectangles apart give nothing.
            const OVRegionRect common = RectIntersection(p.GetRect(), q.GetRect());
            if (!RectIsNull(common))
                RegionAddRect(result.get(), common);
        }
    }
    out->SetArray(std::move(result->GetObjects()));
}

void RegionUnion(const OVRegionArray* a, const OVRegionArray* b, OVRegionArray* out)
{
    OV_ASSERT(a != nullptr && b != nullptr && out != nullptr);
    const OVScratchRegion result(RegionCreate(), &RegionRelease);
    RegionSetRects(a, result.get());
    for (const OVRectObject& q : b->GetObjects())
        RegionAddRect(result.get(), q.GetRect());
    out->SetArray(std::move(result->GetObjects()));
}

void RegionDifference(const OVRegionArray* a, const OVRegionArray* b, OVRegionArray* out)
{
    OV_ASSERT(a != nullptr && b != nullptr && out != nullptr);
    // Each rectangle of b is cut out of what is left after the ones before
    // it, so the result lies outside all of them (splitting a against every
    // rectangle of b on its own and collecting the pieces would keep what
    // one rectangle of b covers but another does not).
    OVRectObjects remaining = a->GetObjects();
    for (const OVRectObject& q : b->GetObjects())
        remaining = SplitAll(remaining, q.GetRect());
    out->SetArray(std::move(remaining));
}

std::vector<OVRectObject> RectSplit(const OVRegionRect& a, const OVRegionRect& b)
{
    std::vector<OVRectObject> pieces;
    if (RectIsEmpty(a))
        return pieces;
    const OVRegionRect common = RectIntersection(a, b);
    if (RectIsEmpty(common)) {
        pieces.emplace_back(RectStandardize(a));
        return pieces;
    }
    // Four cuts along the edges of the common part; what is left at the end is
    // the common part itself.
    OVRegionRect rest = RectStandardize(a);
    OVRegionRect piece;
    const auto cut = [&](float amount, OVRectEdge edge) {
        RectDivide(rest, piece, rest, amount, edge);
        if (!RectIsEmpty(piece))
            pieces.emplace_back(piece);
    };
    cut(RectGetMinY(common) - RectGetMinY(rest), kRectMinYEdge);
    cut(RectGetMaxY(rest) - RectGetMaxY(common), kRectMaxYEdge);
    cut(RectGetMinX(common) - RectGetMinX(rest), kRectMinXEdge);
    cut(RectGetMaxX(rest) - RectGetMaxX(common), kRectMaxXEdge);
    return pieces;
}
