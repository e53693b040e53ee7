#include "OVDirectory.h"
#include "OVDirectoryIterator.h"
#include "OVFileSysObjIterator.h"

OVDirectoryIterator OVDirectory::Begin(bool recursive)
{
    auto* walk = new OVFileSysObjIterator(this, recursive);
    // The iterator owns the walk before it starts, so that a failing start cannot leak it.
    OVDirectoryIterator iterator(walk);
    walk->Start(*this);
    return iterator;
}

OVDirectoryIterator OVDirectory::End()
{
    return OVDirectoryIterator(new OVFileSysObjIterator(this, false));
}
