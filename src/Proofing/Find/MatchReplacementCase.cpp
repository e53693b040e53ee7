/*
 * Fits a replacement to the case of the found text, testing for equal text first, then capitals
 * throughout, then the first two characters.
 */
#include "MatchReplacementCase.h"

#include "OVStringUtilities.h"

#include <cctype>

std::string MatchReplacementCase(const std::string& found, const std::string& replacement)
{
    if (CompareNoCase(found, replacement) == 0)
        return replacement;
    std::string result(replacement);
    if (IsAllUpperCase(found)) {
        UpperCaseRange(result.data(), result.data() + result.size());
        return result;
    }
    // Shorter texts show no pattern. "Cat" turns "dog" into "Dog"; "cat" leaves it alone.
    const auto first = static_cast<unsigned char>(found.size() >= 2 ? found[0] : 0);
    const auto second = static_cast<unsigned char>(found.size() >= 2 ? found[1] : 0);
    if (found.size() >= 2 && !std::islower(first) && std::islower(second) && !result.empty())
        UpperCaseRange(result.data(), result.data() + 1);
    return result;
}
