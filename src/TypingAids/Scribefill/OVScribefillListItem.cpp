/*
 * Builds a pop-up row's text, preferring the shown name to the stored one.
 */
#include "OVScribefillListItem.h"

std::string OVScribefillListItem::GetRowText() const
{
    const std::string& name = mShownName.empty() ? GetName() : mShownName;
    if (mShortcut == 0)
        return name;
    return std::string("[") + mShortcut + "] " + name;
}
