/*
 * These tests drive the find and replace engine and the bookmark finder over scripts built in a
 * test window, then check the text, the selection and the undo steps. The fixture installs a
 * display manager that names the window's text pane as the front one, and the searches work on
 * that pane. A typical test builds paragraphs, sets the elements to search, places the caret,
 * calls ResetSearch and BuildElementFilter, and then finds or replaces. The flags go in before the
 * filter is built, and the tests build it again after changing them. Paragraph offsets count the
 * return, so a paragraph of nine letters at 0 puts the next one at 10.
 */
#include "GoToTestSupport.h"
#include "MatchReplacementCase.h"
#include "OVDialogFactory.h"
#include "OVDisplayMgr.h"
#include "OVDocFindReplace.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVFontDesc.h"
#include "OVParDataFinder.h"
#include "OVQuireFindReplace.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
#include "OVSet.h"
#include "OVStringResource.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A display manager whose front text display is the test window's pane, or
// none.
class FindSearchDisplayMgr : public OVDisplayMgr
{
public:
    // The display is borrowed from the fixture, and a null one stands for having no front script
    // window.
    explicit FindSearchDisplayMgr(OVTextDisplay* display) : mDisplay(display) {}
    OVDisplayPane* GetFrontDisplayPane() override { return nullptr; }
    OVTextDisplay* GetFrontTextPane() override { return mDisplay; }
    OVQuireDocument* GetFrontDocument() override { return nullptr; }
    OVSplitView* GetFrontSplitView() override { return nullptr; }
    bool IsFrontScriptWindow() override { return mDisplay != nullptr; }

    // Public so that a test can set it to null after SetUp and take the front pane away while the
    // script itself still exists.
    OVTextDisplay* mDisplay;
};

// Searches of the front script on the real engine, through a display
// manager that names the test window's pane.
class FindReplaceSearchTest : public GoToScriptWindowTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because Display() is needed to build the manager.
        GoToScriptWindowTest::SetUp();
        mManager = new FindSearchDisplayMgr(&Display());
        OVDisplayMgr::SetInstance(mManager);
    }
    void TearDown() override
    {
        // The manager goes before the base class takes the window down, since it holds a bare
        // pointer to that window's display.
        OVDisplayMgr::DeleteInstance();
        GoToScriptWindowTest::TearDown();
    }

    // Returns the paragraph's text without its return, so expected strings need no trailing break.
    std::string TextOf(std::size_t paragraph) const
    {
        return Text().GetText(OVRangeSpec(Paragraph(paragraph, false)), false, false);
    }
    // Every element of the script searched.
    void SearchEveryElement()
    {
        // The flags are kept by element name in the text's own data. They reach a search through
        // BuildElementFilter, so the tests call this first.
        for (const OVElement& element : Text().GetElementList()->GetElements())
            Text().GetTextData().mElementsUseList.SetFlag(element.GetName(), true);
    }
    OVFakeDialogFactory& Dialogs() { return mDialogs.Factory(); }

    // A second pointer to the installed manager, usable until TearDown deletes the instance; the
    // fixture does not delete it through this one.
    FindSearchDisplayMgr* mManager = nullptr;
};

// Found text without a lower-case letter puts the whole replacement in capitals, which is why "42"
// turns "abc" into "ABC". Otherwise a first character that is not lower case capitalises the first
// letter, so "1st" gives "First". Found text that starts in lower case leaves the replacement as
// typed: "HELLO" stays in capitals after "hello".
TEST(MatchReplacementCaseTest, TheReplacementTakesTheFoundTextsCase)
{
    struct Case
    {
        const char* found;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"HELLO", "world", "WORLD"}, {"Hello", "world", "World"}, {"hello", "world", "world"},
        {"hello", "HELLO", "HELLO"}, {"1st", "first", "First"},   {"42", "abc", "ABC"},
        {"Hello", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchReplacementCase(c.found, c.replacement), c.result) << c.found;
}

TEST_F(FindReplaceSearchTest, WholeWordsStandBetweenBoundaryCharacters)
{
    // Some literals are split after a hex escape because the escape takes in every hex digit that
    // follows: written in one piece, the c and a of "cat" would be read as part of the number. An
    // s or t is no hex digit, so "cat\xD5s" and "don\xD5t" need no split.
    struct Case
    {
        std::string text;
        std::string pattern;
        bool found;
    } cases[] = {
        {"the cat sat", "cat", true},
        {"(cat)", "cat", true},
        {"cat at the start", "cat", true},
        {"at the end a cat", "cat", true},
        {"\xD2"
         "cat\xD3",
         "cat", true},
        {"the cat's tail", "cat", false},
        {"two cats", "cat", false},
        {"a \xD4"
         "cat",
         "cat", false},
        {"cat\xD5s toy", "cat", false},
        // A curly apostrophe finds a straight one and the reverse.
        {"I don't", "don\xD5t", true},
        {"I don\xD5t", "don't", true},
    };
    for (const Case& c : cases) {
        Build({{OVElement::kActionType, c.text}});
        OVQuireFindReplace search;
        search.ResetSearch();
        // The third argument asks for whole words. The last is true in tests that only look for
        // matches; the end-of-script test passes false to get the question.
        EXPECT_EQ(search.FindNext(c.pattern, false, true, OVFindReplace::kForward, true), c.found)
            << c.text;
        if (c.found) {
            // The selection must cover exactly the match. The lengths agree even when the
            // apostrophes differ, because either form is one byte.
            EXPECT_EQ(Text().GetText(OVRangeSpec(Selection()), false, false).size(),
                      c.pattern.size())
                << c.text;
        }
    }
}

TEST_F(FindReplaceSearchTest, ReplaceChangesOnlyTheFoundTextInOneUndoStep)
{
    Build({{OVElement::kActionType, "Hello there, HELLO"}});
    OVQuireFindReplace search;
    // A selection that is not the find text is left alone.
    Select(0, 4);
    // ReplaceFound takes the replacement first and the find text second, the reverse of
    // ReplaceAll. Here 0 to 4 selects "Hell", which is not the whole find text.
    EXPECT_FALSE(search.ReplaceFound("bye", "hello"));
    EXPECT_EQ(TextOf(0), "Hello there, HELLO");
    // Case and straight or curly quotes do not count; the case carries over.
    Select(13, 18);
    EXPECT_TRUE(search.ReplaceFound("bye", "hello"));
    EXPECT_EQ(TextOf(0), "Hello there, BYE");
    Select(0, 5);
    EXPECT_TRUE(search.ReplaceFound("goodbye", "HELLO"));
    EXPECT_EQ(TextOf(0), "Goodbye there, BYE");
    // A single Undo takes back "Goodbye" and leaves "BYE", so each replacement is an undo step of
    // its own.
    Display().GetUndoMgr()->Undo();
    EXPECT_EQ(TextOf(0), "Hello there, BYE");
    // An empty find text replaces nothing.
    Select(0, 5);
    EXPECT_FALSE(search.ReplaceFound("x", ""));
    EXPECT_EQ(TextOf(0), "Hello there, BYE");
}

TEST_F(FindReplaceSearchTest, ReplaceAllKeepsTheCaretInPlace)
{
    // Each "cat" that becomes "kitten" adds three characters, and the caret moves by three for
    // each match that ends at or before it. At 7 both matches count, giving 13; at 3 the first has
    // just ended, giving 6; at 4 the result is 7; at 0 nothing lies before it.
    struct Case
    {
        int caret;
        int expected;
    } cases[] = {{7, 13}, {3, 6}, {4, 7}, {0, 0}};
    for (const Case& c : cases) {
        Build({{OVElement::kActionType, "cat cat"}});
        Select(c.caret, c.caret);
        OVQuireFindReplace search;
        search.ResetSearch();
        EXPECT_EQ(search.ReplaceAll("cat", "kitten", false, false), 2);
        EXPECT_EQ(TextOf(0), "kitten kitten");
        EXPECT_EQ(Selection(), OVGenericRange<int>(c.expected, c.expected)) << c.caret;
        // Replace All must leave the text unlocked, or the writer could not go on editing.
        EXPECT_FALSE(Text().IsLocked());
    }
}

TEST_F(FindReplaceSearchTest, ElementsLeftOutOfTheSearchArePassedOver)
{
    Build({{OVElement::kSceneHeadingType, "INT. CAT HOUSE"},
           {OVElement::kActionType, "A cat naps."},
           {OVElement::kDialogueType, "Cat!"}});
    SearchEveryElement();
    const std::string action = Text().GetElementList()->GetAction()->GetName();
    // With Action switched off, the search should go from "CAT" at offset 5 of the heading
    // straight to the dialogue.
    Text().GetTextData().mElementsUseList.SetFlag(action, false);
    OVDocFindReplace search;
    search.ResetSearch();
    search.BuildElementFilter();
    ASSERT_TRUE(search.FindNext("cat", false, false, OVFindReplace::kForward, true));
    EXPECT_EQ(Selection().mStart, Start(0) + 5);
    ASSERT_TRUE(search.FindNext("cat", false, false, OVFindReplace::kForward, true));
    EXPECT_EQ(Selection().mStart, Start(2));

    // An element the set does not list at all counts as left out.
    Text().GetTextData().mElementsUseList = OVSet();
    // The fresh set lists Action alone, so the heading and the dialogue are absent rather than
    // switched off. The one match left is at offset 2 of the action, and the next find fails.
    Text().GetTextData().mElementsUseList.SetFlag(action, true);
    Select(0, 0);
    search.ResetSearch();
    search.BuildElementFilter();
    ASSERT_TRUE(search.FindNext("cat", false, false, OVFindReplace::kForward, true));
    EXPECT_EQ(Selection().mStart, Start(1) + 2);
    EXPECT_FALSE(search.FindNext("cat", false, false, OVFindReplace::kForward, true));
}

TEST_F(FindReplaceSearchTest, AtAnEndOfTheScriptTheUserChoosesWhetherToGoOn)
{
    Build({{OVElement::kActionType, "cat one"}, {OVElement::kActionType, "cat two"}});
    SearchEveryElement();
    const std::string forward = OVStringResource(176).GetString();
    const std::string backward = OVStringResource(177).GetString();
    // An empty resource string would let the message comparison below pass without showing that
    // the right question was asked.
    ASSERT_FALSE(forward.empty());
    ASSERT_FALSE(backward.empty());
    // A found value of -1 means that no match is expected. The forward caret stands just after the
    // last "cat", and the backward caret at 0 has nothing before it, so both searches reach an end
    // at once. A yes carries the forward search round to the match at 0 and the backward one to
    // the match in the second paragraph.
    struct Case
    {
        int direction;
        int answer;
        std::int32_t caret;
        std::string question;
        std::int32_t found;
    } cases[] = {
        {OVFindReplace::kForward, OVDialogFactory::kNoAnswer, Start(1) + 3, forward, -1},
        {OVFindReplace::kForward, OVDialogFactory::kYesAnswer, Start(1) + 3, forward, 0},
        {OVFindReplace::kBackward, OVDialogFactory::kNoAnswer, 0, backward, -1},
        {OVFindReplace::kBackward, OVDialogFactory::kYesAnswer, 0, backward, Start(1)},
    };
    for (const Case& c : cases) {
        Select(c.caret, c.caret);
        // The fake factory keeps its message boxes from case to case, so they are cleared for the
        // count of one to hold.
        Dialogs().mMessageBoxes.clear();
        Dialogs().mNextAnswer = c.answer;
        OVDocFindReplace search;
        search.ResetSearch();
        search.BuildElementFilter();
        const bool found = search.FindNext("cat", false, false, c.direction, false);
        EXPECT_EQ(found, c.found >= 0) << c.question;
        if (found) {
            EXPECT_EQ(Selection(), OVGenericRange<int>(c.found, c.found + 3));
        }
        // This stops the test when no box was shown, since the next lines read the first entry.
        ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U);
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mMessage, c.question);
        EXPECT_EQ(Dialogs().mMessageBoxes[0].mButtonSet, OVDialogFactory::kYesNoButtons);
    }
    // Asked once per find: a wrapped search that finds nothing does not ask
    // again.
    Build({{OVElement::kActionType, "no match here"}});
    SearchEveryElement();
    Dialogs().mMessageBoxes.clear();
    // The answer is yes, so the search does wrap and comes to the end with nothing found; a second
    // box there would make the count two.
    Dialogs().mNextAnswer = OVDialogFactory::kYesAnswer;
    OVDocFindReplace search;
    search.ResetSearch();
    search.BuildElementFilter();
    EXPECT_FALSE(search.FindNext("cat", false, false, OVFindReplace::kForward, false));
    EXPECT_EQ(Dialogs().mMessageBoxes.size(), 1U);
}

// The matches lie at 0, 4 and 8. One search object is used throughout without a reset, so each
// step starts from the match selected by the last. Going forward it must start at the selection's
// end and going backward at its start: backward from 8 to 11 gives 4 to 7, not 8 again.
TEST_F(FindReplaceSearchTest, AChangeOfDirectionNeverFindsTheSelectedMatchAgain)
{
    Build({{OVElement::kActionType, "cat cat cat"}});
    OVQuireFindReplace search;
    Select(4, 4);
    search.ResetSearch();
    ASSERT_TRUE(search.FindNext("cat", false, false, OVFindReplace::kBackward, true));
    EXPECT_EQ(Selection(), OVGenericRange<int>(0, 3));
    ASSERT_TRUE(search.FindNext("cat", false, false, OVFindReplace::kForward, true));
    EXPECT_EQ(Selection(), OVGenericRange<int>(4, 7));
    ASSERT_TRUE(search.FindNext("cat", false, false, OVFindReplace::kForward, true));
    EXPECT_EQ(Selection(), OVGenericRange<int>(8, 11));
    ASSERT_TRUE(search.FindNext("cat", false, false, OVFindReplace::kBackward, true));
    EXPECT_EQ(Selection(), OVGenericRange<int>(4, 7));
}

TEST_F(FindReplaceSearchTest, WithoutADocumentWindowNothingIsFoundOrReplaced)
{
    Build({{OVElement::kActionType, "cat cat"}});
    // Only the manager loses the pane. The fixture still reaches the script, which lets the last
    // check show that its text did not change.
    mManager->mDisplay = nullptr;
    OVDocFindReplace search;
    search.ResetSearch();
    search.BuildElementFilter();
    EXPECT_FALSE(search.FindNext("cat", false, false, OVFindReplace::kForward, false));
    EXPECT_EQ(search.ReplaceAll("cat", "dog", false, false), 0);
    EXPECT_FALSE(search.ReplaceFound("dog", "cat"));
    EXPECT_EQ(search.GetCharAt(0), ' ');
    // Without a pane the range is reversed, with the largest int as its start and 0 as its end, so
    // it contains no position.
    EXPECT_EQ(search.GetTextRange(), OVGenericRange<int>(0x7FFFFFFF, 0));
    EXPECT_TRUE(Dialogs().mMessageBoxes.empty());
    EXPECT_EQ(TextOf(0), "cat cat");
}

TEST_F(FindReplaceSearchTest, TheParDataFinderStepsThroughBookmarksFromTheCaret)
{
    // Paragraphs starting at 0, 10, 200, 500, 900 and 960.
    Build({{OVElement::kActionType, std::string(9, 'a')},
           {OVElement::kActionType, std::string(189, 'b')},
           {OVElement::kActionType, std::string(299, 'c')},
           {OVElement::kActionType, std::string(399, 'd')},
           {OVElement::kActionType, std::string(59, 'e')},
           {OVElement::kActionType, "end"}});
    // The carets in the table are plain numbers, so these checks stop the test if the paragraphs
    // do not start where those numbers assume.
    ASSERT_EQ(Start(2), 200);
    ASSERT_EQ(Start(4), 900);
    OVSceneNumberMgr& numbers = Text().GetTextData().mSceneNumberMgr;
    for (const auto& [paragraph, name] :
         std::vector<std::pair<std::size_t, std::string>>{{1, "Ten"}, {2, "Two"}, {4, "Nine"}})
        numbers.SetNumberString(OVSceneNumberMgr::kBookmark, name,
                                OVTextPosition(Start(paragraph)));
    OVParDataFinder finder;
    finder.CollectAll(OVSceneNumberMgr::kBookmark, &Display());
    ASSERT_EQ(finder.GetItemCount(), 3U);
    // The bookmarks stand at 10, 200 and 900. Next wraps: from 950 it goes to 10. Previous does
    // not: from 5, with no bookmark before the caret, it goes to the first one at 10 rather than
    // to 900. A bookmark at the caret itself is stepped over, so 200 leads to 900 or back to 10,
    // except that Previous from the first one stays there.
    struct Case
    {
        std::int32_t caret;
        int direction;
        std::size_t paragraph;
    } cases[] = {
        {500, OVFinder::kNext, 4},     {500, OVFinder::kPrevious, 2}, {950, OVFinder::kNext, 1},
        {950, OVFinder::kPrevious, 4}, {5, OVFinder::kPrevious, 1},   {10, OVFinder::kPrevious, 1},
        {200, OVFinder::kNext, 4},     {200, OVFinder::kPrevious, 1},
    };
    for (const Case& c : cases) {
        Select(c.caret, c.caret);
        finder.FindNext(c.direction, &Display(), "");
        // Selected without its return.
        EXPECT_EQ(Selection(), Paragraph(c.paragraph, false)) << c.caret << " " << c.direction;
    }

    // By name: case does not count, the length does.
    Select(0, 0);
    finder.Find("nINE", &Display());
    EXPECT_EQ(Selection(), Paragraph(4, false));
    Select(0, 0);
    // "Nin" is only the beginning of "Nine", so nothing matches and the caret stays at 0.
    finder.Find("Nin", &Display());
    EXPECT_EQ(Selection(), OVGenericRange<int>(0, 0));
}

TEST_F(FindReplaceSearchTest, TheParDataFinderWritesAnEditedListBack)
{
    Build({{OVElement::kActionType, "one"},
           {OVElement::kActionType, "two"},
           {OVElement::kActionType, "three"}});
    OVSceneNumberMgr& numbers = Text().GetTextData().mSceneNumberMgr;
    numbers.SetNumberString(OVSceneNumberMgr::kBookmark, "A", OVTextPosition(Start(0)));
    numbers.SetNumberString(OVSceneNumberMgr::kBookmark, "B", OVTextPosition(Start(1)));
    numbers.SetNumberString(OVSceneNumberMgr::kLabel, "L", OVTextPosition(Start(1)));
    OVParDataFinder finder;
    finder.CollectAll(OVSceneNumberMgr::kBookmark, &Display());
    ASSERT_EQ(finder.GetItemCount(), 2U);
    // Rename the first, drop the second, add one at the third paragraph.
    finder.GetItem(0)->SetName("Renamed");
    // The list is copied after the rename, so its first item already carries the new name. "B" is
    // dropped simply by not being in it.
    std::vector<OVParDataObject> items{*finder.GetItem(0), OVParDataObject("New", Start(2))};
    // The derived type can reach the finder's item list and kind, which lets the test supply an
    // edited list without a dialog.
    struct EditableFinder : OVParDataFinder
    {
        void Set(std::vector<OVParDataObject> items, std::int32_t kind)
        {
            mItems = std::move(items);
            mKind = kind;
        }
    } writer;
    writer.Set(items, OVSceneNumberMgr::kBookmark);
    // The list stands for all the bookmarks of the text: a bookmark missing from it is removed,
    // not kept. The label shares the second paragraph with the dropped "B" and must survive.
    writer.ApplyToText(&Text());
    auto bookmarkAt = [&](std::size_t paragraph) {
        return numbers.GetNumberString(OVSceneNumberMgr::kBookmark,
                                       OVTextPosition(Start(paragraph)));
    };
    EXPECT_EQ(bookmarkAt(0), "Renamed");
    EXPECT_EQ(bookmarkAt(1), "");
    EXPECT_EQ(bookmarkAt(2), "New");
    // Other kinds are left alone.
    EXPECT_EQ(numbers.GetNumberString(OVSceneNumberMgr::kLabel, OVTextPosition(Start(1))), "L");
}

// The speeches of a dual dialogue are searched where the block stands: a
// match there selects the block, Replace and Replace All change its column
// in one undo step with the rest, and a left-out element is passed over
// there too.
TEST_F(FindReplaceSearchTest, ADualDialogueIsSearchedAndReplacedWhereItStands)
{
    Build({{OVElement::kActionType, "Sophie runs in."},
           {OVElement::kCharacterType, "SOPHIE"},
           {OVElement::kDialogueType, "Wait!"},
           {OVElement::kCharacterType, "BOB"},
           {OVElement::kDialogueType, "Sophie, no."},
           {OVElement::kActionType, "Sophie stops."}});
    SearchEveryElement();
    const std::int32_t item = Start(1);
    ASSERT_EQ(Text().InsertDualDialogue(OVTextPosition(item)), item);
    // The block is looked up again at each call, so the result shows the columns as they are at
    // that moment, including after an Undo or Redo.
    const auto columns = [this, item] {
        OVEmbeddedDualDialogue block(Text().GetEmbeddedRefAt(item).GetHandle(), &Text());
        return QuireTextTest::Text(*block.GetLeftText()) + "|" +
               QuireTextTest::Text(*block.GetRightText());
    };
    const std::string before = columns();
    ASSERT_EQ(before, "SOPHIE\rWait!|BOB\rSophie, no.");
    // The text after the block is kept to show later that Undo restores it too. The block itself
    // takes up two positions, hence item + 2.
    const std::string after =
        Text().GetText(OVRangeSpec(item + 2, Text().GetTextLength()), false, false);

    // Found in order: the action, the cue, the speech, the last action.
    Select(0, 0);
    OVDocFindReplace search;
    search.ResetSearch();
    search.BuildElementFilter();
    const OVGenericRange<int> blockRange(item, item + 2);
    ASSERT_TRUE(search.FindNext("sophie", false, true, OVFindReplace::kForward, true));
    EXPECT_EQ(Selection(), OVGenericRange<int>(0, 6));
    ASSERT_TRUE(search.FindNext("sophie", false, true, OVFindReplace::kForward, true));
    EXPECT_EQ(Selection(), blockRange);
    // The cue and the speech are separate matches, yet both select the same block. The selection
    // cannot tell them apart, so the search object has to remember which one it is at.
    ASSERT_TRUE(search.FindNext("sophie", false, true, OVFindReplace::kForward, true));
    EXPECT_EQ(Selection(), blockRange);
    // Replace changes the selected match alone, the speech's.
    EXPECT_TRUE(search.ReplaceSelection("sophie", "Sofia"));
    EXPECT_EQ(columns(), "SOPHIE\rWait!|BOB\rSofia, no.");
    EXPECT_EQ(Selection(), blockRange);
    ASSERT_TRUE(search.FindNext("sophie", false, true, OVFindReplace::kForward, true));
    EXPECT_EQ(Text().GetText(OVRangeSpec(Selection()), false, false), "Sophie");
    // After the replacement the search goes on beyond the block instead of finding the cue again.
    EXPECT_GT(Selection().mStart, item + 2);
    Display().GetUndoMgr()->Undo();
    EXPECT_EQ(columns(), before);

    // Replace All counts the matches in the block with the others; one
    // Undo takes them all back, Redo makes them again.
    Select(0, 0);
    search.ResetSearch();
    // The four are the first action, the cue, the speech and the last action. The cue becomes
    // "SOFIA" because the replacement takes the case of the text it replaces.
    EXPECT_EQ(search.ReplaceAll("Sophie", "Sofia", false, true), 4);
    EXPECT_EQ(columns(), "SOFIA\rWait!|BOB\rSofia, no.");
    EXPECT_EQ(Text().GetText(OVRangeSpec(0, 5), false, false), "Sofia");
    Select(0, 0);
    search.ResetSearch();
    EXPECT_FALSE(search.FindNext("Sophie", false, true, OVFindReplace::kForward, true));
    Display().GetUndoMgr()->Undo();
    EXPECT_EQ(columns(), before);
    EXPECT_EQ(Text().GetText(OVRangeSpec(0, 6), false, false), "Sophie");
    EXPECT_EQ(Text().GetText(OVRangeSpec(item + 2, Text().GetTextLength()), false, false), after);
    Display().GetUndoMgr()->Redo();
    EXPECT_EQ(columns(), "SOFIA\rWait!|BOB\rSofia, no.");
    // Brings the original names back, so the count below starts from four possible matches again.
    Display().GetUndoMgr()->Undo();

    // The Dialogue element left out: the speech in the block is passed over.
    Text().GetTextData().mElementsUseList.SetFlag(Text().GetElementList()->GetDialogue()->GetName(),
                                                  false);
    Select(0, 0);
    search.ResetSearch();
    search.BuildElementFilter();
    // Both actions and the cue still count, which makes three; the speech keeps "Sophie".
    EXPECT_EQ(search.ReplaceAll("Sophie", "Sofia", false, true), 3);
    EXPECT_EQ(columns(), "SOFIA\rWait!|BOB\rSophie, no.");
}

// In revision mode a replacement inside a block is marked with the active
// revision, as one in the script is.
TEST_F(FindReplaceSearchTest, AReplacementInADualDialogueCarriesTheActiveRevision)
{
    Build({{OVElement::kCharacterType, "ANN"},
           {OVElement::kDialogueType, "Go."},
           {OVElement::kCharacterType, "BOB"},
           {OVElement::kDialogueType, "Stay, Sophie."},
           {OVElement::kActionType, "They go."}});
    SearchEveryElement();
    ASSERT_EQ(Text().InsertDualDialogue(OVTextPosition(0)), 0);
    OVRevisionMgr& revisions = Text().GetTextData().mRevisionMgr;
    OVRevisionObject blue;
    blue.SetID(3);
    // The text gets a single revision, with ID 3, which is then made active. That same 3 is the
    // custom style expected on replaced text below.
    revisions.GetRevisions() = {blue};
    revisions.SetActiveRevision(3);
    revisions.SetRevisionMode(true);
    Select(0, 0);
    OVDocFindReplace search;
    search.ResetSearch();
    search.BuildElementFilter();
    EXPECT_EQ(search.ReplaceAll("Sophie", "Sofia", false, true), 1);
    OVEmbeddedDualDialogue block(Text().GetEmbeddedRefAt(0).GetHandle(), &Text());
    OVQuireText& right = *block.GetRightText();
    EXPECT_EQ(QuireTextTest::Text(right), "BOB\rStay, Sofia.");
    // In "BOB", return, "Stay, Sofia." the new word covers 10 to 15 and "Stay" covers 4 to 8. Only
    // the replaced word may carry the revision; the rest of the speech keeps style 0.
    EXPECT_EQ(right.GetFontDesc(OVRangeSpec(10, 15)).GetCustomStyle(), 3);
    EXPECT_EQ(right.GetFontDesc(OVRangeSpec(4, 8)).GetCustomStyle(), 0);
    // The block's own mark shows the revision on its lines.
    EXPECT_EQ(Text().GetFontDesc(OVRangeSpec(0, 2)).GetCustomStyle(), 3);
}
