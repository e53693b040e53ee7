#pragma once

#include <cstdint>

// Matches a zero-terminated name against an entry "prefix[value", whose
// prefix may end in '*' to match any rest of the name. Answers the index just
// after the '[' when the name matches, else 0. Byte for byte, case-sensitive.
std::int32_t quire_match_name_pattern(const char* name, const char* entry);
