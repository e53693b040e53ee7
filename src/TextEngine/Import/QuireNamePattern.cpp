#include "QuireNamePattern.h"

std::int32_t quire_match_name_pattern(const char* name, const char* entry)
{
    std::int32_t i = 0;
    while (entry[i] != '\0' && entry[i] != '[' && entry[i] != '*') {
        if (name[i] != entry[i])
            return 0;
        ++i;
    }
    if (entry[i] == '*') {
        // Any rest of the name; the value follows the star's '['.
        ++i;
        return entry[i] == '[' ? i + 1 : 0;
    }
    if (entry[i] != '[' || name[i] != '\0')
        return 0;
    return i + 1;
}
