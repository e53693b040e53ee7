#pragma once

#include <cstdint>
#include <string>

// A word found by OVWordTokenizer::NextWord: its bytes and [start, end).
struct OVWordToken
{
    std::string mWord;
    std::int32_t mStart = 0;
    std::int32_t mEnd = 0;
    bool mFound = false;
};
