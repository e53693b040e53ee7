/*
 * Out-of-line constructor and destructor for a row's data; the set isn't owned.
 */
#include "OMRevisionDataItem.h"

#include <utility>

OMRevisionDataItem::OMRevisionDataItem(std::string name, OVRevisionObject* revision, int index)
    : mName(std::move(name)), mRevision(revision), mIndex(index)
{}

OMRevisionDataItem::~OMRevisionDataItem() = default;
