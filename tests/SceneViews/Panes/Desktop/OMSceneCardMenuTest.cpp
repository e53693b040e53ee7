/*
 * Drives the index card pane's scene commands and its right-click menu in a real document window,
 * then reads the script, selection and undo stack back to see what happened. A test opens a script
 * with OpenScript, picks cards with Select, and sends command ids through the pane, either
 * directly or by a choice made in the context menu. The menu runner, the application-active query
 * and the undo object factory are static hooks shared by the tests, so the fixture's destructor
 * resets them. Several tests undo the command and compare against the state recorded before it.
 */
#include "OMContextMenuImp.h"
#include "OMContextMenuItem.h"
#include "OMGridView.h"
#include "OMIndexCardCellView.h"
#include "OMIndexCardPane.h"
#include "OMIndexCardPaneViewController.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OMIndexSummaryTextView.h"
#include "OMSceneView.h"
#include "OMSplitView.h"
#include "OVCastList.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVElement.h"
#include "OVNamedColor.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "PlatformDocumentTestSupport.h"
#include "SceneViewsInstall.h"
#include "ScriptDocumentNotifications.h"
#include "ScriptTestSupport.h"
#include "ScriptUndoObjects.h"
#include "SenderRecorder.h"
#include "StFakeDialogFactory.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A command's state as a menu item would show it.
struct ItemState
{
    // Comes first so that ItemState{1702} sets the id and leaves both flags false. A test that
    // expects a flag to be cleared starts it as true instead.
    int mTag = 0;
    bool mEnabled = false;
    bool mChecked = false;
};

// Stands in for a menu item during a command update: the pane reads the id through GetTag and
// writes the result through SetEnabled and SetChecked. Text and marks are dropped because no test
// here reads them from it.
class StateItem : public OVCommandUIObjectImp
{
public:
    explicit StateItem(ItemState& state) : mState(state) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return std::string(); }
    void SetEnabled(bool enabled) override { mState.mEnabled = enabled; }
    void SetChecked(bool checked) override { mState.mChecked = checked; }
    void SetMarked(bool) override {}
    int GetTag() const override { return mState.mTag; }

private:
    // A reference, so the flags land in the caller's struct and can still be read once the command
    // object is gone. The state must outlive this item.
    ItemState& mState;
};

// Whether the pane's factory knew the id; the state it set.
bool UpdateItem(OVScenePane& pane, ItemState& state)
{
    OVCommandUIObject item(new StateItem(state));
    // The return value and mEnabled answer different questions: a secure script gives true for
    // 1702, since the command is known, while mEnabled is false.
    return pane.UpdateCommand(item);
}

} // namespace

// A script of scenes "INT. ROOM - 1" … each with one Action paragraph,
// shown as index cards in its real window, the scene views installed as the
// program installs them.
class SceneCardMenuWindow : public DocumentWindowTest
{
protected:
    // Runs before a test opens its window, so the panes and undo objects are already available
    // when OpenScript shows index cards.
    SceneCardMenuWindow()
    {
        InstallSceneViews();
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
    }
    ~SceneCardMenuWindow() override
    {
        // A runner or query may hold references to a test's local variables. Clearing both here
        // keeps a later test from calling into a stack frame that has ended.
        OMContextMenuImp::SetMenuRunner({});
        OMGridView::SetApplicationActiveQuery({});
        OVScript::SetUndoObjectFactory(nullptr);
        RemoveSceneViews();
    }

    // Mode 3 shows summaries on the cards and mode 4 the script text, as the menu's check marks
    // confirm. The undo stack is empty on return, so a test can expect a count of exactly one
    // after its command.
    OMNSDocument& OpenScript(int scenes, int mode = 3)
    {
        OMNSDocument& host = NewScript(true);
        OVScript& script = ScriptOf(host);
        std::vector<std::pair<int, std::string>> paragraphs;
        // Headings count from 1 but scene indexes from 0: OpenScript(3) makes six paragraphs, and
        // scene 0 is "INT. ROOM - 1".
        for (int index = 1; index <= scenes; ++index) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "INT. ROOM - " + std::to_string(index));
            paragraphs.emplace_back(OVElement::kActionType, "Rain " + std::to_string(index) + ".");
        }
        SetParagraphs(script, paragraphs);
        // A script's text ends with its last paragraph.
        OVSPText& text = *script.GetText();
        // The range is half open, so length - 1 to length removes just the final character. The
        // scenes are rebuilt afterwards because the text they were derived from has changed.
        text.RemoveText(OVRangeSpec(text.GetTextLength() - 1, text.GetTextLength()));
        script.RebuildScenes();
        // Four cards to a row make the scrolling test predictable: 40 scenes fill ten rows, and a
        // 41st starts a new one.
        script.GetText()->GetTextData().mSceneNavPrefs.mCardsAcross = 4;
        script.GetUndoMgr()->Clear();
        // These are EXPECT checks because GoogleTest's ASSERT macros return without a value and so
        // do not compile in a function that returns a reference.
        EXPECT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        EXPECT_TRUE(Window(host).GetSplitView()->SetPanel(1, OVView::kIndexCardPanel, mode));
        // Lets pending layout and paint events run, so the grid is up to date before a test asks
        // for its cells or rectangles.
        QApplication::processEvents();
        return host;
    }

    // Reaches the pane through the first split, the one OpenScript filled. The cast to a reference
    // throws std::bad_cast for another kind of pane, so a test cannot go on with the wrong type.
    static OMIndexCardPane& Pane(const OMNSDocument& host)
    {
        auto* view = dynamic_cast<OMSceneView*>(Window(host).GetSplitView()->GetFirstPane());
        EXPECT_NE(view, nullptr);
        return dynamic_cast<OMIndexCardPane&>(*view->GetScenePane());
    }
    static OMGridView& Grid(const OMNSDocument& host)
    {
        return *Pane(host).GetCardController()->GetCollectionView();
    }
    static OVScript& ScriptOf(const OMNSDocument& host)
    {
        return *Script(host).GetQuireDocument()->GetScript();
    }
    // Replaces the selection rather than adding to it, and an empty list leaves nothing selected.
    // Cards are added in the order given, which matters: {3, 1} and {1, 3} can give different
    // results.
    static void Select(const OMNSDocument& host, const std::vector<int>& indexes)
    {
        Pane(host).DeselectAll();
        for (int index : indexes)
            Pane(host).AddToSelection(index);
    }
    // Each paragraph's text, element type code after a colon, "|" between.
    static std::string Paragraphs(const OMNSDocument& host)
    {
        OVScript& script = ScriptOf(host);
        OVSPText& text = *script.GetText();
        std::string shown;
        const std::int32_t length = text.GetTextLength();
        // Walks the text by offset, each paragraph's end being the next one's start. The last
        // paragraph has no closing return, so the loop ends on the text length and not on a
        // separator.
        for (std::int32_t start = 0; start < length;) {
            const std::int32_t end = text.GetParagraphRange(start).mEnd;
            std::string paragraph = text.GetText(OVRangeSpec(start, end), false, false);
            // The paragraph's range takes in its closing return, which is stripped so that the
            // last paragraph, which has none, reads like the others.
            if (!paragraph.empty() && paragraph.back() == '\r')
                paragraph.pop_back();
            shown += (shown.empty() ? "" : "|") + paragraph + ":" +
                     std::to_string(script.GetElementTypeAt(start));
            // Moves on by at least one character, so an empty range cannot hold the loop at the
            // same offset.
            start = std::max(end, start + 1);
        }
        return shown;
    }
    // False means either disabled or unknown to the pane, because mEnabled starts as false. Use
    // UpdateItem's return value where the difference matters.
    static bool Enabled(const OMNSDocument& host, int commandId)
    {
        ItemState item{commandId};
        UpdateItem(Pane(host), item);
        return item.mEnabled;
    }
    // The menu's answer: the item with the id is chosen by the runner.
    static void ChooseInMenu(int commandId)
    {
        // The id is captured by value because the runner is called after this function has
        // returned, and it stays in force until replaced. An id of 0 picks the first action
        // without an id, such as a separator, since an empty QVariant converts to 0.
        OMContextMenuImp::SetMenuRunner([commandId](QMenu& menu, const QPoint&) -> QAction* {
            for (QAction* action : menu.actions())
                if (action->data().toInt() == commandId)
                    return action;
            // No action chosen, as when the user closes the menu without picking anything.
            return nullptr;
        });
    }
};

// Every scene command of the pane's factory, the card factory's Send to
// Script, and the ids it leaves to others.
TEST_F(SceneCardMenuWindow, TheCardFactoryGivesTheSceneCommandsAndLeavesOtherIdsEmpty)
{
    OMNSDocument& host = OpenScript(3);
    Select(host, {0});
    // The flag tells whether the factory made the command, not whether it is enabled. Colours run
    // from 1424 to 1431, so 1432 checks the id just past the end. 7103 and 1703 stand in the card
    // menu, but the pane leaves them to its caller.
    const std::pair<int, bool> cases[] = {
        {12, true},    {13, true},    {14, true},    {15, true},   {16, true},   {50001, true},
        {1701, true},  {1211, true},  {1424, true},  {1428, true}, {1431, true}, {1702, true},
        {7103, false}, {1703, false}, {1432, false}, {1423, true}, // refused: the disabled command
        {0, false},    {4242, false},
    };
    for (const auto& [id, made] : cases) {
        ItemState item{id};
        EXPECT_EQ(UpdateItem(Pane(host), item), made) << id;
    }
}

// A secure script disables every id, Send to Script included, and neither
// the menu's colours nor Send to Script change it.
TEST_F(SceneCardMenuWindow, ASecureScriptDisablesSendToScriptAndTheColours)
{
    OMNSDocument& host = OpenScript(3);
    OVScript& script = ScriptOf(host);
    // With a summary on the selected scene, Send to Script would be enabled, so the read-only
    // state is what disables it below.
    script.GetScene(0).SetSummary("Lost.");
    Select(host, {0});
    const std::string before = Paragraphs(host);
    script.GetText()->SetReadOnly(true);
    for (const int id : {1702, 1701, 1424, 1429, 1211, 50001}) {
        // Starts as enabled, so the check passes just when the update has really written false.
        ItemState item{id, true};
        EXPECT_TRUE(UpdateItem(Pane(host), item)) << id;
        EXPECT_FALSE(item.mEnabled) << id;
    }
    // Runs the commands directly, without asking for their state first, to show that being
    // disabled also stops execution. The comparisons at the end look for any trace they left.
    Pane(host).ExecuteCommand(1702);
    Pane(host).ExecuteCommand(1701);
    ChooseInMenu(1429);
    EXPECT_EQ(Pane(host).HandleContextMenu(OVGenericPoint<int>(20, 20)).GetCommandId(), 0);
    script.GetText()->SetReadOnly(false);
    EXPECT_EQ(Paragraphs(host), before);
    EXPECT_EQ(script.GetScene(0).GetColorIndex(), 0);
    EXPECT_EQ(script.GetSceneCount(), 3);
}

// Insert New Scene: after the last selected scene, or at the end; the new
// scene selected; one undo step takes it away.
TEST_F(SceneCardMenuWindow, InsertNewSceneGoesAfterTheSelectionOrAtTheEnd)
{
    struct Case
    {
        std::vector<int> selected;
        int added;
    };
    // The last selected scene means the last one added, not the one furthest down: {3, 1} inserts
    // after scene 1, giving index 2, where the highest index would give 4. With five scenes, index
    // 5 is the end, reached both from scene 4 and from an empty selection.
    const Case cases[] = {{{1}, 2}, {{3, 1}, 2}, {{4}, 5}, {{}, 5}};
    for (const Case& c : cases) {
        OMNSDocument& host = OpenScript(5);
        OVScript& script = ScriptOf(host);
        Select(host, c.selected);
        // Created after the setup so that it records just what the command itself posts.
        SenderRecorder usage({kUsageEventNotification});
        EXPECT_TRUE(Pane(host).ExecuteCommand(1701));
        EXPECT_EQ(usage.mArguments, std::vector<std::string>{"New Scene"});
        // Stops here on a wrong count, since the lines below look up the new scene by index.
        ASSERT_EQ(script.GetSceneCount(), 6) << c.added;
        EXPECT_EQ(script.GetScene(c.added).GetHeadingText(), "") << c.added;
        EXPECT_EQ(script.GetElementTypeAt(script.GetScene(c.added).GetOffset()),
                  OVElement::kSceneHeadingType);
        EXPECT_EQ(Pane(host).GetSelectedSceneIndexes(), std::vector<int>{c.added});
        EXPECT_EQ(Grid(host).GetNumberOfCells(), 6u);
        EXPECT_TRUE(Grid(host).CellAtIndex(static_cast<unsigned>(c.added)) != nullptr);
        OVUndoMgr& undo = *script.GetUndoMgr();
        ASSERT_EQ(undo.GetUndoCount(), 1);
        undo.Undo();
        // Undo puts the text back; the scenes are derived from that text again before they are
        // counted. The last heading then shows that the inserted scene went and an original one
        // did not.
        script.RebuildScenes();
        EXPECT_EQ(script.GetSceneCount(), 5);
        EXPECT_EQ(script.GetScene(4).GetHeadingText(), "INT. ROOM - 5");
    }
}

// The usage event comes before the command runs, even when it cannot run.
TEST_F(SceneCardMenuWindow, UsageEventsComeEvenForADisabledCommand)
{
    OMNSDocument& host = OpenScript(2);
    ScriptOf(host).GetText()->SetReadOnly(true);
    SenderRecorder usage({kUsageEventNotification});
    // The results are ignored on purpose: the test is about the events and their order. The scene
    // count shows that the insertion did not happen.
    Pane(host).ExecuteCommand(1701);
    Pane(host).ExecuteCommand(1702);
    ScriptOf(host).GetText()->SetReadOnly(false);
    EXPECT_EQ(usage.mArguments, (std::vector<std::string>{"New Scene", "Send to Script"}));
    EXPECT_EQ(ScriptOf(host).GetSceneCount(), 2);
}

// A colour for every selected scene, one undo step restoring each scene's
// own colour; "None" is index 0; the script posts the change even with
// nothing selected.
TEST_F(SceneCardMenuWindow, AColourColoursEverySelectedSceneInOneUndoStep)
{
    // The colour index is the command id less 1424, so 1427 gives 3 and 1424 gives 0.
    const std::pair<int, int> cases[] = {{1425, 1}, {1427, 3}, {1430, 6}, {1431, 7}, {1424, 0}};
    for (const auto& [id, index] : cases) {
        OMNSDocument& host = OpenScript(4);
        OVScript& script = ScriptOf(host);
        // Two different starting colours, so an undo that restored one colour to both scenes would
        // be caught.
        script.GetScene(1).SetColorIndex(2);
        script.GetScene(3).SetColorIndex(5);
        Select(host, {3, 1});
        SenderRecorder posts({kScenePropertiesChangedNotification});
        EXPECT_TRUE(Pane(host).ExecuteCommand(id));
        EXPECT_EQ(script.GetScene(1).GetColorIndex(), index) << id;
        EXPECT_EQ(script.GetScene(3).GetColorIndex(), index) << id;
        EXPECT_EQ(script.GetScene(0).GetColorIndex(), 0);
        // Two scenes change but there is one notification, sent in the script's name and not once
        // for each scene.
        ASSERT_EQ(posts.Count(kScenePropertiesChangedNotification), 1);
        EXPECT_EQ(posts.mPosts.front().second, script.GetSender());
        OVUndoMgr& undo = *script.GetUndoMgr();
        ASSERT_EQ(undo.GetUndoCount(), 1);
        undo.Undo();
        EXPECT_EQ(script.GetScene(1).GetColorIndex(), 2) << id;
        EXPECT_EQ(script.GetScene(3).GetColorIndex(), 5) << id;
    }

    OMNSDocument& host = OpenScript(2);
    // With nothing selected the command still succeeds and posts, but it changes no scene and so
    // leaves no undo step.
    Pane(host).DeselectAll();
    SenderRecorder posts({kScenePropertiesChangedNotification});
    EXPECT_TRUE(Pane(host).ExecuteCommand(1426));
    EXPECT_EQ(posts.Count(kScenePropertiesChangedNotification), 1);
    EXPECT_EQ(posts.mPosts.front().second, ScriptOf(host).GetSender());
    EXPECT_EQ(ScriptOf(host).GetUndoMgr()->GetUndoCount(), 0);
}

// Each line of a summary becomes an Action paragraph at the end of its
// scene, before the next heading; the last scene's after the text's last
// paragraph; one undo step puts the text back.
TEST_F(SceneCardMenuWindow, SendToScriptPutsEachSummaryLineAtTheEndOfItsScene)
{
    const int action = OVElement::kActionType;
    const int heading = OVElement::kSceneHeadingType;
    // Takes the number in the heading, which is one more than the scene index used in the
    // summaries and selections: h(1) is the heading of scene 0.
    const auto h = [&](int n) {
        return "INT. ROOM - " + std::to_string(n) + ":" + std::to_string(heading);
    };
    const auto a = [&](const std::string& text) { return text + ":" + std::to_string(action); };
    struct Case
    {
        std::vector<std::pair<int, std::string>> summaries;
        std::vector<int> selected;
        std::string expected;
    };
    // In the first case "A\r\rB" has three lines, yet the blank one adds no paragraph. The third
    // case selects 2, 0, 1 but expects the text in script order; text added to an early scene
    // shifts the offsets of later ones, so every insertion must still land in its own scene.
    const Case cases[] = {
        {{{0, "A\r\rB"}},
         {0},
         h(1) + "|" + a("Rain 1.") + "|" + a("A") + "|" + a("B") + "|" + h(2) + "|" + a("Rain 2.") +
             "|" + h(3) + "|" + a("Rain 3.")},
        {{{2, "C"}},
         {2},
         h(1) + "|" + a("Rain 1.") + "|" + h(2) + "|" + a("Rain 2.") + "|" + h(3) + "|" +
             a("Rain 3.") + "|" + a("C")},
        {{{0, "A"}, {1, "B1\rB2"}, {2, "C"}},
         {2, 0, 1},
         h(1) + "|" + a("Rain 1.") + "|" + a("A") + "|" + h(2) + "|" + a("Rain 2.") + "|" +
             a("B1") + "|" + a("B2") + "|" + h(3) + "|" + a("Rain 3.") + "|" + a("C")},
        // An empty summary is passed over.
        {{{1, "B"}},
         {0, 1},
         h(1) + "|" + a("Rain 1.") + "|" + h(2) + "|" + a("Rain 2.") + "|" + a("B") + "|" + h(3) +
             "|" + a("Rain 3.")},
    };
    for (const Case& c : cases) {
        OMNSDocument& host = OpenScript(3);
        OVScript& script = ScriptOf(host);
        for (const auto& [index, summary] : c.summaries)
            script.GetScene(index).SetSummary(summary);
        // The next scene keeps what it carries.
        script.GetScene(1).SetColorIndex(4);
        // Clears whatever the summaries and the colour may have recorded, so the single step
        // expected below is the command's.
        script.GetUndoMgr()->Clear();
        const std::string before = Paragraphs(host);
        Select(host, c.selected);
        SenderRecorder usage({kUsageEventNotification});
        EXPECT_TRUE(Pane(host).ExecuteCommand(1702));
        EXPECT_EQ(usage.mArguments, std::vector<std::string>{"Send to Script"});
        EXPECT_EQ(Paragraphs(host), c.expected);
        // The added paragraphs are Action, not headings, so a rebuild must still find three
        // scenes. Scene 1 starts right where scene 0's lines were inserted, which is why its
        // colour is checked.
        script.RebuildScenes();
        ASSERT_EQ(script.GetSceneCount(), 3);
        EXPECT_EQ(script.GetScene(1).GetColorIndex(), 4);
        // The summary is copied into the script, not moved: the card still shows it afterwards.
        for (const auto& [index, summary] : c.summaries)
            EXPECT_EQ(script.GetScene(index).GetSummary(), summary);
        OVUndoMgr& undo = *script.GetUndoMgr();
        ASSERT_EQ(undo.GetUndoCount(), 1);
        undo.Undo();
        EXPECT_EQ(Paragraphs(host), before);
    }
}

// Three conditions must hold together: a selection, at least one selected scene with a summary,
// and summaries as the view mode. Just scene 1 has words here, so {0, 2} fails and {0, 1} passes,
// one being enough.
TEST_F(SceneCardMenuWindow, SendToScriptNeedsSummariesShownAndOneWithText)
{
    OMNSDocument& host = OpenScript(3);
    OVScript& script = ScriptOf(host);
    script.GetScene(1).SetSummary("Words.");
    Pane(host).DeselectAll();
    EXPECT_FALSE(Enabled(host, 1702));
    Select(host, {0, 2});
    EXPECT_FALSE(Enabled(host, 1702));
    Select(host, {0, 1});
    EXPECT_TRUE(Enabled(host, 1702));
    Pane(host).SetViewMode(4);
    // Selects again after the mode change, so a lost selection cannot be the reason the command is
    // disabled.
    Select(host, {0, 1});
    EXPECT_FALSE(Enabled(host, 1702));
}

// The card menu in order, with its checks, its enabled items and the
// colour swatches.
TEST_F(SceneCardMenuWindow, TheCardMenuListsItsItemsInOrderWithTheSceneColourChecked)
{
    for (const int mode : {3, 4}) {
        OMNSDocument& host = OpenScript(3, mode);
        ScriptOf(host).GetScene(2).SetColorIndex(5);
        ScriptOf(host).GetScene(2).SetSummary("Text.");
        // Scene 2 has colour 5 and scene 0 has none. The menu checks Blue, id 1429, so the mark
        // follows scene 2, which was selected first, and None stays unchecked.
        Select(host, {2, 0});
        const OVContextMenuItems items = Pane(host).GetContextMenuItems();
        struct Expected
        {
            std::string title;
            int id;
            bool enabled;
            bool checked;
            std::string image;
        };
        // Titles are compared exactly, including the two trailing spaces and the leading space
        // before a colour name. A separator appears as an enabled item with an empty title and id
        // 0.
        const Expected expected[] = {
            {"Show Summaries", 7103, true, mode == 3, ""},
            {"Show Script Text", 1703, true, mode == 4, ""},
            {"", 0, true, false, ""},
            {"Insert New Scene", 1701, true, false, ""},
            // Two scenes are selected.
            {"Insert Non-Speaking Character  ", 1211, false, false, ""},
            {"", 0, true, false, ""},
            {"Send to Script  ", 1702, mode == 3, false, ""},
            {"", 0, true, false, ""},
            {"None", 1424, true, false, ""},
            {" Red", 1425, true, false, "Images/red"},
            {" Orange", 1426, true, false, "Images/orange"},
            {" Yellow", 1427, true, false, "Images/yellow"},
            {" Green", 1428, true, false, "Images/green"},
            {" Blue", 1429, true, true, "Images/blue"},
            {" Purple", 1430, true, false, "Images/violet"},
            {" Grey", 1431, true, false, "Images/granite"},
        };
        // Must stop on a mismatch, because the loop uses the same position in both lists and a
        // longer menu would read past the expected array.
        ASSERT_EQ(items.size(), std::size(expected));
        for (std::size_t at = 0; at < items.size(); ++at) {
            const Expected& e = expected[at];
            EXPECT_EQ(items[at]->GetTitle(), e.title) << at;
            EXPECT_EQ(items[at]->GetCommandId(), e.id) << at;
            EXPECT_EQ(items[at]->IsEnabled(), e.enabled) << mode << " " << at;
            EXPECT_EQ(items[at]->IsChecked(), e.checked) << mode << " " << at;
            // An item of another type counts as having no image, the same as an item with an empty
            // image name.
            const auto* imaged = dynamic_cast<const OMContextMenuItem*>(items[at].get());
            EXPECT_EQ(imaged != nullptr ? imaged->GetImageName() : "", e.image) << at;
        }
        // One scene selected: it may take a non-speaking character.
        Select(host, {0});
        // Positions follow the table above: 4 is Insert Non-Speaking Character and 8 is None,
        // which is now checked because scene 0 has colour 0.
        EXPECT_TRUE(Pane(host).GetContextMenuItems()[4]->IsEnabled());
        EXPECT_TRUE(Pane(host).GetContextMenuItems()[8]->IsChecked()) << "None";

        // The swatches show in the Qt menu.
        QMenu* menu = Pane(host).GetCardController()->BuildContextMenu(nullptr);
        // Eight colour items less None, which has no swatch, leave seven icons.
        int icons = 0;
        for (QAction* action : menu->actions())
            icons += action->icon().isNull() ? 0 : 1;
        EXPECT_EQ(icons, 7);
        // The menu was built for this test and is not shown, so it is deleted here, once for each
        // mode.
        delete menu;
    }
}

// A right click opens the menu over the card without an edit in it; a
// colour chosen in the real menu colours the card's scene; the fields take
// the focus again afterwards.
TEST_F(SceneCardMenuWindow, ARightClickOpensTheMenuWithoutAnEditAndAColourRuns)
{
    OMNSDocument& host = OpenScript(3);
    Select(host, {1});
    QApplication::processEvents();
    auto* card = dynamic_cast<OMIndexCardCellView*>(Grid(host).CellAtIndex(1));
    ASSERT_NE(card, nullptr);
    bool menuShown = false;
    bool fieldsClosed = false;
    // Set before the click because the click does not return while the menu is open. The timer
    // fires inside the menu's own event loop, which is the one chance to look at the card and to
    // press a key.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        menuShown = menu != nullptr;
        // A policy of NoFocus on both fields means neither can take the focus and start an edit
        // while the menu is up.
        fieldsClosed = card->GetHeadingField()->focusPolicy() == Qt::NoFocus &&
                       card->GetSummaryView()->focusPolicy() == Qt::NoFocus;
        if (menu == nullptr)
            return;
        // Makes the item current and then presses Return, so the choice goes through Qt's own
        // handling. Id 1428 gives colour index 4, checked below.
        for (QAction* action : menu->actions())
            if (action->data().toInt() == 1428)
                menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(&Grid(host), Qt::RightButton, Qt::NoModifier,
                      Grid(host).RectForCellAtIndex(1).center());
    QApplication::processEvents();
    EXPECT_TRUE(menuShown);
    EXPECT_TRUE(fieldsClosed);
    EXPECT_EQ(Pane(host).GetEditedField(), 2);
    EXPECT_EQ(ScriptOf(host).GetScene(1).GetColorIndex(), 4);
    EXPECT_EQ(Grid(host).GetSelectionList(), std::vector<unsigned>{1});
    EXPECT_NE(card->GetHeadingField()->focusPolicy(), Qt::NoFocus);
    EXPECT_NE(card->GetSummaryView()->focusPolicy(), Qt::NoFocus);
}

// Items the pane does not take come back to the caller, which runs them as
// menu commands; the pane's own ones run here.
TEST_F(SceneCardMenuWindow, TheMenuRunsThePanesItemsAndAnswersTheOthers)
{
    OMNSDocument& host = OpenScript(3);
    Select(host, {0});
    // The two view items are reported by id for the caller to run. Choosing a separator gives 0,
    // the same answer as for an item the pane has run itself.
    ChooseInMenu(7103);
    EXPECT_EQ(Pane(host).HandleContextMenu(OVGenericPoint<int>(10, 10)).GetCommandId(), 7103);
    ChooseInMenu(1703);
    EXPECT_EQ(Pane(host).HandleContextMenu(OVGenericPoint<int>(10, 10)).GetCommandId(), 1703);
    ChooseInMenu(0);
    EXPECT_EQ(Pane(host).HandleContextMenu(OVGenericPoint<int>(10, 10)).GetCommandId(), 0);
    // Here 0 means the work is done: the new scene follows scene 0, so there are four scenes and
    // index 1 is selected.
    ChooseInMenu(1701);
    EXPECT_EQ(Pane(host).HandleContextMenu(OVGenericPoint<int>(10, 10)).GetCommandId(), 0);
    EXPECT_EQ(ScriptOf(host).GetSceneCount(), 4);
    EXPECT_EQ(Pane(host).GetSelectedSceneIndexes(), std::vector<int>{1});
}

// Insert Non-Speaking Character from a card: the selected scene, a new
// character name offered.
TEST_F(SceneCardMenuWindow, NonSpeakingCharacterGoesToTheSelectedScene)
{
    OMNSDocument& host = OpenScript(3);
    StFakeDialogFactory dialogs;
    OVInputDialogResult answer;
    answer.mStatus = OVInputDialogResult::kConfirmed;
    answer.mText = "WAITER";
    // The answer is queued before the command runs, since the dialog is answered as soon as it is
    // opened.
    dialogs.Factory().mInputAnswers.push_back(answer);
    Select(host, {1});
    EXPECT_TRUE(Pane(host).ExecuteCommand(1211));
    ASSERT_EQ(dialogs.Factory().mInputDialogs.size(), 1u);
    EXPECT_EQ(dialogs.Factory().mInputDialogs.front().mInitialText, "NEW CHARACTER");
    EXPECT_TRUE(ScriptOf(host).GetScene(1).GetCastList().Contains("WAITER"));
    EXPECT_FALSE(ScriptOf(host).GetScene(0).GetCastList().Contains("WAITER"));
    // With two scenes selected there is no single target. The command reports false and opens no
    // second dialog, so the count stays at one.
    Select(host, {0, 1});
    EXPECT_FALSE(Enabled(host, 1211));
    EXPECT_FALSE(Pane(host).ExecuteCommand(1211));
    EXPECT_EQ(dialogs.Factory().mInputDialogs.size(), 1u);
}

// A right click while the program is in the background brings the window
// forward and opens the menu a quarter of a second later.
TEST_F(SceneCardMenuWindow, AnInactiveProgramOpensTheMenuAfterActivating)
{
    OMNSDocument& host = OpenScript(3);
    Select(host, {0});
    bool active = false;
    OMGridView::SetApplicationActiveQuery([&active] { return active; });
    QElapsedTimer clock;
    // A value of -1 means the menu has not been shown; a real elapsed time is never negative.
    qint64 shownAfter = -1;
    OMContextMenuImp::SetMenuRunner([&](QMenu&, const QPoint&) -> QAction* {
        shownAfter = clock.elapsed();
        return nullptr;
    });
    clock.start();
    QTest::mouseClick(&Grid(host), Qt::RightButton, Qt::NoModifier,
                      Grid(host).RectForCellAtIndex(2).center());
    EXPECT_EQ(shownAfter, -1) << "not at once";
    // The right click selects the card at once; just the menu waits.
    EXPECT_EQ(Grid(host).GetSelectionList(), std::vector<unsigned>{2});
    // Polls for up to about two seconds, 200 waits of 10 ms, and leaves as soon as the menu has
    // been shown. The waits also run the event loop the delayed menu needs.
    for (int wait = 0; wait < 200 && shownAfter < 0; ++wait)
        QTest::qWait(10);
    ASSERT_GE(shownAfter, 0);
    // Allows 10 ms of slack because a timer may fire slightly early: with a delay of 250 ms, 240
    // passes.
    EXPECT_GE(shownAfter, OMGridView::kContextMenuDelayMs - 10);
    OMGridView::SetApplicationActiveQuery({});

    // In front: at once.
    shownAfter = -1;
    QTest::mouseClick(&Grid(host), Qt::RightButton, Qt::NoModifier,
                      Grid(host).RectForCellAtIndex(1).center());
    // With the query cleared, the result is compared with Qt's own application state, as some test
    // platforms never make the program active. The menu must have opened at once exactly when Qt
    // reports it active.
    EXPECT_EQ(shownAfter >= 0, QGuiApplication::applicationState() == Qt::ApplicationActive);
}

// A new scene at the end of a long script is scrolled into view.
TEST_F(SceneCardMenuWindow, ANewSceneAtTheEndIsScrolledTo)
{
    OMNSDocument& host = OpenScript(40);
    Select(host, {39});
    // Puts the view back at the top in case selecting the last card scrolled it, so any later
    // movement comes from the command.
    Grid(host).ScrollToCellAtIndex(0);
    QApplication::processEvents();
    QScrollBar* scroll = Pane(host).GetCardController()->GetScrollArea()->verticalScrollBar();
    ASSERT_EQ(scroll->value(), 0);
    // The grid gives no cell for a card that is out of view. That makes a non-null cell at index
    // 40 below a real sign that the new card is visible.
    ASSERT_EQ(Grid(host).CellAtIndex(38), nullptr) << "the last row is out of view";
    EXPECT_TRUE(Pane(host).ExecuteCommand(1701));
    QApplication::processEvents();
    EXPECT_EQ(ScriptOf(host).GetSceneCount(), 41);
    EXPECT_EQ(Pane(host).GetSelectedSceneIndexes(), std::vector<int>{40});
    EXPECT_NE(Grid(host).CellAtIndex(40), nullptr) << "the new card stands in view";
    EXPECT_GT(scroll->value(), 0);
}
