#include "OVScribefillListItem.h"

std::string OVScribefillListItem::GetRowText() const
{
    if (mShortcut == 0)
        return GetName();
    return std::string("[") + mShortcut + "] " + GetName();
}
