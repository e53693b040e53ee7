#pragma once

#include <cstdint>
#include <string>

// A paragraph found by its number string: where the paragraph starts (-1
// when none was found) and the string.
struct OVParDataInfo
{
    std::int32_t mOffset = -1;
    std::string mString;
};
