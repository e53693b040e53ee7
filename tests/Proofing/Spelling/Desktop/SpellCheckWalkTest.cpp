/*
 * Drives the spelling walk and the spelling items of the context menu over a script window's text,
 * and checks the words found, the text left behind, the questions, beeps, notifications and undo.
 * The walk tests set a text and a selection, step with Next or WalkToEnd, and answer through the
 * dialog's methods, while the questions at the end of a stretch take the answer set in the dialog
 * factory. The menu tests ask the display for its items with the caret at a problem and then
 * execute a command by its number. Positions are character offsets, and a paragraph's mark counts
 * as one character.
 */
#include "SpellCheckWalkTestSupport.h"

#include <QTest>
#include <QWidget>

namespace {

const char kSpellWalkDone[] = "The spelling check is complete.";
const char kSpellWalkEndOfText[] = "The end of the text has been reached.";
const char kSpellWalkSelectionDone[] = "The selection has been checked.";
// Changing this text moves the offsets used below. Counted from the "A" at 0, "sta" lies at 6 to 9
// and "dgo" at 27 to 30, so a caret at 14 stands between the two and a selection of 2 to 12 covers
// "cat sta on".
const char kSpellWalkText[] = "A cat sta on the mat and a dgo ran.";

} // namespace

TEST_F(SpellCheckWalkTest, TheWalkEndsAsItBeganAndAsksWhereItMayGoOn)
{
    struct Case
    {
        const char* where;
        int start;
        int end;
        std::vector<std::string> words;
        std::vector<std::string> asked;
    } cases[] = {
        // From the start: both words, then only the final message.
        {"caret at the start", 0, 0, {"sta", "dgo"}, {kSpellWalkDone}},
        // From the middle: to the end, then from the start up to the caret.
        {"caret in the middle", 14, 14, {"dgo", "sta"}, {kSpellWalkEndOfText, kSpellWalkDone}},
        // A selection: its words only, then the rest of the text, then the
        // beginning.
        {"selection",
         2,
         12,
         {"sta", "dgo"},
         {kSpellWalkSelectionDone, kSpellWalkEndOfText, kSpellWalkDone}},
    };
    for (const Case& c : cases) {
        // The boxes pile up over the whole test, so each case starts from an empty list; otherwise
        // Asked would also return the questions of the cases before it.
        mDialogs.Factory().mMessageBoxes.clear();
        // One setting answers the whole case: the selection case gets Yes to two questions in a
        // row without setting it again.
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kYesAnswer;
        Walk(kSpellWalkText, c.start, c.end);
        EXPECT_EQ(WalkToEnd(), c.words) << c.where;
        EXPECT_EQ(Asked(), c.asked) << c.where;
        EXPECT_TRUE(mWalk->IsFinished()) << c.where;
        const std::vector<OVFakeMessageBox>& boxes = mDialogs.Factory().mMessageBoxes;
        // An empty list has no last box to look at, so the test stops here instead of going on to
        // back().
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().mButtonSet, OVDialogFactory::kOKButtons) << c.where;
        // The last box just reports the end, so it has OK alone; the ones before it ask whether to
        // go on. Writing i + 1 < size() keeps the unsigned arithmetic from wrapping, as size() - 1
        // would on an empty list.
        for (std::size_t i = 0; i + 1 < boxes.size(); ++i)
            EXPECT_EQ(boxes[i].mButtonSet, OVDialogFactory::kYesNoButtons) << c.where;
    }
}

TEST_F(SpellCheckWalkTest, EachProblemIsScrolledIntoView)
{
    // A long script with one misspelling far below the first screen and one
    // near the top: the walk starts between them, goes down, then wraps up.
    std::vector<std::pair<int, std::string>> paragraphs(
        160, {OVElement::kActionType, "The rain falls on the roof."});
    // The two words differ in their last letter, so the text at each stop tells which paragraph
    // the walk has reached.
    paragraphs[140].second = "The rain fallz on the roof.";
    paragraphs[2].second = "The rain fallq on the roof.";
    Build(paragraphs);
    QWidget* window = mWindow->GetNSWindow();
    window->resize(700, 500);
    window->show();
    // Scrolling and caret visibility depend on a window that is really on screen at its final
    // size, so the test waits for it before it selects.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Select(Start(70), Start(70));
    // Paragraph 70 is brought into view first, so that both misspellings, 70 and 68 paragraphs
    // away, start off screen and the walk itself has to scroll to them.
    Display().ScrollToSelection();
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kYesAnswer;
    // The walk is set up by hand because Walk would rebuild the text as a single paragraph.
    mWalk = std::make_unique<OVSpellCheckDialog>();
    mWalk->StartWalk();
    for (const char* word : {"fallz", "fallq"}) {
        SCOPED_TRACE(word);
        const OVSpellingError problem = Next();
        ASSERT_NE(problem.mKind, OVSpellingError::kNoError);
        EXPECT_EQ(Text().GetText(OVRangeSpec(problem.mRange), false, false), word);
        // Next has already called ShowProblem, which is what must have scrolled.
        EXPECT_TRUE(Display().IsCaretVisible());
        // Without an answer the walk would not move on from "fallz" to the wrap and "fallq".
        mWalk->Ignore();
    }
}

TEST_F(SpellCheckWalkTest, NoAtTheEndOfASelectionEndsTheWalkThere)
{
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
    Walk(kSpellWalkText, 2, 12);
    // "dgo" at 27 lies past the selection's end at 12, so it would turn up here if the No were not
    // respected.
    EXPECT_EQ(WalkToEnd(), std::vector<std::string>{"sta"});
    EXPECT_EQ(Asked(), std::vector<std::string>{kSpellWalkSelectionDone});
    EXPECT_TRUE(mWalk->IsFinished());
}

TEST_F(SpellCheckWalkTest, ReplacingMovesTheWalksEndByTheChangeOfLength)
{
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
    // The selection ends just before "dgo": the walk must still stop there
    // after "sta" grew by four characters.
    OVSpellCheckDialog& walk = Walk(kSpellWalkText, 2, 23);
    // The end is read from the walk before the replacement, so the check below measures the shift
    // itself.
    const int end = walk.GetWalkRange().mEnd;
    ASSERT_EQ(Next().mKind, OVSpellingError::kMisspelled);
    walk.Replace("started");
    // "started" has seven characters and "sta" three, so the end moves from 23 to 27. The text
    // behind it moves as well, and "dgo" now begins at 31, still outside the walk.
    EXPECT_EQ(walk.GetWalkRange().mEnd, end + 4);
    EXPECT_EQ(AllText().substr(0, 22), "A cat started on the m");
    // With the end in the right place no further word is found, and the one question asked is the
    // one for a finished selection.
    EXPECT_EQ(Next().mKind, OVSpellingError::kNoError);
    EXPECT_EQ(Asked(), std::vector<std::string>{kSpellWalkSelectionDone});
}

TEST_F(SpellCheckWalkTest, ReplaceAllTakesEachOccurrencesCaseAlsoBeforeTheStart)
{
    // The caret at 9 stands right before "TEH", so the first "Teh", at 0 to 3, lies before the
    // walk's start.
    OVSpellCheckDialog& walk = Walk("Teh cat. TEH dog saw teh end.", 9, 9);
    const OVSpellingError problem = Next();
    ASSERT_EQ(problem.mKind, OVSpellingError::kMisspelled);
    EXPECT_EQ(Text().GetText(OVRangeSpec(problem.mRange), false, false), "TEH");
    // One call changes three words, each in its own pattern: "Teh" to "The", "TEH" to "THE" and
    // "teh" to "the". The replacement is given in lower case.
    walk.ReplaceAll("the");
    // The comparison stops at 29 characters because AllText also returns the paragraph mark.
    EXPECT_EQ(AllText().substr(0, 29), "The cat. THE dog saw the end.");
    EXPECT_EQ(mBeeps, 0);

    // A secure text beeps and keeps its words.
    OVSpellCheckDialog& secure = Walk("Teh cat.", 0, 0);
    ASSERT_EQ(Next().mKind, OVSpellingError::kMisspelled);
    // The text is locked after the problem is found and selected, so the refusal comes from
    // ReplaceAll and not from a missing selection. The second Walk replaced the dialog, so the
    // reference from the first one must not be used from here on.
    Text().SetReadOnly(true);
    secure.ReplaceAll("the");
    Text().SetReadOnly(false);
    EXPECT_EQ(AllText().substr(0, 8), "Teh cat.");
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(SpellCheckWalkTest, DeletingARepeatedWordTakesTheCharacterBeforeIt)
{
    OVSpellCheckDialog& walk = Walk("I saw the the dog.", 0, 0);
    const OVSpellingError problem = Next();
    ASSERT_EQ(problem.mKind, OVSpellingError::kRepeatedWord);
    // The problem is the second "the", at 10 to 13, and not the pair.
    EXPECT_EQ(problem.mRange, OVGenericRange<int>(10, 13));
    // The blank at 9 goes with the word, so 9 to 13 is removed and a single blank stays before
    // "dog".
    walk.DeleteSelection(true);
    EXPECT_EQ(AllText().substr(0, 14), "I saw the dog.");
    // The walk goes on from where the removed stretch began, 9, not from the old start of the
    // word.
    EXPECT_EQ(walk.GetWalkRange().mStart, 9);
}

TEST_F(SpellCheckWalkTest, LearnAddsTheWordBeforeItsLastFullStop)
{
    SpellWalkUsageRecorder usage;
    OVUserDictionary* dictionary = OVSpellCheckEngineImp::Instance()->GetUserDictionary();
    ASSERT_NE(dictionary, nullptr);
    OVSpellCheckDialog& walk = Walk("Fruit etc. Zorblax.", 0, 0);
    // 6 to 10 is "etc." with its full stop. The selection is made by hand because Learn works on
    // what is selected, whether or not the walk stopped there.
    Select(6, 10);
    walk.Learn();
    EXPECT_EQ(dictionary->GetWords(), std::vector<std::string>{"etc"});
    EXPECT_EQ(usage.mEvents, std::vector<std::string>{"Learn Word"});

    // Ignore All and Ignore report themselves.
    Walk("Zorblax and zorblax.", 0, 0);
    ASSERT_EQ(Next().mKind, OVSpellingError::kMisspelled);
    // Ignoring "Zorblax" covers "zorblax" too, so the next step finds nothing. The calls go
    // through mWalk because each Walk makes a new dialog and ends the one that walk refers to.
    mWalk->IgnoreAll();
    EXPECT_EQ(Next().mKind, OVSpellingError::kNoError);
    Walk("Quaxle here.", 0, 0);
    ASSERT_EQ(Next().mKind, OVSpellingError::kMisspelled);
    mWalk->Ignore();
    EXPECT_EQ(usage.mEvents, (std::vector<std::string>{"Learn Word", "Ignore All", "Ignore Word"}));
}

TEST_F(SpellCheckWalkTest, AnswersThatNeedASelectionBeepWithoutOne)
{
    OVSpellCheckDialog& walk = Walk(kSpellWalkText, 3, 3);
    const std::string before = AllText();
    // The caret at 3 selects nothing, so these four answers have nothing to act on: each beeps
    // once and leaves the text as it was.
    walk.Replace("x");
    walk.ReplaceAll("x");
    walk.DeleteSelection(true);
    walk.SkipSelection();
    EXPECT_EQ(mBeeps, 4);
    EXPECT_EQ(AllText(), before);

    // Without a front text nothing is walked and nothing happens.
    static_cast<SpellWalkDisplayMgr*>(OVDisplayMgr::Instance())->mDisplay = nullptr;
    // Starting again is what makes the walk notice that the front text is gone; it then holds no
    // spell manager.
    walk.StartWalk();
    EXPECT_FALSE(walk.HasSpellManager());
    EXPECT_EQ(Next().mKind, OVSpellingError::kNoError);
    walk.Replace("x");
    // The count stays at 4: without a text Replace is silent, unlike the case of a text without a
    // selection.
    EXPECT_EQ(mBeeps, 4);
}

TEST_F(SpellCheckWalkTest, ALowerCaseStartInsideAParentheticalIsNoProblem)
{
    OVSpellCheckEngineImp::Instance()->SetCheckCap(true);
    struct Case
    {
        int type;
        int kind;
    } cases[] = {
        {OVElement::kParentheticalType, OVSpellingError::kNoError},
        {OVElement::kActionType, OVSpellingError::kUncapitalized},
    };
    for (const Case& c : cases) {
        Build({{OVElement::kCharacterType, "MARA"}, {c.type, "(fine. then go)"}});
        // "MARA" and its paragraph mark take 0 to 5, so the caret stands at the start of the
        // second paragraph.
        Select(5, 5);
        mWalk = std::make_unique<OVSpellCheckDialog>();
        mWalk->StartWalk();
        // The walk starts after the beginning of the text, so reaching the end brings up a
        // question; No ends it there. The Action row shows that the same words are a problem
        // elsewhere, so the first row cannot pass just because the check is off.
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
        EXPECT_EQ(Next().mKind, c.kind) << c.type;
    }
}

// ---- The spelling items of the context menu and their commands ----

namespace {

// The parts of a menu item the tests compare. Titles are left out, as suggestions depend on the
// dictionary.
struct SpellItemShape
{
    int mId;
    bool mEnabled;
    std::string mKind;
};

std::vector<SpellItemShape> SpellItemShapes(const OVSpellCheckedTextPane::Items& items)
{
    std::vector<SpellItemShape> shapes;
    for (const auto& item : items)
        shapes.push_back({item->GetCommandId(), item->IsEnabled(), item->GetKind()});
    return shapes;
}

// Comparing two vectors of shapes needs this operator, and it is found because it stands in the
// same namespace as the type.
bool operator==(const SpellItemShape& a, const SpellItemShape& b)
{
    return a.mId == b.mId && a.mEnabled == b.mEnabled && a.mKind == b.mKind;
}

// Lets GoogleTest print the shapes in a failure message instead of their raw bytes.
std::ostream& operator<<(std::ostream& out, const SpellItemShape& shape)
{
    return out << "{" << shape.mId << "," << shape.mEnabled << "," << shape.mKind << "}";
}

} // namespace

TEST_F(SpellCheckWalkTest, TheContextMenuOffersWhatTheProblemAtTheCaretNeeds)
{
    OVSpellCheckEngineImp::Instance()->SetCheckCap(true);
    ASSERT_NE(Display().GetAutoSpellChecker(), nullptr);
    const SpellItemShape separator{0, true, "seperator"};
    struct Case
    {
        const char* text;
        int caret;
        std::vector<SpellItemShape> head;
    } cases[] = {
        {"A cat sat.", 3, {separator, {61558, false, ""}}},
        {"A cat sta.",
         7,
         {separator,
          {10000, true, "command"},
          {10001, true, "command"},
          {10003, true, "command"},
          separator}},
        {"I saw the the dog.", 11, {separator, {10000, true, "command"}, {10002, true, "command"}}},
        {"Fine. then it ends.", 7, {separator, {10000, true, "command"}, {10004, true, "command"}}},
    };
    for (const Case& c : cases) {
        Build({{OVElement::kActionType, c.text}});
        Select(c.caret, c.caret);
        const OVSpellCheckedTextPane::Items items = Display().GetContextMenuItems(&Text());
        std::vector<SpellItemShape> shapes = SpellItemShapes(items);
        // The list is cut at the length of the expected head just below, which needs at least that
        // many items.
        ASSERT_GE(shapes.size(), c.head.size()) << c.text;
        const std::vector<SpellItemShape> suggestions(shapes.begin() + c.head.size(), shapes.end());
        shapes.resize(c.head.size());
        EXPECT_EQ(shapes, c.head) << c.text;
        // The suggestions: at most nine, ids on from 1250.
        EXPECT_LE(suggestions.size(), 9u) << c.text;
        for (std::size_t i = 0; i < suggestions.size(); ++i)
            EXPECT_EQ(suggestions[i],
                      (SpellItemShape{1250 + static_cast<int>(i), true, "spelling"}))
                << c.text;
    }
    // Left by the last case: "then" takes 6 to 10 in "Fine. then it ends."
    EXPECT_EQ(Display().GetProblemRange(), OVGenericRange<int>(6, 10));

    // The search begins at the word 100 characters before the caret.
    std::string far = "A cat sta";
    while (far.size() < 170)
        far += " and";
    // The loop stops at 173 characters, the first length from 9 in steps of four that reaches 170,
    // and this makes 179. The caret at 176 then stands inside "here", far more than 100 characters
    // after "sta" at 6.
    far += " here.";
    Build({{OVElement::kActionType, far}});
    Select(static_cast<int>(far.size()) - 3, static_cast<int>(far.size()) - 3);
    // Item 0 is the separator, so item 1 tells the outcome: the disabled entry also shown for a
    // correct word.
    EXPECT_EQ(Display().GetContextMenuItems(&Text()).at(1)->GetCommandId(), 61558);

    // A pane without its checker has no spelling items.
    const auto checker = Display().GetAutoSpellChecker();
    // The local copy keeps hold of the checker, so the pane can be given the same one back
    // afterwards.
    Display().ResetAutoSpellChecker();
    EXPECT_TRUE(Display().GetContextMenuItems(&Text()).empty());
    Display().SetAutoSpellChecker(checker);
}

TEST(SpellingContextItemsTest, SuggestionItemsStayUniqueWithConsecutiveIds)
{
    OVSpellCheckedTextPane::Items items;
    const std::vector<std::string> words{"a", "b", "c", "b", "d", "e",
                                         "f", "g", "h", "i", "j", "k"};
    EXPECT_EQ(
        OVSpellCheckedTextPane::AddContextMenuItemsFromList(items, words, 1250, 9, "spelling"), 9);
    ASSERT_EQ(items.size(), 9u);
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->GetCommandId(), 1250 + static_cast<int>(i));
        titles.push_back(items[i]->GetTitle());
    }
    // The second "b" takes neither an id nor a place in the count, so the nine items run from "a"
    // to "i" and "j" and "k" are left out.
    EXPECT_EQ(titles, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g", "h", "i"}));
    // A count of 0 takes every string.
    OVSpellCheckedTextPane::Items all;
    EXPECT_EQ(OVSpellCheckedTextPane::AddContextMenuItemsFromSet(all, {"x", "y"}, 1260, 0, "t"), 2);
}

TEST_F(SpellCheckWalkTest, TheSpellingCommandsChangeTheTextInOneUndoStep)
{
    // The third suggestion, the caret after it, one Undo back.
    Build({{OVElement::kActionType, "A cat sta here."}});
    Select(7, 7);
    // The items are not looked at, but the menu is built before each command, as it is when a user
    // picks from it.
    Display().GetContextMenuItems(&Text());
    const std::vector<std::string> suggestions =
        OVSpellCheckEngineImp::Instance()->GetSuggestions("sta");
    ASSERT_GE(suggestions.size(), 3u);
    // Suggestion ids count from 1250, so 1252 is the entry at index 2.
    EXPECT_TRUE(Display().ExecuteCommand(1252));
    EXPECT_EQ(AllText().substr(0, 6 + suggestions[2].size()), "A cat " + suggestions[2]);
    const int after = 6 + static_cast<int>(suggestions[2].size());
    EXPECT_EQ(Selection(), OVGenericRange<int>(after, after));
    Display().GetUndoMgr()->Undo();
    EXPECT_EQ(FirstParagraph(), "A cat sta here.");
    // An index past the engine's list changes nothing.
    Display().GetContextMenuItems(&Text());
    // 1259 stands for index 9, one past the nine suggestions a menu offers.
    EXPECT_TRUE(Display().ExecuteCommand(1259));
    // An engine list of ten or more does have an entry at index 9, so the unchanged text is
    // checked just for shorter lists.
    if (suggestions.size() < 10) {
        EXPECT_EQ(FirstParagraph(), "A cat sta here.");
    }

    // Capitalize Word: the first letter only, the caret after the word.
    OVSpellCheckEngineImp::Instance()->SetCheckCap(true);
    Build({{OVElement::kActionType, "Fine. then it ends."}});
    Select(7, 7);
    Display().GetContextMenuItems(&Text());
    EXPECT_TRUE(Display().ExecuteCommand(10004));
    EXPECT_EQ(FirstParagraph(), "Fine. Then it ends.");
    // "Then" takes 6 to 10, and the caret moves from inside the word to its end.
    EXPECT_EQ(Selection(), OVGenericRange<int>(10, 10));
    Display().GetUndoMgr()->Undo();
    EXPECT_EQ(FirstParagraph(), "Fine. then it ends.");

    // Delete Repeated Word takes a blank with the word.
    struct Case
    {
        // The first text would pass whichever blank is taken. In the other two no blank follows
        // the repeated word, so the one before it must go, or "the ." and a trailing blank would
        // be left.
        const char* text;
        int caret;
        const char* result;
    } cases[] = {
        {"the the cat", 5, "the cat"},
        {"the the.", 5, "the."},
        {"at the end the the", 16, "at the end the"},
    };
    for (const Case& c : cases) {
        Build({{OVElement::kActionType, c.text}});
        Select(c.caret, c.caret);
        Display().GetContextMenuItems(&Text());
        EXPECT_TRUE(Display().ExecuteCommand(10002)) << c.text;
        EXPECT_EQ(FirstParagraph(), c.result) << c.text;
        // One Undo must bring back the word and its blank together.
        Display().GetUndoMgr()->Undo();
        EXPECT_EQ(FirstParagraph(), c.text) << c.text;
    }
}

TEST_F(SpellCheckWalkTest, LearnFromTheMenuTellsTheSpellingWindow)
{
    SpellWalkUsageRecorder usage;
    struct AdditionCounter : OVObserver
    {
        void Notify(const OVNotification&) override { ++mCount; }
        int mCount = 0;
    } additions;
    OVNotificationCenter::Instance()->AddObserver(&additions, "Addition to User Dictionary");
    Build({{OVElement::kActionType, "A cat sta here."}});
    Select(7, 7);
    Display().GetContextMenuItems(&Text());
    EXPECT_TRUE(Display().ExecuteCommand(10001));
    // The counter is a local object, so it has to leave the centre before the test returns.
    OVNotificationCenter::Instance()->RemoveObserver(&additions, "");
    // Learning posts one addition, which is what an open spelling window listens for to refresh
    // its word list.
    EXPECT_EQ(additions.mCount, 1);
    EXPECT_EQ(usage.mEvents, std::vector<std::string>{"Learn Word"});
    EXPECT_EQ(OVSpellCheckEngineImp::Instance()->GetUserDictionary()->GetWords(),
              std::vector<std::string>{"sta"});
}
