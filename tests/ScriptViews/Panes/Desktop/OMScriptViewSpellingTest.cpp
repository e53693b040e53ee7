#include "OMScriptView.h"

#include "OMQuireTextPP.h"
#include "OMQuireTextViewController.h"
#include "OVSPAutoSpellChecker.h"
#include "OVSpellingError.h"
#include "ScriptViewTestSupport.h"
// The spelling tests' script over the real engine and dictionary.
#include "../../../Proofing/Spelling/Desktop/ScriptSpellingTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class OMScriptViewSpellingTest : public ScriptSpellingTest
{
};

// The script pane checks its text as the writer types: a missing capital
// counts in Action, not inside a parenthetical. Gone, the pane takes its
// checker with it.
TEST_F(OMScriptViewSpellingTest, ThePaneChecksTheScriptIgnoringMissingCapitalsInParentheticals)
{
    const struct
    {
        const char* mName;
        int mType;
        std::string mText;
        std::string mProblem;
    } cases[] = {
        {"action", OVElement::kActionType, "He waits. then goes.", "then"},
        {"parenthetical", OVElement::kParentheticalType, "(he waits. then goes)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        SetParagraphs(*mScript, {{c.mType, c.mText}});
        auto view = std::make_unique<OMScriptView>(
            new OMQuireTextViewController(mScript->GetTextShared()), nullptr);
        OMQuireTextPP& pane = *view->GetTextPane();
        auto* checker = dynamic_cast<OVSPAutoSpellChecker*>(pane.GetAutoSpellChecker().get());
        ASSERT_NE(checker, nullptr);
        EXPECT_EQ(checker->GetScriptText(), &Text());

        const OVSpellingError error = checker->FindErrorIn({0, Text().GetTextLength()});
        const std::string found = error.mKind == OVSpellingError::kNoError
                                      ? std::string()
                                      : Text().GetText(OVRangeSpec(error.mRange), false, false);
        EXPECT_EQ(found, c.mProblem);

        std::weak_ptr<OVAutoSpellChecker> held = pane.GetAutoSpellChecker();
        view.reset();
        EXPECT_TRUE(held.expired());
    }
}

} // namespace
