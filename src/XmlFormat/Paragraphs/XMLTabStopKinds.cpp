/*
 * Converts tab stop kinds to names and back through one table, whose order fixes the numbers:
 * moving an entry would change which kind a saved name yields.
 */
#include "XMLTabStopKinds.h"

#include <array>

namespace {

// Index = kind - 1.
const std::array<const char*, 4> kKindNames = {"Left", "Center", "Right", "Decimal"};

} // namespace

std::string TabStopKindToString(std::int32_t kind)
{
    if (kind < 1 || kind > static_cast<std::int32_t>(kKindNames.size()))
        return {};
    // The range check above keeps the index inside the table; kind 3 reads index 2, "Right".
    return kKindNames[static_cast<std::size_t>(kind - 1)];
}

std::int32_t StringToTabStopKind(const std::string& text)
{
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (text == kKindNames[i])
            return static_cast<std::int32_t>(i + 1);
    return 0;
}
