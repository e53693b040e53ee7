#include "OVDrawPrepMgr.h"

#include <map>

namespace {

// Open passes per manager. Main thread only, like all drawing.
std::map<const OVDrawPrepMgr*, int>& PassCounts()
{
    static std::map<const OVDrawPrepMgr*, int> sCounts;
    return sCounts;
}

} // namespace

OVDrawPrepMgr::OVDrawPrepMgr()
{
    // Made before any manager is, the counts outlive every manager, static
    // ones included.
    PassCounts();
}

OVDrawPrepMgr::~OVDrawPrepMgr()
{
    // A later manager may be given the same address; it must not inherit an
    // open pass.
    PassCounts().erase(this);
}

void OVDrawPrepMgr::BeginDrawPass() {}

void OVDrawPrepMgr::EndDrawPass() {}

void OVDrawPrepMgr::EnterDraw(OVDrawPrepMgr* manager)
{
    if (manager == nullptr)
        return;
    if (PassCounts()[manager]++ == 0)
        manager->BeginDrawPass();
}

void OVDrawPrepMgr::LeaveDraw(OVDrawPrepMgr* manager)
{
    if (manager == nullptr)
        return;
    auto entry = PassCounts().find(manager);
    if (entry == PassCounts().end() || entry->second <= 0)
        return;
    if (--entry->second == 0)
        manager->EndDrawPass();
}
