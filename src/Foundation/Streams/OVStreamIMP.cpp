/*
 * Both transfers throw OVAssert here, so a store overrides just the directions it supports.
 */
#include "OVStreamIMP.h"

#include "OVAssert.h"

OVStreamIMP::~OVStreamIMP() = default;

void OVStreamIMP::Read(void*, std::int32_t)
{
    throw OVAssert(__LINE__, __FILE__);
}

void OVStreamIMP::Write(const void*, std::int32_t)
{
    throw OVAssert(__LINE__, __FILE__);
}
