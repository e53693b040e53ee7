#pragma once

#include "OVString.h"
#include "OVXMLStringKey.h"

#include <charconv>
#include <string>

// The online project client's texts of the string tables, by key.
inline std::string CorlanText(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

// A version number as the server writes it; 0 (no version) for anything
// but a plain unsigned decimal number.
inline unsigned int CorlanVersionNumber(const std::string& text)
{
    unsigned int version = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, version);
    return error == std::errc() && stop == end ? version : 0;
}
