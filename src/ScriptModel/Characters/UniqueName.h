#pragma once

#include <string>
#include <vector>

// A name not yet taken: the base name, or the base name, a blank and one
// more than the highest number that follows the base name in a name in use.
// A name that is the base name followed by no number counts as number 1.
std::string MakeUniqueName(const std::vector<std::string>& names, const std::string& base);

// The same over any items, each named by nameOf.
template <typename Items, typename NameOf>
std::string MakeUniqueName(const Items& items, const std::string& base, NameOf nameOf)
{
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(nameOf(item));
    return MakeUniqueName(names, base);
}
