#include "OVPascalString.h"

#include "OVStringUtilities.h"

#include <algorithm>

OVPascalString::OVPascalString(const std::string& text)
{
    CopyToPascalString(text, mBytes);
}

OVPascalString::OVPascalString(const OVPascalString& other)
{
    *this = other;
}

OVPascalString& OVPascalString::operator=(const OVPascalString& other)
{
    // Only the length byte and the characters it counts mean anything.
    if (this != &other)
        std::copy_n(other.mBytes, other.mBytes[0] + 1, mBytes);
    return *this;
}
