#pragma once

#include "OVGenericRect.h"
#include "OVRegionArray.h"

// An area made of rectangles, over one region array. Copies share the array:
// a change made through one copy is seen through the other.
class OVRegion
{
public:
    OVRegion();
    explicit OVRegion(const OVGenericRect<int>& rect);
    // Takes one more reference to the array (which stays the caller's too).
    explicit OVRegion(OVRegionArray* array);
    OVRegion(const OVRegion& other);
    OVRegion& operator=(const OVRegion& other);
    virtual ~OVRegion();

    // The region's bounds, which always include the origin; truncated to int.
    OVGenericRect<int> GetBounds() const;
    bool IsEmpty() const;
    void AddRect(const OVGenericRect<int>& rect);
    void SubtractRect(const OVGenericRect<int>& rect);
    // Moves this region onto a new array holding this area less the other's;
    // copies made before keep the old array.
    void SubtractRegion(const OVRegion& other);

    // The rectangle list, for drawing code that walks it.
    OVRegionArray* GetRegionArray() const { return mRects; }

private:
    OVRegionArray* mRects;
    bool mOwns;
};
