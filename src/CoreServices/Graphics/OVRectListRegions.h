#pragma once

#include "OVRectGeometry.h"
#include "OVRectObject.h"
#include "OVRegionArray.h"

#include <cstddef>
#include <vector>

// Regions made of rectangles (highlight, clip and redraw areas). A region is an
// OVRegionArray; each function takes the region it works on first
// (RegionSetRects takes the source first). Passing a null region is a failed
// check (OVAssert), except to RegionRetain and RegionRelease, which ignore it.

// A new empty region holding one reference for the caller.
OVRegionArray* RegionCreate();
// Adds a reference; returns the region.
OVRegionArray* RegionRetain(OVRegionArray* region);
// Drops a reference; the last one deletes the region.
void RegionRelease(OVRegionArray* region);

// The destination's elements become copies of the source's, in order.
void RegionSetRects(const OVRegionArray* source, OVRegionArray* destination);
void RegionClear(OVRegionArray* region);
std::size_t RegionGetCount(const OVRegionArray* region);
// True when there is no element; an element with an empty rectangle counts.
bool RegionIsEmpty(const OVRegionArray* region);
// The index must be below the count.
OVRegionRect RegionGetRect(const OVRegionArray* region, std::size_t index);
// The union of the zero rectangle and every element: it always holds (0, 0).
OVRegionRect RegionGetBounds(const OVRegionArray* region);
bool RegionContainsPoint(const OVRegionArray* region, const OVRegionPoint& point);
void RegionInset(OVRegionArray* region, float dx, float dy);
void RegionOffset(OVRegionArray* region, float dx, float dy);

// The region becomes the union of itself and the rectangle; elements added
// only this way never overlap.
void RegionAddRect(OVRegionArray* region, const OVRegionRect& rect);
// The region loses the area of the rectangle.
void RegionSubtractRect(OVRegionArray* region, const OVRegionRect& rect);

// out may be a or b in these three.
void RegionIntersect(const OVRegionArray* a, const OVRegionArray* b, OVRegionArray* out);
void RegionUnion(const OVRegionArray* a, const OVRegionArray* b, OVRegionArray* out);
// out becomes a with the area of every rectangle of b removed.
void RegionDifference(const OVRegionArray* a, const OVRegionArray* b, OVRegionArray* out);

// The pieces of rectangle a outside rectangle b, in this order: the band of a
// with y less than b's, the band with y greater than b's (both full width of
// a), then within b's band the part with x less than b's and the part with x
// greater. Empty pieces are left out; an empty a gives none; an a that b does
// not overlap (apart, or only touching) gives a itself.
std::vector<OVRectObject> RectSplit(const OVRegionRect& a, const OVRegionRect& b);
