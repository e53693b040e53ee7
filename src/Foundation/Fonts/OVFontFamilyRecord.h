#pragma once

#include <cstdint>
#include <string>

// One installed font family as the font table keeps it. The two integers
// are always 0.
struct OVFontFamilyRecord
{
    std::string mName;
    std::int32_t mReserved1 = 0;
    std::int32_t mReserved2 = 0;

    bool operator==(const OVFontFamilyRecord&) const = default;
};
