/*
 * Checks that a character cue splits into a name and an extension, both trimmed of white space,
 * with an empty string for a part the cue lacks.
 */
#include "CharacterCue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CharacterCueTest, TheNameAndTheExtensionComeApart)
{
    struct Case
    {
        std::string mCue;
        const char* mName;
        const char* mExtension;
    };
    // Of two extensions the first is in neither result: "(O.S.)" is lost below.
    const std::vector<Case> cases{
        {"MARY (V.O.) ", "MARY", "(V.O.)"},
        {" MARY (CONT'D)", "MARY", "(CONT'D)"},
        {"MARY\t", "MARY", ""},
        {"\r\tMARY", "MARY", ""},
        // The name stops at the first parenthesis, the extension starts at
        // the last.
        {"MARY (O.S.) (CONT'D)", "MARY", "(CONT'D)"},
        {"(V.O.)", "", "(V.O.)"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCue);
        EXPECT_EQ(StripCharacterExtension(c.mCue), c.mName);
        EXPECT_EQ(GetCharacterExtension(c.mCue), c.mExtension);
    }
}

} // namespace
