#pragma once

#include <cstdint>
#include <string>

// One typed parameter of a script-integration event or its reply: the
// keyword, the type and the bytes, as they travel.
struct OVScriptEventParameter
{
    std::uint32_t mKeyword = 0;
    std::uint32_t mType = 0;
    std::string mBytes;
};
