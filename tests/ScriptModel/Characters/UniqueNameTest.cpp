/*
 * Checks the rule for picking a free name: take the highest number that follows the base name in
 * the list, add 1, and use the bare base name when no such number is above 0.
 */
#include "UniqueName.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(UniqueNameTest, TheNameFollowsTheHighestNumberInUse)
{
    struct Case
    {
        std::vector<std::string> mNames;
        const char* mAnswer;
    };
    // The highest number decides, not gaps or list order: 1 and 3 give 4 with 2 left unused, and 7
    // before 3 gives 8. Digits are read up to the first other character, so 12B counts as 12.
    const std::vector<Case> cases{
        {{}, "NEW CHARACTER"},
        {{"MARY", "JOHN", "NEW CHAR"}, "NEW CHARACTER"},
        {{"NEW CHARACTER"}, "NEW CHARACTER 2"},
        {{"NEW CHARACTER", "NEW CHARACTER 3"}, "NEW CHARACTER 4"},
        {{"NEW CHARACTER 7", "NEW CHARACTER 3"}, "NEW CHARACTER 8"},
        // Anything after the base name that is no number counts as 1.
        {{"NEW CHARACTERS"}, "NEW CHARACTER 2"},
        // Numbers of 0 or below leave the base name free.
        {{"NEW CHARACTER 0", "NEW CHARACTER -4"}, "NEW CHARACTER"},
        // The base name must match byte for byte, case included.
        {{"new character 5"}, "NEW CHARACTER"},
        {{"NEW CHARACTER 12B"}, "NEW CHARACTER 13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mAnswer);
        EXPECT_EQ(MakeUniqueName(c.mNames, "NEW CHARACTER"), c.mAnswer);
    }
}

TEST(UniqueNameTest, TheLargestNumberStillGivesANewName)
{
    // One above INT_MAX is 2147483648, so the sum has to be made in a type wider than int, here as
    // well as in MakeUniqueName.
    const std::string largest = "NEW CHARACTER " + std::to_string(INT_MAX);
    EXPECT_EQ(MakeUniqueName(std::vector<std::string>{largest}, "NEW CHARACTER"),
              "NEW CHARACTER " + std::to_string(static_cast<long long>(INT_MAX) + 1));
}

TEST(UniqueNameTest, ItemsAreNamedByTheGivenFunction)
{
    struct UniqueNameItem
    {
        std::string mName;
    };
    const std::vector<UniqueNameItem> items{{"NEW CHARACTER 2"}, {"ANNA"}};
    EXPECT_EQ(MakeUniqueName(items, "NEW CHARACTER",
                             [](const UniqueNameItem& item) { return item.mName; }),
              "NEW CHARACTER 3");
}

} // namespace
