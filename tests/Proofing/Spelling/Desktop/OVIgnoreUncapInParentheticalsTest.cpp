/*
 * Checks the policy that forgives a missing capital inside parentheticals, first by asking it
 * directly about single characters, then through the spelling manager that holds it. The direct
 * test pins down where a parenthetical begins and ends. The second shows that other problems in
 * the same paragraph are still reported.
 */
#include "OVIgnoreUncapInParentheticals.h"

#include "ScriptSpellingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class OVIgnoreUncapInParentheticalsTest : public ScriptSpellingTest
{
};

TEST_F(OVIgnoreUncapInParentheticalsTest, OnlyAParentheticalParagraphIgnoresAMissingCapital)
{
    // Offsets 0, 10, 15 and 28.
    SetParagraphs(*mScript, {{OVElement::kActionType, "He waits."},
                             {OVElement::kCharacterType, "MARY"},
                             {OVElement::kParentheticalType, "(beat. then)"},
                             {OVElement::kDialogueType, "Go."}});
    OVIgnoreUncapInParentheticals policy(&Text());
    const struct
    {
        // "(beat. then)" fills offsets 15 to 26 and its return is 27, which still counts as
        // parenthetical; 28 already belongs to the dialogue.
        int mStart;
        bool mIgnored;
    } cases[] = {{0, false}, {3, false}, {10, false}, {15, true}, {27, true}, {28, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mStart);
        EXPECT_EQ(policy.ShouldIgnoreUncapitalized({c.mStart, c.mStart + 1}), c.mIgnored);
    }
    OVIgnoreUncapInParentheticals none(nullptr);
    // Offset 15 is ignored when there is a text, so the false here comes from the missing text
    // alone.
    EXPECT_FALSE(none.ShouldIgnoreUncapitalized({15, 16}));
}

TEST_F(OVIgnoreUncapInParentheticalsTest, AMissingCapitalIsMarkedInActionButNotInAParenthetical)
{
    const struct
    {
        const char* mName;
        int mType;
        std::string mText;
        std::vector<std::string> mProblems;
    } cases[] = {
        {"action", OVElement::kActionType, "He waits. then goes.", {"then"}},
        {"dialogue", OVElement::kDialogueType, "He waits. then goes.", {"then"}},
        {"parenthetical", OVElement::kParentheticalType, "(he waits. then goes)", {}},
        // Only capitals are forgiven there.
        {"misspelled in a parenthetical",
         OVElement::kParentheticalType,
         "(he waits. thne goes)",
         {"thne"}},
        {"repeated in a parenthetical",
         OVElement::kParentheticalType,
         "(he waits waits)",
         {"waits"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        // The paragraph under test comes second, after a correct one, so any problem found is its
        // own.
        SetParagraphs(*mScript, {{OVElement::kActionType, "They talk."}, {c.mType, c.mText}});
        EXPECT_EQ(ProblemWords(), c.mProblems);
    }
}
