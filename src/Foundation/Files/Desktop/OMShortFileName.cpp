#include "OMShortFileName.h"

std::string MakeShortFileName(const std::string& base, char separator, const std::string& suffix)
{
    const std::string joined = base + separator + suffix;
    if (joined.size() <= kMaxShortFileNameLength)
        return joined;
    // The "_" that marks the cut takes the place of one more character.
    const std::size_t excess = joined.size() - (kMaxShortFileNameLength - 1);
    if (base.size() > excess)
        return base.substr(0, base.size() - excess) + "_" + separator + suffix;
    const std::string head = base.substr(0, 1) + "_";
    return head + separator + suffix.substr(0, kMaxShortFileNameLength - 1 - head.size());
}
