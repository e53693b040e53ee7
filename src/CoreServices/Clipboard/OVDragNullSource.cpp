/*
 * Gives empty answers through one shared instance, whose address the drag state compares to tell
 * idle from dragging.
 */
#include "OVDragNullSource.h"

std::vector<std::string> OVDragNullSource::GetFlavors() const
{
    return {};
}

void OVDragNullSource::SourceHook() {}

bool OVDragNullSource::SourceQuery() const
{
    return false;
}

OVDragNullSource& OVDragNullSource::GetInstance()
{
    static OVDragNullSource sInstance;
    return sInstance;
}
