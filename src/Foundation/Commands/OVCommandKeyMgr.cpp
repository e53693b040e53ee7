/*
 * Counts live instances so that constructing a second one throws.
 */
#include "OVCommandKeyMgr.h"

#include <string>

namespace {

int sInstanceCount = 0;

} // namespace

OVCommandKeyMgr::OVCommandKeyMgr()
{
    // The test precedes the increment because a constructor that throws gets no destructor call to
    // take the count back.
    if (sInstanceCount > 0)
        throw std::string("More than one OVCommandKeyMgr cannot be created.");
    ++sInstanceCount;
}

OVCommandKeyMgr::~OVCommandKeyMgr()
{
    --sInstanceCount;
}

OVCommandKeyMgr& OVCommandKeyMgr::Instance()
{
    static OVCommandKeyMgr instance;
    return instance;
}
