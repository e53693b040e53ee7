/*
 * Tests the checker that works through a script's text in idle time and marks misspelled runs with
 * an adornment. It is built on a text and its spelling manager, queues regions to check, and
 * handles them in chunks through Process. While it is attached, words from the script's own lists
 * and its continued text also stop counting as problems, even when the manager is asked directly.
 * The last two tests cover the end of the script, after which the checker must queue and change
 * nothing.
 */
#include "OVSPAutoSpellChecker.h"

#include "OVCharacter.h"
#include "OVFontDesc.h"
#include "OVMoreContinued.h"
#include "OVNameObject.h"
#include "OVNotificationCenter.h"
#include "OVSPTextData.h"
#include "OVScriptNotifications.h"
#include "OVSpellCheckProcessor.h"
#include "ScriptSpellingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;

} // namespace

class OVSPAutoSpellCheckerTest : public ScriptSpellingTest
{
protected:
    // Idle passes over the whole text until nothing is queued. The text has
    // no window, so nothing of it is visible: the passes are not limited to
    // what is.
    static void RunUntilIdle(OVSPAutoSpellChecker& checker)
    {
        checker.SetVisibleOnly(false);
        // The limit of 100 passes keeps a queue that never empties from hanging the run; the check
        // after the loop then fails.
        for (int passes = 0; !checker.GetActiveRegion().empty() && passes < 100; ++passes)
            checker.Process(checker.GetChunkSize());
        EXPECT_TRUE(checker.GetActiveRegion().empty());
    }

    // The text of each run marked misspelled.
    std::vector<std::string> MarkedWords()
    {
        std::vector<std::string> words;
        int runStart = -1;
        const int length = Text().GetTextLength();
        // The loop goes one step past the last character, where nothing is marked, so that a run
        // reaching the end of the text is closed too.
        for (int i = 0; i <= length; ++i) {
            bool marked = false;
            if (i < length) {
                const OVFontDesc desc = Text().GetFontDesc(OVRangeSpec(i, i + 1));
                marked = desc.IsAdornmentStyleValid() &&
                         desc.GetAdornmentStyle() == OVSpellCheckProcessor::kMisspelledAdornment;
            }
            if (marked && runStart < 0)
                runStart = i;
            if (!marked && runStart >= 0) {
                words.push_back(Text().GetText(OVRangeSpec(runStart, i), false, false));
                runStart = -1;
            }
        }
        return words;
    }

    // Sends only the notice, with the script still alive, so a test can go on looking at the text.
    void PostScriptDestroyed()
    {
        OVNotificationCenter::Instance()->Post(kScriptDestroyedNotification, mScript->GetSender());
    }
};

TEST_F(OVSPAutoSpellCheckerTest, IdleCheckingMarksAMissingCapitalInActionButNotInAParenthetical)
{
    SetParagraphs(*mScript, {{OVElement::kActionType, "He waits. then he goes."},
                             {OVElement::kParentheticalType, "(smiling. then nodding)"},
                             {OVElement::kActionType, "She laughs. then the the door clsoes."}});
    Text().SetSelection(OVRangeSpec(0, 0), false);
    OVSPAutoSpellChecker checker(&Text(), Manager());
    EXPECT_EQ(checker.GetScriptText(), &Text());
    RunUntilIdle(checker);
    // In text order: the first "then" is from the opening paragraph and the other three words from
    // the last. The "then" of the parenthetical is absent.
    EXPECT_EQ(MarkedWords(), (std::vector<std::string>{"then", "then", "the", "clsoes"}));
}

TEST_F(OVSPAutoSpellCheckerTest, TheScriptsScribefillWordsAreIgnoredInFourCaseFormsOnly)
{
    OVSPTextData& data = Text().GetTextData();
    data.mCharacters.emplace_back("McZorvath");
    data.mCharacterExts.emplace_back("(QUORBLED)");
    data.mSceneLocations.emplace_back("BRIXTONIA DOCKS");
    // The accepted forms are the name as written, all capitals, only the first letter capital, and
    // all lower case; "mcZorvath" is none of these. "Brixtonia" shows that one word of a longer
    // location counts by itself.
    const struct
    {
        std::string mWord;
        bool mMarked;
    } cases[] = {
        {"McZorvath", false}, {"MCZORVATH", false}, {"Mczorvath", false}, {"mczorvath", false},
        {"mcZorvath", true},  {"McZORVATH", true},  {"Brixtonia", false}, {"brixtonia", false},
        {"BriXtonia", true},  {"Quorbled", false},
    };
    std::string sentence;
    // Each word stands in the middle of its own sentence, so its position gives no capitalisation
    // problem and each case yields one problem at most.
    for (const auto& c : cases)
        sentence += "He sees " + c.mWord + " now. ";

    // Without the script's checker the engine knows none of them.
    SetParagraphs(*mScript, {{OVElement::kActionType, sentence}});
    // Taken before the checker exists, since building it is what makes the script's words known.
    const std::vector<std::string> unknown = ProblemWords();
    EXPECT_EQ(unknown.size(), std::size(cases)) << testing::PrintToString(unknown);

    OVSPAutoSpellChecker checker(&Text(), Manager());
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.mMarked)
            expected.push_back(c.mWord);
    // No idle pass has run: the manager's own search already leaves out the script's words.
    EXPECT_EQ(ProblemWords(), expected);
}

TEST_F(OVSPAutoSpellCheckerTest, TheAutomaticContinuedTextIsIgnoredWhileTheScriptAddsIt)
{
    OVMoreContinued& settings = *Text().GetMoreContinued();
    settings.SetDialogueTop("(CONT'D)");
    SetParagraphs(*mScript, {{OVElement::kActionType, "He sees CONT'D now."}});
    ASSERT_EQ(ProblemWords(), std::vector<std::string>{"CONT'D"});

    settings.mAutoCharacterContinued = false;
    OVSPAutoSpellChecker checker(&Text(), Manager());
    EXPECT_EQ(ProblemWords(), std::vector<std::string>{"CONT'D"});
    // Switched on while the checker is alive and with no notification posted, so the setting must
    // be read at the time of the check.
    settings.mAutoCharacterContinued = true;
    EXPECT_TRUE(ProblemWords().empty());
}

TEST_F(OVSPAutoSpellCheckerTest, AfterScriptDestroyedRefreshesAndRequeuesChangeNothing)
{
    SetParagraphs(*mScript, {{OVElement::kActionType, "He sees McZorvath now."}});
    OVSPAutoSpellChecker checker(&Text(), Manager());
    RunUntilIdle(checker);
    ASSERT_EQ(MarkedWords(), std::vector<std::string>{"McZorvath"});

    // The mark from the finished pass is in place by now, so the final check can show that it is
    // neither removed nor renewed.
    PostScriptDestroyed();
    EXPECT_FALSE(checker.IsEnabled());
    EXPECT_EQ(checker.GetScriptText(), nullptr);

    // The name learned now does not reach the engine's cache.
    Text().GetTextData().mCharacters.emplace_back("McZorvath");
    EXPECT_EQ(ProblemWords(), std::vector<std::string>{"McZorvath"});
    // Invalidations and option changes queue nothing, and nothing runs.
    OVNotificationCenter::Instance()->Post(OVSpellCheckEngineImp::kOptionsChangedNotification);
    Manager()->InvalidateRange(OVRangeSpec(0, 5), true);
    EXPECT_TRUE(checker.GetPriorityRegion().empty());
    EXPECT_FALSE(checker.HasPendingWork());
    EXPECT_EQ(MarkedWords(), std::vector<std::string>{"McZorvath"});
}

TEST_F(OVSPAutoSpellCheckerTest, AScriptClosedUnderItsCheckerLeavesTheCheckerInert)
{
    SetParagraphs(*mScript, {{OVElement::kActionType, "He sees Zorvath now."}});
    // The panes share the text; the script may go first.
    const std::shared_ptr<OVSPText> text = mScript->GetTextShared();
    OVSPAutoSpellChecker checker(text.get(), Manager());
    ASSERT_TRUE(checker.IsEnabled());
    // From here on Text() must not be called, as it goes through mScript. The shared pointer above
    // keeps the text alive for the checker, which holds only a plain pointer to it.
    mScript.reset();
    EXPECT_FALSE(checker.IsEnabled());
    OVNotificationCenter::Instance()->Post(OVSpellCheckEngineImp::kOptionsChangedNotification);
    EXPECT_TRUE(checker.GetPriorityRegion().empty());
    EXPECT_FALSE(checker.HasPendingWork());
}
