#pragma once

#include "OMRevisionDataItem.h"

class OVRevisionObject;

// One row of the revisions list, holding its data item.
class OMRevisionObjectItem
{
public:
    OMRevisionObjectItem(OVRevisionObject& revision, int index);

    OMRevisionDataItem& GetDataItem() { return mDataItem; }
    const OMRevisionDataItem& GetDataItem() const { return mDataItem; }

private:
    OMRevisionDataItem mDataItem;
};
