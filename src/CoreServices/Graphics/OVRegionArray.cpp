/*
 * Creates heap arrays that start with one reference and deletes each on its last release.
 */
#include "OVRegionArray.h"

OVRegionArray* OVRegionArray::Create()
{
    return new OVRegionArray;
}

void OVRegionArray::Retain()
{
    mRefCount.fetch_add(1, std::memory_order_relaxed);
}

void OVRegionArray::Release()
{
    if (mRefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}
