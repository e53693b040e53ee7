/*
 * Copies the set's name and keeps its address and index.
 */
#include "OMRevisionObjectItem.h"

#include "OVRevisionObject.h"

OMRevisionObjectItem::OMRevisionObjectItem(OVRevisionObject& revision, int index)
    : mDataItem(revision.GetName(), &revision, index)
{}
