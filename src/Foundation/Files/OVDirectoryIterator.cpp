/*
 * Forwards each call to the shared walk and keeps no position of its own, so every copy sees the
 * same current entry. The walk must not be null, because the methods dereference it unchecked.
 */
#include "OVDirectoryIterator.h"

#include "OVAssert.h"
#include "OVFileSysObjIterator.h"

OVDirectoryIterator::OVDirectoryIterator(OVFileSysObjIterator* iterator) : mIterator(iterator)
{
    OV_ASSERT(mIterator != nullptr);
}

OVFileSysObj* OVDirectoryIterator::GetCurrent()
{
    return mIterator->GetCurrent();
}

const OVFileSysObj* OVDirectoryIterator::GetCurrent() const
{
    return mIterator->GetCurrent();
}

OVDirectoryIterator& OVDirectoryIterator::Next()
{
    mIterator->Next();
    return *this;
}

bool OVDirectoryIterator::operator==(const OVDirectoryIterator& other) const
{
    return mIterator->IsEqual(*other.mIterator);
}
