/*
 * Checks that a command id leads to the right command for a text pane, and that the pane's update
 * and execute calls carry that command out on its text. The fixture plugs a three-word text into a
 * pane, starts its observing and activates it, so a selection made on the text is what the next
 * command works on. Tests either ask the factory directly or go through the pane with an id, then
 * look at the text, the clipboard, the enabled flag or the recorded requests. The clipboard and
 * the find window's pointer are shared by the whole process, so they are reset after use.
 */
#include "QuireTextTestSupport.h"
#include "TextPaneTestSupport.h"

#include "OVCapitalizeWordCommand.h"
#include "OVClearCommand.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVCopyCommand.h"
#include "OVCutCommand.h"
#include "OVDeleteRepeatedWordCommand.h"
#include "OVFindDialog.h"
#include "OVFindReplaceCommand.h"
#include "OVIgnoreAllCommand.h"
#include "OVIgnoreWordCommand.h"
#include "OVLearnCommand.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVPasteCommand.h"
#include "OVSelectAllCommand.h"
#include "OVSelectionRangeSpec.h"
#include "OVSpellingSuggestionCommand.h"
#include "OVTextPaneCommandFactory.h"
#include "OVThesaurusSuggestionCommand.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"

#include <QClipboard>
#include <QGuiApplication>

#include <memory>
#include <string>
#include <typeinfo>

namespace {

// An item with a tag that keeps the enabled state a command sets.
class TaggedItem : public OVCommandUIObjectImp
{
public:
    TaggedItem(int tag, int& enabled) : mTag(tag), mEnabled(enabled) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return {}; }
    void SetEnabled(bool enabled) override { mEnabled = enabled ? 1 : 0; }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return mTag; }

private:
    int mTag;
    // Refers to the test's own variable, which has to outlive the item. A -1 put there beforehand
    // stays when no command sets the state, so it can be told from a 0 or 1 that a command did
    // set.
    int& mEnabled;
};

class OVTextPaneCommandFactoryTest : public QuireTextTest
{
protected:
    void SetUp() override
    {
        SetText(*mText, "one two three");
        mPane.Plug(mText);
        mPane.StartObserving();
        mPane.mFocused = true;
        mPane.Activate();
    }
    void TearDown() override
    {
        // Drops what the edits recorded while the text is still alive; the members are destroyed
        // only after TearDown.
        mUndo.Clear();
        QGuiApplication::clipboard()->clear();
    }

    // The text is made with this manager's address, so the manager is declared first: members are
    // destroyed in reverse order, and it outlives the fixture's hold on the text and the pane.
    OVUndoMgr mUndo;
    std::shared_ptr<OVQuireText> mText = std::make_shared<OVQuireText>(&mUndo, nullptr);
    TestTextPane mPane;
};

TEST_F(OVTextPaneCommandFactoryTest, EachIdMakesItsCommandForThePane)
{
    struct Case
    {
        int mId;
        // Objects named by typeid live until the program ends, so the table can hold references to
        // them.
        const std::type_info& mType;
        // The suggestion index, or the find command's id; -1 for neither.
        int mValue;
    };
    // A suggestion's index is its distance from the first id of its block: 1254 gives 1254 - 1250
    // = 4, and 1269 gives 1269 - 1260 = 9. The two blocks touch, so 1259 and 1260 check the border
    // between them.
    const Case cases[] = {
        {1250, typeid(OVSpellingSuggestionCommand), 0},
        {1254, typeid(OVSpellingSuggestionCommand), 4},
        {1259, typeid(OVSpellingSuggestionCommand), 9},
        {1260, typeid(OVThesaurusSuggestionCommand), 0},
        {1269, typeid(OVThesaurusSuggestionCommand), 9},
        {10000, typeid(OVIgnoreWordCommand), -1},
        {10001, typeid(OVLearnCommand), -1},
        {10002, typeid(OVDeleteRepeatedWordCommand), -1},
        {10003, typeid(OVIgnoreAllCommand), -1},
        {10004, typeid(OVCapitalizeWordCommand), -1},
        {12, typeid(OVCutCommand), -1},
        {13, typeid(OVCopyCommand), -1},
        {14, typeid(OVPasteCommand), -1},
        {15, typeid(OVClearCommand), -1},
        {16, typeid(OVSelectAllCommand), -1},
        {1400, typeid(OVFindReplaceCommand), 1400},
        {1406, typeid(OVFindReplaceCommand), 1406},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<OVCommandImp> command =
            OVTextPaneCommandFactory::MakeCommandImp(c.mId, &mPane);
        // An assertion that ends the test, because the lines after it dereference the command.
        ASSERT_NE(command, nullptr) << c.mId;
        // Compares the exact class of the object made; a dynamic_cast would also accept a class
        // derived from the expected one. The casts that follow only reach the members that a
        // family of commands adds.
        EXPECT_EQ(typeid(*command), c.mType) << c.mId;
        if (auto* spelling = dynamic_cast<OVSpellingCommand*>(command.get())) {
            EXPECT_EQ(spelling->GetText(), mText.get()) << c.mId;
        }
        if (auto* suggestion = dynamic_cast<OVSpellingSuggestionCommand*>(command.get())) {
            EXPECT_EQ(suggestion->GetSuggestionIndex(), c.mValue);
        }
        if (auto* thesaurus = dynamic_cast<OVThesaurusSuggestionCommand*>(command.get())) {
            EXPECT_EQ(thesaurus->GetSuggestionIndex(), c.mValue);
            EXPECT_EQ(thesaurus->GetText(), mText.get());
        }
        if (auto* find = dynamic_cast<OVFindReplaceCommand*>(command.get())) {
            EXPECT_EQ(find->GetCommandId(), c.mValue);
        }
    }
    // Ids next to or between the known ones get a null command: 1249 and 1270 border the
    // suggestions, 9999 and 10005 the spelling actions, 11 and 17 the edit commands, and 1401 lies
    // between the two find ids.
    for (const int id : {1249, 1270, 9999, 10005, 11, 17, 1401, 0, -1})
        EXPECT_EQ(OVTextPaneCommandFactory::MakeCommandImp(id, &mPane), nullptr) << id;
}

TEST_F(OVTextPaneCommandFactoryTest, AnEmptyCommandAnswersFalseToUpdateAndExecute)
{
    int enabled = -1;
    OVCommandUIObject empty(new TaggedItem(1270, enabled));
    // No command exists for 1270, so the pane answers false and the item is never touched, which
    // the unchanged -1 proves.
    EXPECT_FALSE(mPane.UpdateCommand(empty));
    EXPECT_FALSE(mPane.ExecuteCommand(1270));
    EXPECT_EQ(enabled, -1);

    // Select All is enabled and selects the pane's text.
    OVCommandUIObject selectAll(new TaggedItem(16, enabled));
    EXPECT_TRUE(mPane.UpdateCommand(selectAll));
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(mPane.ExecuteCommand(16));
    // The selection after the command, as offsets; 13 is the length of "one two three".
    EXPECT_EQ(mText->GetRange(OVSelectionRangeSpec()), OVGenericRange<int>(0, 13));
}

TEST_F(OVTextPaneCommandFactoryTest, TheEditCommandsWorkOnThePanesText)
{
    // The text announces its selection, which the focused pane follows.
    mText->Select(OVRangeSpec(4, 8), false);
    // The steps build on each other. Copy takes characters 4 to 8, "two "; Cut removes the same
    // four and leaves nine characters, so offset 9 is the end, where Paste puts them back. Clear
    // then drops the first four, "one ".
    EXPECT_TRUE(mPane.ExecuteCommand(13));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("two "));
    EXPECT_TRUE(mPane.ExecuteCommand(12));
    EXPECT_EQ(Text(*mText), "one three");
    mText->Select(OVRangeSpec(9, 9), false);
    EXPECT_TRUE(mPane.ExecuteCommand(14));
    EXPECT_EQ(Text(*mText), "one three two ");
    mText->Select(OVRangeSpec(0, 4), false);
    EXPECT_TRUE(mPane.ExecuteCommand(15));
    EXPECT_EQ(Text(*mText), "three two ");
}

// The spelling items act on the problem the context menu found; with no
// spelling problem at the caret they are handled and change nothing.
TEST_F(OVTextPaneCommandFactoryTest, SpellingCommandsWithoutAProblemChangeNothing)
{
    for (const int id : {1250, 10000, 10001, 10002, 10003, 10004}) {
        int enabled = -1;
        OVCommandUIObject item(new TaggedItem(id, enabled));
        EXPECT_TRUE(mPane.UpdateCommand(item)) << id;
        // True says that a command took the call, unlike the false for an id that has none; that
        // it had no effect is shown by the text after the loop.
        EXPECT_TRUE(mPane.ExecuteCommand(id)) << id;
    }
    EXPECT_EQ(Text(*mText), "one two three");
}

// Records the show requests of the application's Find/Replace window.
class PaneCommandRecordingFindDialog : public OVFindDialog
{
public:
    void Show(int request) override { mRequests.push_back(request); }
    void Hide() override {}
    std::vector<int> mRequests;
};

// Records the usage events posted.
class PaneCommandUsageRecorder : public OVObserver
{
public:
    PaneCommandUsageRecorder()
    {
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    ~PaneCommandUsageRecorder() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        // The argument of a usage event is the name of what was used, such as "Go To".
        mEvents.push_back(notification.GetArgument());
    }
    std::vector<std::string> mEvents;
};

TEST_F(OVTextPaneCommandFactoryTest, FindAndGoToShowTheApplicationsFindWindowOnTheirTab)
{
    PaneCommandUsageRecorder usage;
    // Without a window made yet both are still handled and enabled.
    for (const int id : {1400, 1406}) {
        int enabled = -1;
        OVCommandUIObject item(new TaggedItem(id, enabled));
        EXPECT_TRUE(mPane.UpdateCommand(item)) << id;
        EXPECT_EQ(enabled, 1) << id;
        EXPECT_TRUE(mPane.ExecuteCommand(id)) << id;
    }
    PaneCommandRecordingFindDialog dialog;
    OVFindDialog::SetApplicationDialog(&dialog);
    EXPECT_TRUE(mPane.ExecuteCommand(1406));
    EXPECT_TRUE(mPane.ExecuteCommand(1400));
    // Go To (1406) asks the window for 1 and Find (1400) for 0, in the order of the two calls.
    EXPECT_EQ(dialog.mRequests, (std::vector<int>{1, 0}));
    // The first two events come from the loop, which ran with no window, and the last two from the
    // calls with the dialog: usage is posted either way.
    EXPECT_EQ(usage.mEvents, (std::vector<std::string>{"Find", "Go To", "Go To", "Find"}));
    // Another id given to the command does nothing.
    OVFindReplaceCommand other(1401);
    // The factory gives no command for 1401, so one is built by hand to reach this answer.
    EXPECT_FALSE(other.Execute());
    EXPECT_EQ(dialog.mRequests.size(), 2U);
    // The dialog is a local, so the application's pointer to it has to go before it does. The line
    // is reached even after failed checks, since EXPECT does not leave the function.
    OVFindDialog::SetApplicationDialog(nullptr);
    EXPECT_EQ(Text(*mText), "one two three");
}

// A factory of the pane's own choosing takes over, and the old one goes.
class RecordingFactory : public OVTextPaneCommandFactory
{
public:
    explicit RecordingFactory(int& last) : mLast(last) {}
    OVCommand CreateCommand(int commandId, OVTextPane* pane) override
    {
        mLast = commandId;
        // Notes the id, then leaves the making to the base class, so the pane's commands still
        // work.
        return OVTextPaneCommandFactory::CreateCommand(commandId, pane);
    }
    int& mLast;
};

TEST_F(OVTextPaneCommandFactoryTest, APaneTakesAnotherFactory)
{
    int last = 0;
    mPane.SetCommandFactory(new RecordingFactory(last));
    EXPECT_TRUE(mPane.ExecuteCommand(16));
    // Gets 16 only if the pane asks its new factory on execution.
    EXPECT_EQ(last, 16);
}

} // namespace
