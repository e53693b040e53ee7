/*
 * Looks a text up by wrapping its key for OVString.
 */
#include "OVCollabStrings.h"

#include "OVString.h"
#include "OVXMLStringKey.h"

std::string CollabText(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}
