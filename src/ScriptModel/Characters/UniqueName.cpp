#include "UniqueName.h"

#include "OVNumberText.h"

std::string MakeUniqueName(const std::vector<std::string>& names, const std::string& base)
{
    int highest = 0;
    for (const std::string& name : names) {
        if (name.compare(0, base.size(), base) != 0)
            continue;
        int number = StringToInt(name.substr(base.size()));
        // The bare base name, or one followed by no number, holds number 1.
        if (number == -1)
            number = 1;
        if (number > highest)
            highest = number;
    }
    if (highest == 0)
        return base;
    // Widened, so that a name ending in the largest int still gives a new one.
    return base + " " + std::to_string(static_cast<long long>(highest) + 1);
}
