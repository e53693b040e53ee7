/*
 * Runs the finders for scenes, paragraphs, pages, revisions, script notes and paragraph data
 * against a small script, and checks the selection each one leaves behind. Most tests build
 * paragraphs, place a selection, call Find or FindNext and compare the new selection, the running
 * count of beeps and any message boxes. The revision tests mostly go through the script pane's
 * command factories instead of calling the finder. Some finders take a static hook, which a test
 * must clear again because it captures local variables. The last test checks the names and
 * payloads of the navigation messages without a window.
 */
#include "GoToTestSupport.h"
#include "OVCommandUIObject.h"
#include "OVDeletionMgr.h"
#include "OVFindReplace.h"
#include "OVFontDesc.h"
#include "OVLockedPageMgr.h"
#include "OVNavigateSceneMessage.h"
#include "OVNavigateScriptNoteMessage.h"
#include "OVNavigateScriptNoteNoScrollMessage.h"
#include "OVPageFinder.h"
#include "OVPageRangeSpec.h"
#include "OVParDataFinder.h"
#include "OVParagraphFinder.h"
#include "OVRevisionFinder.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSceneFinder.h"
#include "OVSceneNumberMgr.h"
#include "OVScriptNoteFinder.h"
#include "OVScriptPaneCommandFactory.h"
#include "OVSecureScriptPaneCommandFactory.h"
#include "OVSelectCharacterArcMessage.h"
#include "OVSelectSceneMessage.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVString.h"
#include "OVTabKeyMessage.h"
#include "OVTextPosition.h"
#include "OVWatermarkChangedMessage.h"
#include "OVXMLStringKey.h"
#include "SplitViewTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

class GoToFindersTest : public GoToScriptWindowTest
{
protected:
    OVSceneNumberMgr& Numbers() const { return Text().GetTextData().mSceneNumberMgr; }
};

TEST_F(GoToFindersTest, TheSceneFinderGoesToANumberOrTheNextHeading)
{
    Build({{OVElement::kActionType, "Before"},
           {OVElement::kSceneHeadingType, "INT. ONE"},
           {OVElement::kActionType, "Middle"},
           {OVElement::kSceneHeadingType, "EXT. TWO"},
           {OVElement::kActionType, "End"}});
    Numbers().SetNumberString(OVSceneNumberMgr::kSceneNumber, "12.1", OVTextPosition(Start(3)));
    OVSceneFinder finder;
    // "12" reaches the heading numbered "12.1", so the label need not be given in full.
    finder.Find("12", &Display());
    EXPECT_EQ(Selection(), Paragraph(3, false));
    // An unknown, empty or dot-only number leaves the caret where it was, and the beep count
    // checked further down shows that it is silent too.
    for (const char* unknown : {"99", "", "."}) {
        Select(2, 2);
        finder.Find(unknown, &Display());
        EXPECT_EQ(Selection(), OVGenericRange<int>(2, 2)) << unknown;
    }

    // The caret stands inside "Middle", between the two headings, so each direction has one to
    // find.
    Select(Start(2) + 1, Start(2) + 1);
    finder.FindNext(OVFinder::kNext, &Display(), "");
    EXPECT_EQ(Selection(), Paragraph(3, false));
    finder.FindNext(OVFinder::kPrevious, &Display(), "");
    EXPECT_EQ(Selection(), Paragraph(1, false));
    EXPECT_EQ(mBeeps, 0);
    // There is no heading before the first one: the finder beeps and keeps the selection. The beep
    // counts in this test add up from call to call.
    finder.FindNext(OVFinder::kPrevious, &Display(), "");
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(Selection(), Paragraph(1, false));
    // The heading the caret stands on does not count as the next one, so the last heading has no
    // successor.
    Select(Start(3), Start(3));
    finder.FindNext(OVFinder::kNext, &Display(), "");
    EXPECT_EQ(mBeeps, 2);
    // Without a display nothing happens.
    finder.FindNext(OVFinder::kNext, nullptr, "");
    // The count stays at 2, so a null display does not even cause a beep.
    finder.Find("12", nullptr);
    EXPECT_EQ(mBeeps, 2);
}

// A searcher that records what it was asked.
class RecordingGoToSearcher : public OVFindReplace
{
public:
    explicit RecordingGoToSearcher(std::vector<std::string>& log) : mLog(log) {}
    bool IsAcceptableMatch(bool, const OVGenericRange<int>&) override { return true; }
    // The log entry proves that a search reached this object; the empty range leaves it no text to
    // go through.
    OVGenericRange<int> GetTextRange() override
    {
        mLog.push_back("searched");
        return {0, 0};
    }
    char GetCharAt(int) override { return ' '; }
    OVGenericRange<int> GetSelection() override { return {0, 0}; }
    void SelectRange(const OVRangeSpec&) override {}
    bool ReplaceFound(const std::string&, const std::string&) override { return false; }
    void DidSelectMatch() override {}
    void BeginReplaceAll() override {}
    void EndReplaceAll() override {}

private:
    // Held by reference, so the log must outlive the searcher.
    std::vector<std::string>& mLog;
};

TEST_F(GoToFindersTest, TheParagraphFinderStepsThroughAnElementsParagraphs)
{
    Build({{OVElement::kCharacterType, "ANNA"},
           {OVElement::kDialogueType, "First."},
           {OVElement::kActionType, "She leaves."},
           {OVElement::kDialogueType, "Second."}});
    OVParagraphFinder finder;
    // The element is chosen by its name, and the search goes on from the current selection:
    // paragraph 1 first, then 3, then a beep as no dialogue is left.
    finder.FindNext(OVFinder::kNext, &Display(), "Dialogue");
    EXPECT_EQ(Selection(), Paragraph(1, false));
    finder.FindNext(OVFinder::kNext, &Display(), "Dialogue");
    EXPECT_EQ(Selection(), Paragraph(3, false));
    finder.FindNext(OVFinder::kNext, &Display(), "Dialogue");
    EXPECT_EQ(mBeeps, 1);
    finder.FindNext(OVFinder::kPrevious, &Display(), "Character");
    EXPECT_EQ(Selection(), Paragraph(0, false));
    // An unknown element name differs from a search that runs out: nothing moves and nothing
    // beeps.
    finder.FindNext(OVFinder::kNext, &Display(), "No Such Element");
    EXPECT_EQ(Selection(), Paragraph(0, false));
    EXPECT_EQ(mBeeps, 1);

    // With no searcher installed the text is not found.
    EXPECT_EQ(finder.GetSearcher(), nullptr);
    EXPECT_FALSE(finder.FindText(OVFinder::kNext, &Display(), "", "First"));
    // Declared before the finder that uses it, so it is destroyed after that finder and its
    // searcher.
    std::vector<std::string> log;
    // The maker is static and consulted when a finder is constructed, which is why the earlier
    // finder still has no searcher.
    OVParagraphFinder::SetSearcherMaker(
        [&log] { return std::make_unique<RecordingGoToSearcher>(log); });
    OVParagraphFinder searching;
    // Clearing the maker keeps later finders from calling a lambda whose captured log is gone. The
    // finder just built keeps the searcher it already has.
    OVParagraphFinder::SetSearcherMaker({});
    ASSERT_NE(searching.GetSearcher(), nullptr);
    searching.FindText(OVFinder::kPrevious, &Display(), "", "First");
    EXPECT_FALSE(log.empty());
}

TEST_F(GoToFindersTest, ThePageFinderGoesToLockedLabelsAndNamesAnUnknownOne)
{
    std::vector<std::pair<int, std::string>> lines;
    // Enough lines to fill at least four pages, which the page count below confirms before any
    // page start is used.
    for (int line = 0; line < 250; ++line)
        lines.emplace_back(OVElement::kActionType, "Line " + std::to_string(line));
    Build(lines);
    ASSERT_TRUE(ShowActive(*mController));
    ASSERT_GE(Text().GetPageCount(true), 4);
    const auto pageStart = [this](std::int32_t page) {
        return Text().GetRange(OVPageRangeSpec(page)).mStart;
    };
    OVLockedPageMgr& locked = Text().GetTextData().mLockedPageMgr;
    locked.SetSPText(&Text());
    // The page at index 3 is labelled "3A", not "4", so a finder that took the label for a plain
    // page number would miss it.
    locked.SetLockedPagesList({{0, 0, 0, "1"},
                               {pageStart(1), 0, 1, "2"},
                               {pageStart(2), 0, 2, "3"},
                               {pageStart(3), 1, 0, "3A"}});
    ASSERT_EQ(Text().GetPageLabelForIndex(3, true), "3A");

    OVPageFinder finder;
    finder.Find("3A", &Display());
    EXPECT_EQ(Selection(), OVGenericRange<int>(pageStart(3), pageStart(3)));
    // Stepping goes by page, from "3A" at index 3 to "3" at index 2 and back, and leaves a caret
    // at the page's start.
    finder.FindNext(OVFinder::kPrevious, &Display(), "");
    EXPECT_EQ(Selection(), OVGenericRange<int>(pageStart(2), pageStart(2)));
    finder.FindNext(OVFinder::kNext, &Display(), "");
    EXPECT_EQ(Selection(), OVGenericRange<int>(pageStart(3), pageStart(3)));
    // The current page's own label changes nothing.
    Select(pageStart(3) + 4, pageStart(3) + 4);
    // The caret is four characters into the page asked for and stays there instead of jumping back
    // to the page's start.
    finder.Find("3A", &Display());
    EXPECT_EQ(Selection(), OVGenericRange<int>(pageStart(3) + 4, pageStart(3) + 4));
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());

    // Each of the three names raises one message box and leaves the caret alone. A blank label
    // counts as unknown, not as a cancelled request.
    for (const char* unknown : {"77", "", " "}) {
        finder.Find(unknown, &Display());
        EXPECT_EQ(Selection(), OVGenericRange<int>(pageStart(3) + 4, pageStart(3) + 4)) << unknown;
    }
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 3u);
    const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes.front();
    EXPECT_EQ(box.mMessage, OVString(OVXMLStringKey("kGoToPageNotFound")).mString);
    EXPECT_FALSE(box.mMessage.empty());
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
}

// "The quick brown fox jumps over the lazy dog." with set 1 (the active
// one) on "T" [0, 1), "quick " [4, 10) and, in bold, "brown" [10, 15), and
// on "lazy" [35, 39); a set of its own ("Second Draft") on "fox" [16, 19);
// text of set 1 deleted at 30.
class GoToRevisionsTest : public GoToFindersTest
{
protected:
    static constexpr std::int32_t kSecondSet = 150;

    void SetUp() override
    {
        GoToFindersTest::SetUp();
        Build({{OVElement::kActionType, "The quick brown fox jumps over the lazy dog."},
               {OVElement::kActionType, "Plain."}});
        OVRevisionMgr& revisions = Text().GetTextData().mRevisionMgr;
        // The marks below use set 1 and the step commands look for the active set, so the two must
        // be the same. A fatal failure here also keeps the test body from running.
        ASSERT_EQ(revisions.GetActiveRevision().GetID(), 1);
        OVRevisionObject second;
        second.SetName("Second Draft");
        second.SetID(kSecondSet);
        revisions.GetRevisions().push_back(second);
        OVFontDesc bold;
        bold.SetStyle(1);
        // The bold style changes at 10, in the middle of the stretch marked from 4 to 15, so the
        // steps have to join text of two styles into one find.
        Text().SetFontDesc(bold, OVRangeSpec(10, 15), false, false);
        Text().MarkRevision(1, OVRangeSpec(0, 1));
        Text().MarkRevision(1, OVRangeSpec(4, 15));
        Text().MarkRevision(1, OVRangeSpec(35, 39));
        Text().MarkRevision(kSecondSet, OVRangeSpec(16, 19));
        // Replaces the list of deletion runs with a single entry at 30. The steps find it as a
        // caret, {30, 30}, as there is no text left to select.
        Text().GetDeletionMgr()->SetDeletionRuns({{30, 1}});
    }

    // Next Revision (2205) or Previous Revision (2206) as the script pane's
    // factory runs it.
    void Step(bool next)
    {
        OVScriptPaneCommandFactory factory;
        // Execute must return true even when there is nothing further to find; the tables below
        // include such cases.
        EXPECT_TRUE(factory.CreateCommand(next ? 2205 : 2206, &Display()).Execute());
    }
};

TEST_F(GoToRevisionsTest, NextRevisionStepsFromTheSelectionsEnd)
{
    struct Case
    {
        const char* mName;
        OVGenericRange<int> mFrom;
        OVGenericRange<int> mFound;
    };
    // The search starts at the selection's end. From {4, 15} it passes over "fox" at 16, which
    // belongs to the other set, and stops at the deletion at 30. From a caret at 30 it must move
    // on to 35, or repeated steps would never get past the deletion.
    const std::vector<Case> cases{
        {"a word's first character takes the whole word", {4, 4}, {4, 15}},
        {"adjacent runs read as one", {2, 2}, {4, 15}},
        {"a deletion before the next run", {4, 15}, {30, 30}},
        {"past the deletion the caret stands on", {30, 30}, {35, 39}},
        {"nothing after the last", {35, 39}, {35, 39}},
        {"nothing at the text's end", {52, 52}, {52, 52}},
    };
    for (const Case& c : cases) {
        Select(c.mFrom.mStart, c.mFrom.mEnd);
        Step(true);
        EXPECT_EQ(Selection(), c.mFound) << c.mName;
    }
    // Unlike the scene and paragraph finders, a revision step that finds nothing stays silent.
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(GoToRevisionsTest, PreviousRevisionStepsFromTheSelectionsStart)
{
    struct Case
    {
        const char* mName;
        OVGenericRange<int> mFrom;
        OVGenericRange<int> mFound;
    };
    // The search starts at the selection's start. A caret at 37, inside "lazy", takes the whole of
    // {35, 39}; from {35, 39} itself the next stop is the deletion at 30, and from there {4, 15},
    // again passing over "fox".
    const std::vector<Case> cases{
        {"a run reaching past the caret", {37, 37}, {35, 39}},
        {"a deletion before the run", {35, 39}, {30, 30}},
        {"runs that meet read as one", {30, 30}, {4, 15}},
        {"a one-character run just before the caret", {1, 1}, {0, 1}},
        {"nothing before the first", {0, 1}, {0, 1}},
        {"nothing at the text's start", {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        Select(c.mFrom.mStart, c.mFrom.mEnd);
        Step(false);
        EXPECT_EQ(Selection(), c.mFound) << c.mName;
    }
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(GoToRevisionsTest, ANamedSetIsSearchedByNameAndAnUnknownNameFindsNothing)
{
    OVRevisionFinder finder;
    // This set is not the active one, so its name alone decides what is found.
    finder.FindNext(OVFinder::kNext, &Display(), "Second Draft");
    EXPECT_EQ(Selection(), OVGenericRange<int>(16, 19));
    // The selection stays on "fox"; falling back to the active set would have moved it to the
    // deletion at 30.
    finder.FindNext(OVFinder::kNext, &Display(), "No Such Set");
    EXPECT_EQ(Selection(), OVGenericRange<int>(16, 19));
}

// Both script pane factories answer Next and Previous Revision, enabled,
// a secure script's too.
TEST_F(GoToRevisionsTest, TheRevisionStepsAreEnabledAlsoInASecureScript)
{
    OVScriptPaneCommandFactory plain;
    OVSecureScriptPaneCommandFactory secure;
    // The secure factory is used through the plain factory's type, so one loop covers both.
    for (OVScriptPaneCommandFactory* factory :
         std::vector<OVScriptPaneCommandFactory*>{&plain, &secure}) {
        for (const int id : {2205, 2206}) {
            // Declared before the item built on it, so it outlives the item.
            SplitViewTesting::ItemState state;
            state.mTag = id;
            OVCommandUIObject item(new SplitViewTesting::RecordingItem(state));
            EXPECT_TRUE(factory->CreateCommand(id, &Display()).UpdateUI(item)) << id;
            EXPECT_TRUE(state.mEnabled) << id;
        }
    }
    // The secure factory's command really moves the selection, with the same result as the plain
    // one from position 2.
    Select(2, 2);
    EXPECT_TRUE(secure.CreateCommand(2205, &Display()).Execute());
    EXPECT_EQ(Selection(), OVGenericRange<int>(4, 15));
}

TEST_F(GoToFindersTest, TheNoteFinderTellsTheNavigatorAndCollapsesTheSelection)
{
    Build({{OVElement::kActionType, "Zero"},
           {OVElement::kActionType, "One"},
           {OVElement::kActionType, "Two"},
           {OVElement::kActionType, "Three"}});
    OVSPParagraphDataMgr& runs = Text().GetTextData().mParagraphDataMgr;
    // Starts with no paragraph runs, which the first case below depends on.
    runs.SetRuns({});
    std::vector<std::int32_t> shown;
    // The selector is static and captures a local vector, so it is cleared again before the test
    // ends.
    OVScriptNoteFinder::SetNoteRowSelector([&shown](std::int32_t note) { shown.push_back(note); });
    OVScriptNoteFinder finder;

    // No paragraph runs: nothing at all.
    Select(3, 7);
    finder.FindNext(OVFinder::kNext, &Display(), "");
    EXPECT_EQ(Selection(), OVGenericRange<int>(3, 7));
    EXPECT_EQ(mBeeps, 0);
    // Runs, but none anchors a note: a beep.
    Numbers().SetNumberString(OVSceneNumberMgr::kBookmark, "B", OVTextPosition(Start(2)));
    finder.FindNext(OVFinder::kNext, &Display(), "");
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(Selection(), OVGenericRange<int>(3, 7));

    // Paragraph 1 anchors notes 7 and 8, and paragraph 3 anchors note 9.
    for (const auto& [paragraph, notes] :
         std::vector<std::pair<std::size_t, std::vector<int>>>{{1, {7, 8}}, {3, {9}}}) {
        OVSPParagraphRun* run = runs.InsertRunAt(Start(paragraph));
        run->SetRange(Paragraph(paragraph, true));
        for (const int note : notes)
            run->AddScriptNoteID(note);
    }
    // The finder does not select the note's paragraph. It reports the note to the selector and
    // collapses {3, 7} to its end, 7; going backwards it collapses to the start, 3.
    finder.FindNext(OVFinder::kNext, &Display(), "");
    EXPECT_EQ(Selection(), OVGenericRange<int>(7, 7));
    Select(3, 7);
    finder.FindNext(OVFinder::kPrevious, &Display(), "");
    EXPECT_EQ(Selection(), OVGenericRange<int>(3, 3));
    OVScriptNoteFinder::SetNoteRowSelector({});
    // Next reports 7, the first of the two notes on paragraph 1. Previous reports 9: both anchored
    // paragraphs lie after position 3, so the search wraps round to the last one.
    EXPECT_EQ(shown, (std::vector<std::int32_t>{7, 9}));
    EXPECT_EQ(mBeeps, 1);
}

// The bookmark and label finder stands beside the others on the Go To
// page.
TEST_F(GoToFindersTest, TheParagraphDataFinderIsAFinder)
{
    Build({{OVElement::kActionType, "Zero"}, {OVElement::kActionType, "One"}});
    Numbers().SetNumberString(OVSceneNumberMgr::kBookmark, "B", OVTextPosition(Start(1)));
    OVParDataFinder bookmarks;
    OVFinder& finder = bookmarks;
    // Called through the base type, FindNext with an empty name leaves the selection at the start,
    // although paragraph 1 has a bookmark. The bookmark turns up through CollectAll, which needs
    // the kind to collect.
    finder.FindNext(OVFinder::kNext, &Display(), "");
    EXPECT_EQ(Selection(), OVGenericRange<int>(0, 0));
    bookmarks.CollectAll(OVSceneNumberMgr::kBookmark, &Display());
    ASSERT_EQ(bookmarks.GetItemCount(), 1u);
    EXPECT_EQ(bookmarks.GetItem(0)->mParagraphStart, Start(1));
}

TEST(GoToMessagesTest, EachMessageAnswersItsNameAndPayloadAndNoValue)
{
    const OVNavigateSceneMessage navigate(11);
    // A negative index is carried unchanged, neither rejected nor clamped.
    const OVSelectSceneMessage select(-1);
    const OVNavigateScriptNoteNoScrollMessage noScroll(4);
    const OVSelectCharacterArcMessage arc("ANNA");
    EXPECT_EQ(navigate.GetName(), "navigate scene");
    EXPECT_EQ(navigate.GetSceneIndex(), 11);
    EXPECT_EQ(select.GetName(), "Navigator Selected Scene");
    EXPECT_EQ(select.GetSceneIndex(), -1);
    EXPECT_EQ(noScroll.GetName(), "Navigate ScriptNote, no scroll");
    EXPECT_EQ(noScroll.GetNoteNumber(), 4);
    EXPECT_EQ(arc.GetName(), "Select Character Arc");
    EXPECT_EQ(arc.GetCharacterName(), "ANNA");

    const OVTabKeyMessage tab(true);
    const OVSelectScriptNoteMessage selectNote(3);
    const OVNavigateScriptNoteMessage navigateNote(3);
    const OVWatermarkChangedMessage watermark("DRAFT");
    // GetArgument is asked through the base type and stays empty even for messages built with
    // text, such as "ANNA" or "DRAFT": the payload is reached only through each message's own
    // getter.
    for (const OVMessage* message : std::vector<const OVMessage*>{
             &navigate, &select, &noScroll, &arc, &tab, &selectNote, &navigateNote, &watermark})
        EXPECT_EQ(message->GetArgument(), "") << message->GetName();
}
