#pragma once

#include "OMStringConversion.h"
#include "OVCollabStrings.h"

#include <QString>

// A session text of the string tables, for a widget.
inline QString CollabQText(const char* key)
{
    return StdStringToQString(CollabText(key));
}
