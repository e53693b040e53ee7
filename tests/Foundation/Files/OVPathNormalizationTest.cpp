#include "OVPathNormalization.h"

#include <gtest/gtest.h>

namespace {

TEST(OVPathNormalizationTest, ResolvesDotsLexically)
{
    const struct
    {
        const char* path;
        const char* normalized;
    } cases[] = {
        {"/a/b/../c", "/a/c"},
        {"/a/./b", "/a/b"},
        {"/a/b/..", "/a/"},
        {"/a/.", "/a/"},
        {"a//b", "a//b"},
        {"/a/b/../../c", "/c"},
        // Only the leading separator is held: nothing to remove.
        {"/../a", "/a"},
        // A first component of a relative path is never removed.
        {"a/../b", "a/b"},
        {"\\a\\b\\..\\c", "\\a\\c"},
        {"/a\\b/../c", "/a\\c"},
        {"/Users/x/Script.ovx", "/Users/x/Script.ovx"},
        {"", ""},
        {"/", "/"},
        // UTF-8 names pass through byte for byte.
        {"/Szene/\xE6\x9D\xB1\xE4\xBA\xAC/../b", "/Szene/b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizePath(c.path), c.normalized) << c.path;
}

} // namespace
