#include "FormatAssistantTestSupport.h"
#include "OVFormatAssistantFactory.h"
#include "OVFormatAssistantOptionsDialogImp.h"
#include "OVPreScanDialogImp.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVProofreaderIncrementalActionTaker.h"

#include <gtest/gtest.h>

#include <climits>

class FormatAssistantEngineTest : public FormatAssistantScriptTest
{
protected:
    void TearDown() override
    {
        mProofreader.reset();
        FormatAssistantScriptTest::TearDown();
    }
    OVProofreader& NewProofreader()
    {
        mProofreader = std::make_unique<OVProofreader>(false);
        return *mProofreader;
    }
    std::string Next() { return mProofreader->FindNextProblem(false, {}); }

    std::unique_ptr<OVProofreader> mProofreader;
};

// The first problem a walk from the first paragraph meets, and the
// paragraph it stops at (-1: none).
TEST_F(FormatAssistantEngineTest, TheFirstRuleBrokenNamesTheProblem)
{
    const struct Case
    {
        const char* name;
        FormatAssistantScriptTest::Paragraphs script;
        const OVStringResourceID& problem;
        int paragraph;
    } cases[] = {
        // Blanks and tabs alone are an empty paragraph, not a leading blank.
        {"blank paragraph",
         {{kFAAction, "Night."}, {kFAAction, " \t "}, {kFAAction, "Day."}},
         kOrvaneFAEmptyParagraphStr,
         1},
        {"leading tab", {{kFAAction, "\tIndented."}}, kOrvaneFAWalkCameBackStr, -1},
        {"leading blank",
         {{kFAAction, "Night."}, {kFAAction, " Day."}},
         kOrvaneFAInitialBlankStr,
         1},
        // A cue without its speech is not also tested for repetition.
        {"cue without dialogue",
         {{kFAAction, "Night."},
          {kFACue, "JOHN"},
          {kFADialogue, "Hi."},
          {kFACue, "JOHN"},
          {kFAAction, "He goes."}},
         kOrvaneFACharacterWithoutDialogueStr,
         3},
        {"cue, parenthetical, dialogue",
         {{kFAAction, "Night."}, {kFACue, "JOHN"}, {kFAParen, "(softly)"}, {kFADialogue, "Hi."}},
         kOrvaneFAWalkCameBackStr,
         -1},
        {"dialogue after action",
         {{kFAAction, "Night."}, {kFADialogue, "Hi."}},
         kOrvaneFADialogueWithoutCharacterStr,
         1},
        {"dialogue after parenthetical",
         {{kFAAction, "Night."}, {kFACue, "ANN"}, {kFAParen, "(aside)"}, {kFADialogue, "Hi."}},
         kOrvaneFAWalkCameBackStr,
         -1},
        // The neighbours wrap: the first Dialogue follows the last cue,
        // which is followed by it.
        {"wrapping speech",
         {{kFADialogue, "Hi."}, {kFAAction, "Night."}, {kFACue, "JOHN"}},
         kOrvaneFAWalkCameBackStr,
         -1},
        // Across the wrap a one-speech script is that speaker twice.
        {"one speech", {{kFACue, "JOHN"}, {kFADialogue, "Hi."}}, kOrvaneFASameCharacterTwiceStr, 0},
        {"first dialogue after last action",
         {{kFADialogue, "Hi."}, {kFACue, "JOHN"}, {kFAAction, "Night."}},
         kOrvaneFADialogueWithoutCharacterStr,
         0},
        // The same speaker again: extension cut, case ignored.
        {"same speaker",
         {{kFAAction, "Night."},
          {kFACue, "john"},
          {kFADialogue, "Hi."},
          {kFACue, "JOHN (CONT'D)"},
          {kFADialogue, "Again."}},
         kOrvaneFASameCharacterTwiceStr,
         3},
        {"same speaker after a parenthetical",
         {{kFAAction, "Night."},
          {kFACue, "john"},
          {kFAParen, "(softly)"},
          {kFADialogue, "Hi."},
          {kFACue, "JOHN (CONT'D)"},
          {kFADialogue, "Again."}},
         kOrvaneFASameCharacterTwiceStr,
         4},
        {"same speaker after action",
         {{kFAAction, "Night."},
          {kFACue, "john"},
          {kFADialogue, "Hi."},
          {kFAAction, "He waits."},
          {kFACue, "JOHN"},
          {kFADialogue, "Again."}},
         kOrvaneFAWalkCameBackStr,
         -1},
        {"another speaker",
         {{kFAAction, "Night."},
          {kFACue, "JOHN"},
          {kFADialogue, "Hi."},
          {kFACue, "ANN"},
          {kFADialogue, "Hello."}},
         kOrvaneFAWalkCameBackStr,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildScript(c.script);
        NewProofreader();
        EXPECT_EQ(Next(), Main(c.problem));
        if (c.paragraph >= 0) {
            EXPECT_EQ(mProofreader->GetCurrentRange(), Paragraph(c.paragraph, true));
            EXPECT_EQ(Selection(), Paragraph(c.paragraph, true));
            EXPECT_TRUE(mProofreader->HasError());
            EXPECT_FALSE(mProofreader->IsDone());
        } else {
            EXPECT_FALSE(mProofreader->HasError());
            EXPECT_TRUE(mProofreader->IsDone());
        }
    }
}

TEST_F(FormatAssistantEngineTest, AWalkThatFindsNothingEndsAfterTheStartingParagraph)
{
    BuildScript({{kFAAction, "One."}, {kFAAction, "Two."}, {kFAAction, "Three."}});
    Select(Start(1) + 1, Start(1) + 1);
    NewProofreader();
    EXPECT_EQ(Next(), Main(kOrvaneFAWalkCameBackStr));
    EXPECT_TRUE(mProofreader->IsDone());
    // The paragraph it ended on is noted, not selected: the caret is back.
    EXPECT_EQ(Selection(), OVGenericRange<int>(Start(1) + 1, Start(1) + 1));
    EXPECT_EQ(mProofreader->GetSavedRange(), Paragraph(2, true));
    EXPECT_EQ(mProofreader->GetCorrection(), "");

    // The empty paragraph after a final break is never examined: as a cue
    // it would break a rule.
    BuildScript({{kFAAction, "One."}, {kFAAction, "Two."}}, true);
    const int length = Text().GetTextLength();
    Script().SetElementType(kFACue, OVRangeSpec(length, length), true);
    ASSERT_EQ(Text().GetElementTypeAt(OVTextPosition(length)), kFACue);
    NewProofreader();
    EXPECT_EQ(Next(), Main(kOrvaneFAWalkCameBackStr));
}

// A walk that finds nothing selects nothing the writer did not: the caret
// goes back where the writer left it (a selection's start), or where the
// last fix left it, through problems shown and ignored on the way.
TEST_F(FormatAssistantEngineTest, WindowTellsTruthAWalkThatFindsNothingSelectsNothing)
{
    const Paragraphs clean = {{kFAAction, "FADE IN:"},
                              {kFACue, "JOHN"},
                              {kFADialogue, "Hi."},
                              {kFAAction, "He goes."},
                              {kFAAction, "Night."}};
    const Paragraphs twoProblems = {{kFAAction, "Night."},
                                    {kFAAction, ""},
                                    {kFAAction, "Day."},
                                    {kFAAction, " Dusk."},
                                    {kFAAction, "Dawn."}};
    enum Step
    {
        kIgnore,
        kFix,
    };
    const struct
    {
        const char* name;
        Paragraphs script;
        // The writer's selection (paragraph, offset within, length).
        int paragraph;
        int within;
        int length;
        std::vector<Step> steps;
        // Where the caret ends: -1 where the writer left it, else the
        // offset the last fix left it at.
        int caret;
    } cases[] = {
        {"caret in the first paragraph", clean, 0, 3, 0, {}, -1},
        {"caret at a cue's end", clean, 1, 4, 0, {}, -1},
        {"a word selected", clean, 3, 3, 5, {}, -1},
        {"both problems ignored", twoProblems, 2, 1, 0, {kIgnore, kIgnore}, -1},
        // The empty paragraph deleted leaves the caret at the end of the one
        // before; the blank then removed leaves it before its return.
        {"a fix then an ignore", twoProblems, 4, 2, 0, {kFix, kIgnore}, 6},
        {"both fixed", twoProblems, 0, 0, 0, {kFix, kFix}, 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildScript(c.script);
        const int start = Start(static_cast<std::size_t>(c.paragraph)) + c.within;
        Select(start, start + c.length);
        NewProofreader();
        for (const Step step : c.steps) {
            const std::string problem = Next();
            ASSERT_NE(problem, Main(kOrvaneFAWalkCameBackStr));
            EXPECT_EQ(Selection(), mProofreader->GetCurrentRange());
            if (step == kFix)
                mProofreader->Fix();
            else
                mProofreader->Ignore();
        }
        ASSERT_EQ(Next(), Main(kOrvaneFAWalkCameBackStr));
        const int caret = c.caret < 0 ? start : c.caret;
        EXPECT_EQ(Selection(), OVGenericRange<int>(caret, caret));
        EXPECT_EQ(Text().GetSelection(), OVGenericRange<int>(caret, caret));
        // Asked again, it walks again from there and stays.
        ASSERT_EQ(Next(), Main(kOrvaneFAWalkCameBackStr));
        EXPECT_EQ(Selection(), OVGenericRange<int>(caret, caret));
    }
}

TEST_F(FormatAssistantEngineTest, AnEmptyTextIsItsOwnNeighbour)
{
    const struct
    {
        int type;
        const OVStringResourceID& problem;
    } cases[] = {{kFACue, kOrvaneFACharacterWithoutDialogueStr},
                 {kFADialogue, kOrvaneFADialogueWithoutCharacterStr},
                 {kFAAction, kOrvaneFAWalkCameBackStr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SetText(Text(), "");
        Script().SetElementType(c.type, OVRangeSpec(0, 0), true);
        Select(0, 0);
        NewProofreader();
        EXPECT_EQ(Next(), Main(c.problem));
        EXPECT_EQ(mProofreader->GetCurrentRange(), OVGenericRange<int>(0, 0));
        // Nothing to delete, and an empty place cannot be ignored.
        mProofreader->Ignore();
        mProofreader->Fix();
        EXPECT_EQ(Text().GetTextLength(), 0);
        EXPECT_EQ(Next(), Main(c.problem));
    }
}

TEST_F(FormatAssistantEngineTest, FixRemovesTheLeadingBlanksInOneUndoStep)
{
    BuildScript({{kFACue, "   JOHN"}, {kFADialogue, "Hi."}});
    NewProofreader();
    ASSERT_EQ(Next(), Main(kOrvaneFAInitialBlankStr));
    EXPECT_EQ(mProofreader->GetCorrection(), Main(kOrvaneFAInitialBlankFixStr));
    mProofreader->Fix();
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{"JOHN", "Hi."}));
    EXPECT_EQ(Selection(), OVGenericRange<int>(4, 4));
    EXPECT_EQ(Text().GetElementTypeAt(OVTextPosition(0)), kFACue);
    EXPECT_EQ(mProofreader->GetProblem(), "");
    EXPECT_EQ(Display().GetUndoMgr()->GetUndoCount(), 1);
    Display().GetUndoMgr()->Undo();
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{"   JOHN", "Hi."}));
}

TEST_F(FormatAssistantEngineTest, FixDeletesAnEmptyParagraphOrALoneCue)
{
    const struct
    {
        const char* name;
        FormatAssistantScriptTest::Paragraphs script;
        const OVStringResourceID& problem;
        const OVStringResourceID& correction;
        std::vector<std::string> after;
    } cases[] = {
        {"empty",
         {{kFAAction, "Night."}, {kFAAction, ""}, {kFAAction, "Day."}},
         kOrvaneFAEmptyParagraphStr,
         kOrvaneFAEmptyParagraphFixStr,
         {"Night.", "Day."}},
        {"lone cue",
         {{kFAAction, "Night."}, {kFACue, "JOHN"}, {kFAAction, "Day."}},
         kOrvaneFACharacterWithoutDialogueStr,
         kOrvaneFACharacterWithoutDialogueFixStr,
         {"Night.", "Day."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BuildScript(c.script);
        const std::vector<std::string> before = AllParagraphs();
        NewProofreader();
        ASSERT_EQ(Next(), Main(c.problem));
        EXPECT_EQ(mProofreader->GetCorrection(), Main(c.correction));
        mProofreader->Fix();
        EXPECT_EQ(AllParagraphs(), c.after);
        // The caret one character before the deleted paragraph's place.
        EXPECT_EQ(Selection(), OVGenericRange<int>(Start(1) - 1, Start(1) - 1));
        EXPECT_EQ(Display().GetUndoMgr()->GetUndoCount(), 1);
        Display().GetUndoMgr()->Undo();
        EXPECT_EQ(AllParagraphs(), before);
    }
}

// Problems without a correction: Fix only forgets the problem (the walk
// would otherwise stop the program on an internal check).
TEST_F(FormatAssistantEngineTest, FixOfAProblemWithoutCorrectionChangesNothing)
{
    const FormatAssistantScriptTest::Paragraphs scripts[] = {
        {{kFAAction, "Night."}, {kFADialogue, "Hi."}},
        {{kFAAction, "Night."},
         {kFACue, "JOHN"},
         {kFADialogue, "Hi."},
         {kFACue, "JOHN"},
         {kFADialogue, "Again."}},
    };
    for (const auto& script : scripts) {
        BuildScript(script);
        NewProofreader();
        const std::string problem = Next();
        ASSERT_TRUE(problem == Main(kOrvaneFADialogueWithoutCharacterStr) ||
                    problem == Main(kOrvaneFASameCharacterTwiceStr))
            << problem;
        EXPECT_EQ(mProofreader->GetCorrection(), Main(kOrvaneFANoCorrectionStr));
        const std::vector<std::string> before = AllParagraphs();
        EXPECT_NO_THROW(mProofreader->Fix());
        EXPECT_EQ(AllParagraphs(), before);
        EXPECT_EQ(mProofreader->GetProblem(), "");
        EXPECT_EQ(Display().GetUndoMgr()->GetUndoCount(), 0);
    }
}

// The writer clicked elsewhere between the walk and Fix: the correction
// must not land on another paragraph.
TEST_F(FormatAssistantEngineTest, FixLeavesAParagraphTheProblemWasNotFoundIn)
{
    BuildScript(
        {{kFAAction, " Night."}, {kFAAction, "Day."}, {kFAAction, ""}, {kFAAction, "Dusk."}});
    NewProofreader();
    ASSERT_EQ(Next(), Main(kOrvaneFAInitialBlankStr));
    Select(Start(1) + 1, Start(1) + 1);
    mProofreader->Fix();
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{" Night.", "Day.", "", "Dusk."}));

    ASSERT_EQ(Next(), Main(kOrvaneFAEmptyParagraphStr));
    Select(0, 0);
    mProofreader->Fix();
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{" Night.", "Day.", "", "Dusk."}));
    EXPECT_EQ(Display().GetUndoMgr()->GetUndoCount(), 0);
}

TEST_F(FormatAssistantEngineTest, IgnoreSkipsOnlyThatProblemInThatParagraph)
{
    // A cue with a leading blank and no speech: ignoring the blank brings
    // up the missing speech.
    BuildScript({{kFACue, " JOHN"}, {kFAAction, "Night."}, {kFAAction, " Day."}});
    NewProofreader();
    ASSERT_EQ(Next(), Main(kOrvaneFAInitialBlankStr));
    EXPECT_EQ(mProofreader->GetCurrentRange(), Paragraph(0, true));
    mProofreader->Ignore();
    EXPECT_EQ(Next(), Main(kOrvaneFAInitialBlankStr));
    EXPECT_EQ(mProofreader->GetCurrentRange(), Paragraph(2, true));
    mProofreader->Ignore();
    EXPECT_EQ(Next(), Main(kOrvaneFACharacterWithoutDialogueStr));
    EXPECT_EQ(mProofreader->GetCurrentRange(), Paragraph(0, true));
    mProofreader->Ignore();
    EXPECT_EQ(Next(), Main(kOrvaneFAWalkCameBackStr));

    // A new proofreader has forgotten them.
    NewProofreader();
    CaretAtEnd();
    EXPECT_EQ(Next(), Main(kOrvaneFAInitialBlankStr));

    // Ranges stored before the text shrank name nothing that is there: the
    // walk goes on over the shorter text.
    mProofreader->AddIgnoredRange(Main(kOrvaneFAEmptyParagraphStr), {500, 900});
    BuildScript({{kFAAction, "Night."}, {kFAAction, ""}, {kFAAction, "Day."}});
    EXPECT_EQ(Next(), Main(kOrvaneFAEmptyParagraphStr));
}

TEST_F(FormatAssistantEngineTest, ARuleSwitchedOffPassesItsParagraphs)
{
    BuildScript({{kFAAction, "Night."},
                 {kFAAction, ""},
                 {kFAAction, " Day."},
                 {kFADialogue, "Hi."},
                 {kFACue, "JOHN"},
                 {kFAAction, "x"}});
    NewProofreader();
    mProofreader->SetNoEmptyElement(false);
    mProofreader->SetNoInitialSpace(false);
    mProofreader->SetCharPrecedeDlg(false);
    EXPECT_EQ(Next(), Main(kOrvaneFACharacterWithoutDialogueStr));
    mProofreader->SetCharHaveDlg(false);
    EXPECT_TRUE(mProofreader->IsCurrentRuleDisabled());
    EXPECT_FALSE(mProofreader->HasError());
    EXPECT_EQ(Next(), Main(kOrvaneFAWalkCameBackStr));
}

TEST_F(FormatAssistantEngineTest, WithoutAFrontPaneThereIsNoWalk)
{
    BuildScript({{kFAAction, ""}});
    mDisplayMgr->mDisplay = nullptr;
    NewProofreader();
    EXPECT_FALSE(mProofreader->HasDisplay());
    EXPECT_EQ(Next(), Main(kOrvaneFANoProblemHereStr));
    EXPECT_FALSE(mProofreader->IsDone());
    mProofreader->Fix();
    mProofreader->Ignore();
    EXPECT_EQ(mProofreader->GetCorrection(), "");
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{""}));
}

// A factory that remembers what the Format Assistant window would show.
class PreScanRecordingFactory : public OVFormatAssistantFactory
{
public:
    void ShowFormatAssistant() override
    {
        ++mShown;
        if (!OVDisplayMgr::Instance()->GetFrontTextPane())
            return;
        mCaretWhenShown =
            OVDisplayMgr::Instance()->GetFrontTextPane()->GetTextInterface()->GetRange(
                kSelectionRangeSpec);
        OVProofreader window(false);
        mFirstShown = window.FindNextProblem(false, {});
        mFirstShownRange = window.GetCurrentRange();
    }
    std::unique_ptr<OVFormatAssistantOptionsDialogImp> CreateOptionsDialog() override
    {
        return nullptr;
    }
    std::unique_ptr<OVPreScanDialogImp> CreatePreScanDialog() override { return nullptr; }

    int mShown = 0;
    OVGenericRange<int> mCaretWhenShown;
    std::string mFirstShown;
    OVGenericRange<int> mFirstShownRange;
};

TEST_F(FormatAssistantEngineTest, ThePreScanCountsTheProblemsAndHandsOverToTheWindow)
{
    auto* factory = new PreScanRecordingFactory;
    OVFormatAssistantFactory::SetInstance(factory);
    // Three problems in three paragraphs, the first paragraph among them.
    BuildScript({{kFACue, " JOHN"}, {kFADialogue, "Hi."}, {kFAAction, ""}, {kFADialogue, "Bye."}});
    {
        OVProofreaderIncrementalActionTaker scan(&Display());
        EXPECT_EQ(scan.GetWorkCount(), Text().GetTextLength());
        int position = 0;
        int steps = 0;
        while (steps < 10) {
            ++steps;
            if (!scan.TakeStep(position))
                break;
        }
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(scan.GetProblemCount(), 3);
    }
    CaretAtEnd();
    EXPECT_FALSE(RunFormatAssistantPreScan(&Text()));
    bool messageShown = false;
    for (const std::string& call : mDialogs.mLog.mCalls)
        messageShown = messageShown || call == "SetMessage " + Main(kOrvaneFAPreScanProgressStr);
    EXPECT_TRUE(messageShown);
    EXPECT_EQ(factory->mShown, 1);
    EXPECT_EQ(factory->mCaretWhenShown, OVGenericRange<int>(0, 0));
    // A walk from the first paragraph meets it last.
    EXPECT_EQ(factory->mFirstShown, Main(kOrvaneFAEmptyParagraphStr));
    EXPECT_EQ(factory->mFirstShownRange, Paragraph(2, true));
    EXPECT_FALSE(Text().IsLocked());

    // The print dialogs took the focus: the script is scanned all the same,
    // not passed as free of problems.
    mDisplayMgr->mDisplay = nullptr;
    mDisplayMgr->mDocument = nullptr;
    CaretAtEnd();
    EXPECT_FALSE(RunFormatAssistantPreScan(&Text()));
    EXPECT_EQ(factory->mShown, 2);
    mDisplayMgr->mDisplay = &Display();
    mDisplayMgr->mDocument = &mDocument->SP();

    // Nothing to report: printing goes on and no window opens.
    BuildScript({{kFAAction, "Night."}, {kFACue, "JOHN"}, {kFADialogue, "Hi."}});
    EXPECT_TRUE(RunFormatAssistantPreScan(&Text()));
    EXPECT_EQ(factory->mShown, 2);
    OVFormatAssistantFactory::DeleteInstance();
}
