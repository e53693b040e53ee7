/*
 * Runs the script pane's bookmark, scene and dialog commands against a real script window and
 * reads the outcome from the display's selection, the stored bookmarks, the beep count and the
 * recorded notifications. A test builds its paragraphs first, because placing a caret or a
 * bookmark relies on the starts that building records. Answers to name prompts are queued on the
 * fake dialog factory before the command runs, and the prompts and message boxes it opened are
 * inspected afterwards. The two dialogs that have factories of their own are replaced by recording
 * ones, which write what they were asked to do into one shared log.
 */
#include "GoToTestSupport.h"
#include "OVEditBookmarksDialog.h"
#include "OVEditBookmarksDialogFactory.h"
#include "OVMoreContinuedDialog.h"
#include "OVMoreContinuedDialogFactory.h"
#include "OVSceneNumberMgr.h"
#include "OVScriptNotifications.h"
#include "OVScriptPaneCommandHandler.h"
#include "OVString.h"
#include "OVTextInterface.h"
#include "OVTextPosition.h"
#include "OVUsageEvent.h"
#include "OVXMLStringKey.h"
#include "SenderRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// What the recording dialog factories were asked for, in order.
struct PaneDialogLog
{
    std::vector<std::string> mEvents;
    // Kept only to compare addresses and never dereferenced, so one untyped pointer serves for
    // both the display and the script.
    const void* mSubject = nullptr;
};

// Logs its run and its destruction separately, so a test can tell that the dialog is freed and
// that this happens after it ran. It holds the log by reference, so the log must outlive it.
class RecordingEditBookmarksDialog : public OVEditBookmarksDialog
{
public:
    explicit RecordingEditBookmarksDialog(PaneDialogLog& log) : mLog(log) {}
    ~RecordingEditBookmarksDialog() override { mLog.mEvents.push_back("edit bookmarks freed"); }
    void Run() override { mLog.mEvents.push_back("edit bookmarks run"); }

private:
    PaneDialogLog& mLog;
};

class RecordingEditBookmarksFactory : public OVEditBookmarksDialogFactory
{
public:
    explicit RecordingEditBookmarksFactory(PaneDialogLog& log) : mLog(log) {}
    std::unique_ptr<OVEditBookmarksDialog> CreateDialog(OVTextDisplay* display) override
    {
        // The address stored is that of the OVTextDisplay base, which may differ from the address
        // of the whole display object. A test has to convert to the same base before comparing.
        mLog.mSubject = display;
        return std::make_unique<RecordingEditBookmarksDialog>(mLog);
    }

private:
    PaneDialogLog& mLog;
};

// The counterpart for the other dialog, with its own event texts, so that the order of the two
// dialogs can be read from the one log.
class RecordingMoreContinuedDialog : public OVMoreContinuedDialog
{
public:
    RecordingMoreContinuedDialog(OVScript& script, PaneDialogLog& log)
        : OVMoreContinuedDialog(script), mLog(log)
    {}
    ~RecordingMoreContinuedDialog() override { mLog.mEvents.push_back("mores freed"); }
    void Run() override { mLog.mEvents.push_back("mores run"); }

private:
    PaneDialogLog& mLog;
};

class RecordingMoreContinuedFactory : public OVMoreContinuedDialogFactory
{
public:
    explicit RecordingMoreContinuedFactory(PaneDialogLog& log) : mLog(log) {}
    std::unique_ptr<OVMoreContinuedDialog> CreateDialog(OVScript& script) override
    {
        mLog.mSubject = &script;
        return std::make_unique<RecordingMoreContinuedDialog>(script, mLog);
    }

private:
    PaneDialogLog& mLog;
};

// Adds direct access to the stored bookmarks, so a test can set them up and check them without
// going through the command it is testing.
class ScriptPaneCommandHandlerTest : public GoToScriptWindowTest
{
protected:
    // Builds a new handler for each call, so nothing can carry over between commands except what
    // the display, the text and the dialogs hold.
    OVScriptPaneCommandHandler Handler() { return OVScriptPaneCommandHandler(&Display()); }
    OVSceneNumberMgr& Numbers() const { return Text().GetTextData().mSceneNumberMgr; }
    void Bookmark(std::size_t paragraph, const std::string& name)
    {
        // Writes the name straight to the text's number manager at the paragraph's start, with no
        // prompt and no check for a repeated name.
        Numbers().SetNumberString(OVSceneNumberMgr::kBookmark, name,
                                  OVTextPosition(Start(paragraph)));
    }
    std::string BookmarkOf(std::size_t paragraph) const
    {
        // A paragraph with no bookmark gives the empty string, so this alone does not tell it from
        // a bookmark whose name is empty.
        return Numbers().GetNumberString(OVSceneNumberMgr::kBookmark,
                                         OVTextPosition(Start(paragraph)));
    }
    OVFakeDialogFactory& Dialogs() const { return mDialogs.Factory(); }
};

// The proposed name: the selection inside one paragraph, else the caret's
// paragraph trimmed and ended at a sentence's end from index 4 on; over 28
// characters, cut at a blank from index 16 on, with "...".
TEST_F(ScriptPaneCommandHandlerTest, TheProposedBookmarkNameFollowsTheSelectionAndItsParagraph)
{
    Build({{OVElement::kActionType, "Hello there. More text"},
           {OVElement::kActionType, "Hi. There"},
           {OVElement::kActionType, "abcd efgh ijkl mnop qrst uvwx yzab cdefg"},
           {OVElement::kActionType, "  \tPadded line.  "},
           {OVElement::kActionType, "Tiny supercalifragilisticexpialidocious"},
           {OVElement::kActionType, "Who goes there? Me"},
           {OVElement::kActionType, "Hi! Bye. Now"},
           {OVElement::kActionType, "Twelve words and more than twenty-eight letters here"}});
    struct Case
    {
        const char* mName;
        std::size_t mParagraph;
        // The offset is counted from the paragraph's start, and a length of 0 makes a caret
        // instead of a selection.
        std::int32_t mFrom;
        std::int32_t mLength;
        const char* mProposed;
    };
    // In the 40 letter case the blanks are at 4, 9, 14, 19, 24 and 29; the last one that fits
    // within 28 characters is 24, so 24 characters stay before the dots. In the "Tiny" case the
    // only blank is at 4, before 16, so the cut falls at exactly 28. "Hi! Bye. Now" keeps its
    // whole text: its first mark is at 2, too early to end the name, and the later one at 7 is not
    // tried.
    const std::vector<Case> cases{
        {"first sentence", 0, 2, 0, "Hello there."},
        {"full stop before index 4", 1, 0, 0, "Hi. There"},
        {"40 letters cut at a blank", 2, 5, 0, "abcd efgh ijkl mnop qrst..."},
        {"blanks and tabs trimmed", 3, 0, 0, "Padded line."},
        {"no blank from index 16", 4, 0, 0, "Tiny supercalifragilisticexp..."},
        {"a question ends it", 5, 0, 0, "Who goes there?"},
        {"only the first mark counts", 6, 0, 0, "Hi! Bye. Now"},
        {"a selection inside the paragraph", 0, 6, 5, "there"},
        {"a long selection is cut too", 7, 0, 52, "Twelve words and more than..."},
        {"a selection past the paragraph", 1, 4, 12, "Hi. There"},
    };
    for (const Case& c : cases) {
        // The last case runs from 4 to 16 in a paragraph of 9 characters, so it reaches into the
        // next one and the name falls back to the caret's whole paragraph.
        const std::int32_t from = Start(c.mParagraph) + c.mFrom;
        Select(from, from + c.mLength);
        EXPECT_EQ(Handler().GetDefaultBookmarkName(), c.mProposed) << c.mName;
    }
}

TEST_F(ScriptPaneCommandHandlerTest, AddBookmarkAsksForTheNameAndStoresWhatIsTyped)
{
    Build({{OVElement::kActionType, "Hello there. More text"},
           {OVElement::kActionType, "Second paragraph"}});
    SenderRecorder posts({kUsageEventNotification, kScriptChangedNotification});
    Select(Start(1) + 3, Start(1) + 3);
    OVInputDialogResult typed;
    typed.mStatus = OVInputDialogResult::kConfirmed;
    typed.mText = "Where it turns";
    Dialogs().mInputAnswers.push_back(typed);

    Handler().AddBookmark();
    ASSERT_EQ(Dialogs().mInputDialogs.size(), 1u);
    const OVFakeInputDialog& asked = Dialogs().mInputDialogs.front();
    EXPECT_EQ(asked.mPrompt, OVString(OVXMLStringKey("kAddBookmarkPrompt")).mString);
    EXPECT_EQ(asked.mTitle, OVString(OVXMLStringKey("kAddBookmarkTitle")).mString);
    // Equality alone would also hold if both lookups gave empty text, so the prompt and title must
    // be shown to have words.
    EXPECT_FALSE(asked.mPrompt.empty());
    EXPECT_FALSE(asked.mTitle.empty());
    // The paragraph has 16 characters and no sentence mark, so it is proposed whole.
    EXPECT_EQ(asked.mInitialText, "Second paragraph");
    EXPECT_EQ(asked.mOKTitle, "OK");
    EXPECT_EQ(BookmarkOf(1), "Where it turns");
    EXPECT_EQ(BookmarkOf(0), "");
    // The usage event comes first, before the name is asked for, which is why a cancelled prompt
    // still reports it below.
    EXPECT_EQ(posts.Names(),
              (std::vector<std::string>{kUsageEventNotification, kScriptChangedNotification}));
    EXPECT_EQ(posts.mArguments.front(), "New Bookmark");
    // The sender is compared as its OVTextInterface base, since a pointer to another base of the
    // same object may hold a different address.
    EXPECT_EQ(posts.mPosts.back().second,
              static_cast<const void*>(static_cast<OVTextInterface*>(&Text())));

    // Cancel changes nothing and tells nobody.
    posts.Clear();
    // The one queued answer has been used up, so this prompt ends as cancelled.
    Handler().AddBookmark();
    EXPECT_EQ(BookmarkOf(1), "Where it turns");
    EXPECT_EQ(posts.Names(), std::vector<std::string>{kUsageEventNotification});

    // Any length is stored as typed, the empty text too.
    for (const std::string& name : {std::string(300, 'n'), std::string()}) {
        // The status is still confirmed from above, so only the text changes between rounds.
        typed.mText = name;
        Dialogs().mInputAnswers.push_back(typed);
        Handler().AddBookmark();
        EXPECT_EQ(BookmarkOf(1), name);
    }
}

// A name another paragraph's bookmark has is refused with a word, and the
// name is asked for again; the paragraph's own name may be given again.
TEST_F(ScriptPaneCommandHandlerTest, AddBookmarkRefusesANameAnotherBookmarkHas)
{
    Build({{OVElement::kActionType, "Zero"},
           {OVElement::kActionType, "One"},
           {OVElement::kActionType, "Two"}});
    Bookmark(0, "Act One");
    Select(Start(2), Start(2));
    // Queues one reply. Replies are taken in the order they were queued, so a command that asks
    // twice needs two of them.
    const auto answer = [this](const std::string& text, bool confirmed) {
        OVInputDialogResult typed;
        typed.mStatus =
            confirmed ? OVInputDialogResult::kConfirmed : OVInputDialogResult::kCancelled;
        typed.mText = text;
        Dialogs().mInputAnswers.push_back(typed);
    };
    answer("Act One", true);
    answer("Act Two", true);
    Handler().AddBookmark();
    ASSERT_EQ(Dialogs().mInputDialogs.size(), 2u);
    // The second prompt opens with the refused name, not with "Two", the name the paragraph itself
    // would propose.
    EXPECT_EQ(Dialogs().mInputDialogs[1].mInitialText, "Act One");
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1u);
    EXPECT_NE(Dialogs().mMessageBoxes[0].mMessage.find("Act One"), std::string::npos);
    EXPECT_EQ(BookmarkOf(2), "Act Two");
    EXPECT_EQ(BookmarkOf(0), "Act One");

    // Refused, then cancelled: nothing changes.
    answer("Act One", true);
    answer("", false);
    Handler().AddBookmark();
    EXPECT_EQ(BookmarkOf(2), "Act Two");
    // The count runs on from the first command, so 2 means one more refusal.
    EXPECT_EQ(Dialogs().mMessageBoxes.size(), 2u);

    // Its own name again is no repeat.
    answer("Act Two", true);
    Handler().AddBookmark();
    EXPECT_EQ(BookmarkOf(2), "Act Two");
    // Still 2, so the name was accepted without a message.
    EXPECT_EQ(Dialogs().mMessageBoxes.size(), 2u);
}

// Bookmarks on paragraphs 0, 2 and 4 of six.
class ScriptPaneBookmarkStepsTest : public ScriptPaneCommandHandlerTest
{
protected:
    // The paragraphs start at 0, 5, 9, 13, 19 and 24, so the bookmarks sit at 0, 9 and 19.
    // Building comes first because the bookmarks are placed by those starts.
    void SetUp() override
    {
        ScriptPaneCommandHandlerTest::SetUp();
        Build({{OVElement::kActionType, "Zero"},
               {OVElement::kActionType, "One"},
               {OVElement::kActionType, "Two"},
               {OVElement::kActionType, "Three"},
               {OVElement::kActionType, "Four"},
               {OVElement::kActionType, "Five"}});
        Bookmark(0, "B0");
        Bookmark(2, "B2");
        Bookmark(4, "B4");
    }
};

// From the caret at 9, the start of a bookmarked paragraph, next goes to 19 and previous to 0, so
// the bookmark there is passed over both ways. From 6 next selects 9 to 13, the paragraph with its
// return. Where no bookmark lies in that direction the command beeps once and the selection stays.
TEST_F(ScriptPaneBookmarkStepsTest, NextAndPreviousSkipTheBookmarkTheSelectionStarts)
{
    struct Case
    {
        const char* mName;
        std::int32_t mCaret;
        bool mNext;
        int mSelected; // paragraph, -1 for a beep
    };
    const std::vector<Case> cases{
        {"next from a bookmark's start", Start(2), true, 4},
        {"next from inside a plain paragraph", Start(1) + 1, true, 2},
        {"next after the last", Start(4), true, -1},
        {"previous from a bookmark's start", Start(2), false, 0},
        {"previous from the first at offset 0", 0, false, -1},
        {"previous from a plain paragraph", Start(3) + 2, false, 2},
    };
    for (const Case& c : cases) {
        Select(c.mCaret, c.mCaret);
        // Beeps add up across commands, so they are cleared to judge each case by itself.
        mBeeps = 0;
        if (c.mNext)
            Handler().NextBookmark();
        else
            Handler().PreviousBookmark();
        if (c.mSelected < 0) {
            EXPECT_EQ(mBeeps, 1) << c.mName;
            EXPECT_EQ(Selection(), OVGenericRange<int>(c.mCaret, c.mCaret)) << c.mName;
        } else {
            EXPECT_EQ(mBeeps, 0) << c.mName;
            EXPECT_EQ(Selection(), Paragraph(static_cast<std::size_t>(c.mSelected), true))
                << c.mName;
        }
    }
}

// The caret waits in the last paragraph, below the bookmarks, so a count made from the selection
// would not give these results. Indexes start at 0: 2 is the third bookmark, on paragraph 4, and 3
// is one past the end, which beeps and leaves the selection alone. The single beep also shows that
// the two valid indexes were silent.
TEST_F(ScriptPaneBookmarkStepsTest, GoingToABookmarkByIndexCountsFromTheTop)
{
    Select(Start(5), Start(5));
    Handler().GoToBookmark(true, 2);
    EXPECT_EQ(Selection(), Paragraph(4, true));
    Handler().GoToBookmark(true, 0);
    EXPECT_EQ(Selection(), Paragraph(0, true));
    Handler().GoToBookmark(true, 3);
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(Selection(), Paragraph(0, true));
}

TEST_F(ScriptPaneCommandHandlerTest, TheBookmarkFoundIsScrolledIntoView)
{
    std::vector<std::pair<int, std::string>> paragraphs(
        120, {OVElement::kActionType, "A line of action."});
    // At 18 characters a paragraph with its return, the bookmarked one starts at 1980, far below
    // what the window first shows.
    Build(paragraphs);
    Bookmark(110, "Far down");
    ASSERT_TRUE(ShowActive(*mController));
    // Fixes the starting point, so that a position above 0 afterwards can only come from the
    // command.
    ASSERT_EQ(Display().GetScrollPosition().mY, 0);
    Handler().NextBookmark();
    EXPECT_EQ(Selection(), Paragraph(110, true));
    EXPECT_GT(Display().GetScrollPosition().mY, 0);
}

TEST_F(ScriptPaneCommandHandlerTest, SelectSceneSelectsTheCaretsSceneOrBeeps)
{
    Build({{OVElement::kActionType, "Before any scene"},
           {OVElement::kSceneHeadingType, "INT. HALL - DAY"},
           {OVElement::kActionType, "Someone waits."},
           {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
           {OVElement::kActionType, "Rain."}});
    SenderRecorder usage({kUsageEventNotification});
    Select(Start(2) + 3, Start(2) + 3);
    Handler().SelectScene();
    // A scene runs from its heading up to the start of the next one: the caret at 36 selects 17 to
    // 48.
    EXPECT_EQ(Selection(), OVGenericRange<int>(Start(1), Start(3)));
    Select(Start(4) + 1, Start(4) + 2);
    Handler().SelectScene();
    // The last scene has no heading after it and so ends with the text. Here the command starts
    // from a selected character instead of a caret.
    EXPECT_EQ(Selection(), OVGenericRange<int>(Start(3), Text().GetTextLength()));
    EXPECT_EQ(mBeeps, 0);
    EXPECT_EQ(usage.mArguments, (std::vector<std::string>{"Select Scene", "Select Scene"}));

    // Building again also clears the beep count, so the one beep expected below belongs to this
    // text.
    Build({{OVElement::kActionType, "No heading at all"}, {OVElement::kActionType, "Nor here"}});
    Select(3, 3);
    Handler().SelectScene();
    EXPECT_EQ(mBeeps, 1);
    EXPECT_EQ(Selection(), OVGenericRange<int>(3, 3));
}

// Each dialog command reports its event and runs its factory's dialog on
// the display or the script, which goes once it has run; without a factory
// only the event is reported.
TEST_F(ScriptPaneCommandHandlerTest, TheDialogCommandsRunTheirFactoriesDialogs)
{
    Build({{OVElement::kActionType, "Text"}});
    SenderRecorder usage({kUsageEventNotification});
    // These calls must come before the recording factories are set, since they cover the case
    // where a command has no dialog to run.
    Handler().EditBookmarks();
    Handler().ShowMoresAndContinueds();
    EXPECT_EQ(usage.mArguments, (std::vector<std::string>{"Bookmarks", "Mores and Continueds"}));

    PaneDialogLog log;
    OVEditBookmarksDialogFactory::SetInstance(new RecordingEditBookmarksFactory(log));
    OVMoreContinuedDialogFactory::SetInstance(new RecordingMoreContinuedFactory(log));
    Handler().EditBookmarks();
    EXPECT_EQ(log.mSubject, static_cast<const void*>(static_cast<OVTextDisplay*>(&Display())));
    Handler().ShowMoresAndContinueds();
    EXPECT_EQ(log.mSubject, static_cast<const void*>(&Script()));
    // Both factories refer to the local log, so they are removed before it goes out of scope.
    OVEditBookmarksDialogFactory::DeleteInstance();
    OVMoreContinuedDialogFactory::DeleteInstance();
    EXPECT_EQ(log.mEvents, (std::vector<std::string>{"edit bookmarks run", "edit bookmarks freed",
                                                     "mores run", "mores freed"}));
}
