#pragma once

#include "OVRectObject.h"

#include <atomic>
#include <utility>
#include <vector>

// The rectangle list behind a region: an ordered, mutable list of rectangle
// objects with a reference count. It only lives on the heap: RegionCreate
// makes one holding one reference, RegionRetain and RegionRelease (see
// OVRectListRegions.h) add and drop references, the last release deletes it.
class OVRegionArray
{
public:
    static OVRegionArray* Create();

    OVRegionArray(const OVRegionArray&) = delete;
    OVRegionArray& operator=(const OVRegionArray&) = delete;

    void Retain();
    void Release();
    int GetRetainCount() const { return mRefCount.load(); }

    const std::vector<OVRectObject>& GetObjects() const { return mObjects; }
    std::vector<OVRectObject>& GetObjects() { return mObjects; }
    // Replaces every element at once (the operations that combine regions
    // build their result apart, so that the result may be one of the inputs).
    void SetArray(std::vector<OVRectObject> objects) { mObjects = std::move(objects); }

private:
    OVRegionArray() = default;
    ~OVRegionArray() = default;

    std::vector<OVRectObject> mObjects;
    std::atomic<int> mRefCount{1};
};
