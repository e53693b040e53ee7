/*
 * Runs the card and outline panes in real document windows and checks how they work with the split
 * view, the script text pane and stored layouts. A test typically opens a four-scene script, lays
 * out its panes, sends a click, a command or a notification, and then reads back the active pane,
 * the selections and the text. Notifications are posted with a display pane as their sender, and
 * that sender decides whether and where the window reacts. The scene views must be installed
 * before a scene pane can be made; the fixture does this first and removes them at the end.
 */
#include "OMCommandRouting.h"
#include "OMGridView.h"
#include "OMIndexCardCellView.h"
#include "OMIndexCardPane.h"
#include "OMIndexCardPaneViewController.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OMOutlinePane.h"
#include "OMSPSplitView.h"
#include "OMSceneView.h"
#include "OMSplitView.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVOVRFormat.h"
#include "OVSaveAsFormat.h"
#include "OVSceneCopyScrap.h"
#include "OVScenePane.h"
#include "OVSelectionRangeSpec.h"
#include "OVSubject.h"
#include "OVTextDisplay.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "PlatformDocumentTestSupport.h"
#include "SceneViewsInstall.h"
#include "ScriptTestSupport.h"
#include "ScriptUndoObjects.h"

#include <QAction>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Scripts of four scenes ("INT. ROOM - 1" … "- 4", each with a few lines of
// action) in their real windows, whose split view shows the real index-card,
// outline and script panes; the scene views installed as the program
// installs them.
class ScenePanesInWindow : public DocumentWindowTest
{
protected:
    // Both names have to match what the window listens for to the letter. A misspelt one would
    // reach nobody, and the tests that expect nothing to happen would still pass.
    static constexpr const char* kGotToScene = "Got To Scene";
    static constexpr const char* kDragAndDropScene = "Drag and Drop Scene";

    ScenePanesInWindow()
    {
        InstallSceneViews();
        // Set on the class and so in force for all scripts, which is why the destructor takes it
        // back.
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
    }
    ~ScenePanesInWindow() override
    {
        OVScript::SetUndoObjectFactory(nullptr);
        RemoveSceneViews();
    }

public:
    // Shown and active, one script pane, not changed.
    OMNSDocument& OpenScript(int actionLines = 2)
    {
        // This method is public because one case below calls it through a ScenePanesInWindow
        // reference, which a derived test class may not do with a protected member.
        OMNSDocument& host = NewScript(true);
        OVScript& script = ScriptOf(host);
        std::vector<std::pair<int, std::string>> paragraphs;
        // The headings count from 1 and the scene indexes from 0: "INT. ROOM - 3" is scene 2.
        for (int scene = 1; scene <= 4; ++scene) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "INT. ROOM - " + std::to_string(scene));
            for (int line = 0; line < actionLines; ++line)
                paragraphs.emplace_back(OVElement::kActionType, "Rain.");
        }
        SetParagraphs(script, paragraphs);
        // The empty paragraph after the last return is made action, so that it does not count as a
        // fifth scene.
        const std::int32_t end = script.GetText()->GetTextLength();
        script.SetElementType(OVElement::kActionType, OVRangeSpec(end, end), true);
        script.RebuildScenes();
        // Building the script is not to be something a test could undo.
        script.GetUndoMgr()->Clear();
        EXPECT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        QApplication::processEvents();
        // Comes last, after the waiting events have run, so that neither the building nor the
        // showing leaves the script marked as changed.
        Script(host).GetQuireDocument()->SetDirty(false);
        return host;
    }

protected:
    // Side by side: each pane of its type and mode, the given one active.
    static void Lay(const OMNSDocument& host, std::pair<std::int16_t, int> first,
                    std::pair<std::int16_t, int> second, int active)
    {
        OMSplitView& split = Split(host);
        // The split comes first, since an unsplit view has no second pane to set a panel on.
        split.SetSplitOrientation(OVSplitView::kSideBySide);
        split.SetPanel(1, first.first, first.second);
        split.SetPanel(2, second.first, second.second);
        // The panes are asked for only now, because SetPanel may replace a view and delete the old
        // one; a pointer taken earlier could dangle.
        split.ActivatePane(active == 1 ? split.GetFirstPane() : split.GetSecondPane());
        QApplication::processEvents();
        // A failed ASSERT leaves this helper alone; the calling test carries on with the layout it
        // finds.
        ASSERT_TRUE(split.IsSplit());
        ASSERT_EQ(split.GetFirstPane()->GetPanelType(), first.first);
        ASSERT_EQ(split.GetSecondPane()->GetPanelType(), second.first);
        ASSERT_EQ(split.GetActivePaneIndex(), active);
    }

    static OMSplitView& Split(const OMNSDocument& host) { return *Window(host).GetSplitView(); }
    static OVScript& ScriptOf(const OMNSDocument& host)
    {
        return *Script(host).GetQuireDocument()->GetScript();
    }
    // Null for a script pane, and for a null pane too, since dynamic_cast passes null through.
    static OMSceneView* SceneView(OVView* pane) { return dynamic_cast<OMSceneView*>(pane); }
    // Finds cards and outline alike, by way of the display pane, and gives null for script text.
    static OVScenePane* ScenePane(OVView* pane)
    {
        return pane != nullptr ? dynamic_cast<OVScenePane*>(pane->GetDisplayPane()) : nullptr;
    }
    // Narrower than ScenePane: the outline gives null here, which the tests use to tell the two
    // apart.
    static OMIndexCardPane* Cards(OVView* pane)
    {
        OMSceneView* view = SceneView(pane);
        return view != nullptr ? dynamic_cast<OMIndexCardPane*>(view->GetScenePane()) : nullptr;
    }
    static OVTextDisplay* TextOf(OVView* pane)
    {
        return pane != nullptr ? dynamic_cast<OVTextDisplay*>(pane->GetDisplayPane()) : nullptr;
    }
    // What the pane's display pane posts as its sender.
    static const void* SenderOf(OVView* pane)
    {
        // The step through OVSubject matters. An object with several bases can have a different
        // address for each, and a sender held as a plain pointer matches only if both sides
        // convert from the same base.
        return static_cast<const void*>(static_cast<const OVSubject*>(pane->GetDisplayPane()));
    }
    static int SceneStart(const OMNSDocument& host, int index)
    {
        // A position in the text, to be compared with the caret's.
        return ScriptOf(host).GetScene(index).GetRange().mStart;
    }
    static void Post(const char* name, const void* sender)
    {
        OVNotificationCenter::Instance()->Post(name, sender);
        // Runs the waiting events as well, so that work put off by an observer is done before the
        // caller looks.
        QApplication::processEvents();
    }
    static std::vector<int> Selected(OVView* pane)
    {
        // Only for a pane that shows scenes; ScenePane gives null for script text, and there would
        // be nothing to ask.
        return ScenePane(pane)->GetSelectedSceneIndexes();
    }
};

TEST_F(ScenePanesInWindow, ASceneViewHostsTheScenePaneOfItsTypeAndAnswersForIt)
{
    struct Case
    {
        std::int16_t mType;
        int mMode;
    };
    for (const Case c : {Case{OVView::kIndexCardPanel, 3}, Case{OVView::kIndexCardPanel, 4},
                         Case{OVView::kOutlinePanel, 5}}) {
        SCOPED_TRACE(std::to_string(c.mType) + "/" + std::to_string(c.mMode));
        OMNSDocument& host = OpenScript();
        // The script pane is the active one at first, so that activating the scene view below is a
        // real change.
        Lay(host, {c.mType, c.mMode}, {OVView::kScriptPanel, 2}, 2);
        OMSplitView& split = Split(host);
        OMSceneView* view = SceneView(split.GetFirstPane());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetPanelType(), c.mType);
        EXPECT_EQ(view->GetDisplayMode(), c.mMode);
        // The class must fit the type in both directions: cards for the card panel and no cards
        // for the outline, with the reverse on the next line.
        EXPECT_EQ(Cards(view) != nullptr, c.mType == OVView::kIndexCardPanel);
        EXPECT_EQ(dynamic_cast<OMOutlinePane*>(view->GetScenePane()) != nullptr,
                  c.mType == OVView::kOutlinePanel);
        // The pane's controller drives the display pane the view answers,
        // over the window's script.
        auto* controller = dynamic_cast<OMScenePaneViewController*>(view->GetController());
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(ScenePane(view), nullptr);
        EXPECT_EQ(controller->GetPane(), ScenePane(view));
        EXPECT_EQ(controller->GetScript(), &ScriptOf(host));
        EXPECT_EQ(ScenePane(view)->GetSceneCount(), 4);

        // Its own activation: the focus goes to its view and "Pane
        // Activated" comes from its display pane.
        EXPECT_FALSE(view->IsActive());
        // Recording starts after Lay, whose own activation would otherwise be in the list.
        SenderRecorder posts({"Pane Activated"});
        EXPECT_TRUE(view->Activate());
        EXPECT_TRUE(view->IsActive());
        // The focus may rest on a widget deep inside the controller, so its ancestors are
        // searched.
        EXPECT_TRUE(controller->isAncestorOf(Window(host).GetNSWindow()->focusWidget()));
        EXPECT_EQ(posts.mPosts, (std::vector<std::pair<std::string, const void*>>{
                                    {"Pane Activated", SenderOf(view)}}));
        EXPECT_EQ(split.GetActivePane(), view);

        // Replaced by the script text, the view deletes the pane and its
        // widgets.
        QPointer<QWidget> widgets = controller;
        EXPECT_TRUE(split.SetPanel(1, OVView::kScriptPanel, 1));
        // A QPointer turns null when its widget is destroyed, where a plain pointer would dangle.
        // The test runs no events in between, so the widgets have to be gone when SetPanel
        // returns.
        EXPECT_TRUE(widgets.isNull());
    }
}

TEST_F(ScenePanesInWindow, EndingTheEditingOfAnotherSceneViewCommitsItsField)
{
    OMNSDocument& host = OpenScript();
    // Cards in both panes, so that the view asked to end the editing and the one being edited are
    // of the same kind.
    Lay(host, {OVView::kIndexCardPanel, 3}, {OVView::kIndexCardPanel, 3}, 2);
    OMSplitView& split = Split(host);
    OMIndexCardPane* second = Cards(split.GetSecondPane());
    ASSERT_NE(second, nullptr);
    second->GetCardController()->GetCollectionView()->SelectCellAtIndex(1, true);
    OMIndexSceneHeadingTextField* heading =
        second->GetCardController()->CardAt(1)->GetHeadingField();
    QTest::mouseClick(heading, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    // With the old heading selected, the typing replaces it instead of adding to it.
    heading->selectAll();
    QTest::keyClicks(heading, "ext. moor - night");
    ASSERT_TRUE(second->IsEditing());

    // No scene view given: nothing of the other pane ends.
    OMView* first = split.GetMacFirstPane();
    first->EndEditing(nullptr);
    EXPECT_TRUE(second->IsEditing());

    // The call goes to the first view, but it is the editing in the view passed as argument that
    // ends.
    first->EndEditing(split.GetMacSecondPane());
    QApplication::processEvents();
    EXPECT_FALSE(second->IsEditing());
    // Typed in small letters and found in capitals in the script, so the field's text was
    // committed and not thrown away. Index 1 is the second scene.
    EXPECT_EQ(ScriptOf(host).GetScene(1).GetHeadingText(), "EXT. MOOR - NIGHT");
}

TEST_F(ScenePanesInWindow, ViewCommandsTurnTheActivePaneIntoScenesReportedAndSavedWithTheScript)
{
    struct Case
    {
        int mCommand;
        std::int16_t mType;
        int mMode;
        const char* mEvent;
    };
    // Each case starts from what the one before left in the pane: script text, cards in mode 3,
    // cards in mode 4, the outline, then cards again. So each command is a real change, and the
    // last one shows the way back from the outline.
    const Case cases[] = {
        {7103, OVView::kIndexCardPanel, 3, "Index Cards Summary"},
        {1703, OVView::kIndexCardPanel, 4, "Index Cards Script"},
        {1705, OVView::kOutlinePanel, 5, "Scene View"},
        {7103, OVView::kIndexCardPanel, 3, "Index Cards Summary"},
    };
    OMNSDocument& host = OpenScript();
    Lay(host, {OVView::kScriptPanel, 1}, {OVView::kScriptPanel, 2}, 2);
    OMSplitView& split = Split(host);
    OVSPDocument& document = *Script(host).GetQuireDocument();
    // The layout was changed after OpenScript cleared the mark, so it is cleared again before the
    // cases check it.
    document.SetDirty(false);
    // The split view posts as an OVSplitView, so the address is taken from that base, as SenderOf
    // does with OVSubject.
    const void* splitSender = static_cast<const void*>(static_cast<OVSplitView*>(&split));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mCommand);
        SenderRecorder posts({kUsageEventNotification, "Split View Changed"});
        ASSERT_TRUE(split.GetSplitter()->ProcessSplitViewCommand(c.mCommand));
        EXPECT_EQ(split.GetSecondPane()->GetPanelType(), c.mType);
        EXPECT_EQ(split.GetSecondPane()->GetDisplayMode(), c.mMode);
        EXPECT_EQ(split.GetFirstPane()->GetPanelType(), OVView::kScriptPanel);
        EXPECT_EQ(split.GetActivePaneIndex(), 2);
        // The order counts: the usage event first, then the change of the split view.
        EXPECT_EQ(posts.Names(),
                  (std::vector<std::string>{kUsageEventNotification, "Split View Changed"}));
        // The first argument belongs to the usage event and names the view chosen; the last
        // sender, below, belongs to the change.
        EXPECT_EQ(posts.mArguments.front(), c.mEvent);
        EXPECT_EQ(posts.mPosts.back().second, splitSender);
        // Another view of the script is no change to it: it goes with the
        // next save, and the script is not marked changed for it.
        EXPECT_FALSE(document.IsDirty());

        // Choosing what is shown changes nothing.
        OVView* shown = split.GetSecondPane();
        posts.Clear();
        ASSERT_TRUE(split.GetSplitter()->ProcessSplitViewCommand(c.mCommand));
        // Still the same view object, so the pane was not built anew.
        EXPECT_EQ(split.GetSecondPane(), shown);
        // Only the change is counted. Whether a usage event is posted again is left open.
        EXPECT_EQ(posts.Count("Split View Changed"), 0);
        EXPECT_FALSE(document.IsDirty());
    }
}

TEST_F(ScenePanesInWindow, TheActivePaneIsFoundWithTheFocusInsideAScenePanesCollectionView)
{
    for (const std::int16_t type : {OVView::kIndexCardPanel, OVView::kOutlinePanel}) {
        SCOPED_TRACE(type);
        OMNSDocument& host = OpenScript();
        // Starts with the script pane active, so that the click has to move the activation.
        Lay(host, {OVView::kScriptPanel, 1}, {type, type == OVView::kOutlinePanel ? 5 : 3}, 1);
        OMSplitView& split = Split(host);
        OMSceneView* scenes = SceneView(split.GetSecondPane());
        ASSERT_NE(scenes, nullptr);
        auto* controller = dynamic_cast<OMScenePaneViewController*>(scenes->GetController());
        ASSERT_NE(controller, nullptr);
        OMGridView& grid = *controller->GetCollectionView();
        // The grid is asked where its third cell lies, so the click does not depend on card sizes
        // or on the layout of rows.
        QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier,
                          grid.RectForCellAtIndex(2).center());
        QApplication::processEvents();
        QWidget* focus = Window(host).GetNSWindow()->focusWidget();
        // Either the grid itself or a widget within it may hold the focus; both belong to the
        // scene pane.
        ASSERT_TRUE(focus == &grid || grid.isAncestorOf(focus));
        // Nothing has called ActivatePane since the click, so the split view must have found the
        // pane from the focus.
        EXPECT_EQ(split.GetActivePane(), scenes);
        EXPECT_EQ(split.GetActivePaneIndex(), 2);
        EXPECT_EQ(split.GetInactivePane(), split.GetFirstPane());

        // Back in the script text, the script pane is the active one again.
        split.ActivatePane(split.GetFirstPane());
        EXPECT_EQ(split.GetActivePaneIndex(), 1);
    }
}

TEST_F(ScenePanesInWindow, SplittingACardPaneMakesASecondCardPaneDividedAtHalfTheHeight)
{
    OMNSDocument& host = OpenScript();
    OMSplitView& split = Split(host);
    ASSERT_TRUE(split.SetPanel(1, OVView::kIndexCardPanel, 3));
    // Selected before the split, to see below that the first pane keeps its selection when the
    // second one is made.
    Cards(split.GetFirstPane())->SelectScene(2);
    split.SetSplitOrientation(OVSplitView::kStacked);
    QApplication::processEvents();

    ASSERT_NE(Cards(split.GetSecondPane()), nullptr);
    // Two separate panes over one script, so that each can have a selection of its own.
    EXPECT_NE(Cards(split.GetSecondPane()), Cards(split.GetFirstPane()));
    EXPECT_EQ(split.GetSplitOrientation(), OVSplitView::kStacked);
    EXPECT_EQ(split.GetSecondPane()->GetDisplayMode(), 3);
    EXPECT_EQ(ScenePane(split.GetSecondPane())->GetSceneCount(), 4);
    const int height = split.GetSplitter()->height();
    // A few units either way are allowed. With a height of 601 the half is 300 in whole numbers,
    // and 296 to 304 passes.
    EXPECT_NEAR(split.GetFirstPaneExtent(), height / 2, 4) << height;
    EXPECT_EQ(split.GetActivePane(), split.GetFirstPane());
    EXPECT_EQ(Selected(split.GetFirstPane()), std::vector<int>{2});
}

TEST_F(ScenePanesInWindow, ScriptTextBesideTheOutlineIsSavedAndComesBack)
{
    struct Case
    {
        const char* mFile;
        int mScriptMode;
        // Over the four cases each file format meets both script modes and both active panes, so a
        // value that was merely left at its default would be noticed.
        int mActive;
    };
    // Each case a file of its own: an open document is not opened twice.
    for (const Case c : {Case{"Layout1.ovx", 2, 2}, Case{"Layout2.ovx", 1, 1},
                         Case{"Layout3.ovr", 1, 2}, Case{"Layout4.ovr", 2, 1}}) {
        SCOPED_TRACE(std::string(c.mFile) + " " + std::to_string(c.mActive));
        OMNSDocument& host = OpenScript();
        Lay(host, {OVView::kScriptPanel, c.mScriptMode}, {OVView::kOutlinePanel, 5}, c.mActive);
        const std::string path = mFolder / c.mFile;
        // What is read back can then only come from this round's save.
        std::filesystem::remove(path);
        OMSPDocument* reopened = nullptr;
        if (std::string(c.mFile).ends_with(".ovx")) {
            ASSERT_TRUE(
                host.SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
            // Closed first, so that opening the path reads the file instead of finding the
            // document still open.
            host.Close();
            OMNSDocument* opened = OMDocumentController::Instance()->OpenDocument(path);
            ASSERT_NE(opened, nullptr);
            reopened = &Script(*opened);
        } else {
            OVSaveAsFormat(new OVOVRFormat)
                .Save(Script(host).GetQuireDocument(), OVFileSpec(path), false);
            // The other format is read into a new script rather than opened by its path, so the
            // first document can stay open in this branch.
            OMNSDocument& fresh = NewScript(true);
            Script(fresh).GetQuireDocument()->ReadFromFile(OVFile(OVFileSpec(path)));
            reopened = &Script(fresh);
        }
        // Which pane is active goes with the focus, so the window is shown and made active before
        // the layout is checked.
        ASSERT_TRUE(ShowActive(*reopened->GetSPWindow()->GetNSWindow()));
        OMSplitView& split = *reopened->GetSPWindow()->GetSplitView();
        ASSERT_TRUE(split.IsSplit());
        EXPECT_EQ(split.GetSplitOrientation(), OVSplitView::kSideBySide);
        EXPECT_EQ(split.GetFirstPane()->GetPanelType(), OVView::kScriptPanel);
        EXPECT_EQ(split.GetFirstPane()->GetDisplayMode(), c.mScriptMode);
        EXPECT_EQ(split.GetSecondPane()->GetPanelType(), OVView::kOutlinePanel);
        EXPECT_EQ(split.GetSecondPane()->GetDisplayMode(), 5);
        EXPECT_EQ(split.GetActivePaneIndex(), c.mActive);
        EXPECT_EQ(ScenePane(split.GetSecondPane())->GetSceneCount(), 4);
    }
}

TEST_F(ScenePanesInWindow, GotToSceneFromTheActiveCardsPutsTheCaretAtTheSceneInTheScriptPane)
{
    // Long scenes: the third one starts well below the first screen.
    OMNSDocument& host = OpenScript(40);
    Lay(host, {OVView::kIndexCardPanel, 3}, {OVView::kScriptPanel, 1}, 1);
    OMSplitView& split = Split(host);
    OVView* script = split.GetSecondPane();
    // Caret and view start at the top of the text, far from the scene to be found.
    TextOf(script)->SetSelection(OVRangeSpec(0, 0), false);
    TextOf(script)->ScrollToSelection();
    Cards(split.GetFirstPane())->SelectScene(2);
    // Makes sure that the result checked at the end does not hold already: a visible caret at the
    // start of the third scene.
    ASSERT_FALSE(TextOf(script)->IsCaretVisible() &&
                 TextOf(script)->GetSelection().mStart == SceneStart(host, 2));

    SenderRecorder posts({"Pane Activated"});
    // Sent in the name of the active card pane, which has a current card and script text beside
    // it; the test with the other panes shows what happens when one of these is missing.
    Post(kGotToScene, SenderOf(split.GetFirstPane()));
    const int start = SceneStart(host, 2);
    EXPECT_EQ(TextOf(script)->GetSelection().mStart, start);
    // Start and end are the same: a caret is placed, and the scene is not selected as a range.
    EXPECT_EQ(TextOf(script)->GetSelection().mEnd, start);
    EXPECT_EQ(split.GetActivePane(), script);
    // The script pane activated through the split view.
    EXPECT_NE(std::find(posts.mPosts.begin(), posts.mPosts.end(),
                        std::pair<std::string, const void*>("Pane Activated", SenderOf(script))),
              posts.mPosts.end());
    // The script pane's own post is not the last one; another with a null sender follows it.
    EXPECT_EQ(posts.mPosts.back().second, nullptr);
    EXPECT_TRUE(TextOf(script)->IsCaretVisible());
}

TEST_F(ScenePanesInWindow, DoubleClickingACardTakesTheScriptPaneBesideItToTheScene)
{
    // No navigator here: the window itself follows the card's request.
    OMNSDocument& host = OpenScript(40);
    Lay(host, {OVView::kIndexCardPanel, 3}, {OVView::kScriptPanel, 1}, 1);
    OMSplitView& split = Split(host);
    OVView* script = split.GetSecondPane();
    TextOf(script)->SetSelection(OVRangeSpec(0, 0), false);
    TextOf(script)->ScrollToSelection();
    OMSceneView* cards = SceneView(split.GetFirstPane());
    ASSERT_NE(cards, nullptr);
    auto* controller = dynamic_cast<OMScenePaneViewController*>(cards->GetController());
    ASSERT_NE(controller, nullptr);
    OMGridView& grid = *controller->GetCollectionView();
    // Cells count from 0, so cell 2 is the third card. The point is taken before the clicks and
    // used for both.
    const QPoint third = grid.RectForCellAtIndex(2).center();
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier, third);
    // The test posts no notification itself: the request to go to the scene has to come from this
    // double click.
    QTest::mouseDClick(&grid, Qt::LeftButton, Qt::NoModifier, third);
    QApplication::processEvents();
    const int start = SceneStart(host, 2);
    // The outcome is the same as for the posted notification above: an empty selection at the
    // scene's start, in a script pane that is now active and shows its caret.
    EXPECT_EQ(TextOf(script)->GetSelection().mStart, start);
    EXPECT_EQ(TextOf(script)->GetSelection().mEnd, start);
    EXPECT_EQ(split.GetActivePane(), script);
    EXPECT_TRUE(TextOf(script)->IsCaretVisible());
}

TEST_F(ScenePanesInWindow, AScriptTextCommandOfTheMenusIsDisabledWithAScenePaneInFront)
{
    // Format > Dual Dialogue goes to the pane's factory; the split view,
    // which takes it with cards or the outline in front, runs only its own.
    const auto item = [](int id, const char* action) {
        // Handed out by pointer because a QAction cannot be copied or moved. The temporary lives
        // to the end of the statement that uses it, which is long enough for one validation.
        auto entry = std::make_unique<QAction>();
        entry->setData(id);
        SetMenuItemAction(*entry, action);
        return entry;
    };
    for (const std::pair<std::int16_t, int>& panel :
         {std::pair<std::int16_t, int>{OVView::kIndexCardPanel, 3}, {OVView::kOutlinePanel, 5}}) {
        SCOPED_TRACE(panel.first);
        OMNSDocument& host = OpenScript();
        OMSplitView& split = Split(host);
        ASSERT_TRUE(split.SetPanel(1, panel.first, panel.second));
        QApplication::processEvents();
        auto* controller = dynamic_cast<OMScenePaneViewController*>(
            SceneView(split.GetFirstPane())->GetController());
        ASSERT_NE(controller, nullptr);
        // The items are validated against the window, and the focus decides which pane gets to
        // answer.
        controller->GetCollectionView()->setFocus();
        QApplication::processEvents();
        QWidget* window = Window(host).GetNSWindow();
        // This item and the next have the same action name, so the command number alone makes the
        // difference: 5009 is refused and 7102 accepted.
        EXPECT_FALSE(ValidateMenuItem(*item(5009, "processCommandFactoryCommand:"), window));
        // The split view's own commands stay enabled.
        EXPECT_TRUE(ValidateMenuItem(*item(7102, "processCommandFactoryCommand:"), window));
        EXPECT_TRUE(ValidateMenuItem(*item(50305, "processSplitViewCommand:"), window));
    }
}

TEST_F(ScenePanesInWindow, GotToSceneFromAnyOtherPaneOrWithoutACurrentCardDoesNothing)
{
    struct Case
    {
        const char* mWhat;
        // Lays out the window for its case and returns the sender to post with. The fixture is
        // passed in for the one case that opens a second window.
        std::function<const void*(ScenePanesInWindow&, OMNSDocument&)> mArrange;
    };
    // Each case spoils something the move to the scene needs: a second pane, cards that are
    // active, script text beside them, a current card, or a sender from this window. Scene 2 is
    // selected in all but the case without a current card, so a missing selection cannot be the
    // reason for the others.
    const Case cases[] = {
        {"one pane",
         [](ScenePanesInWindow&, OMNSDocument& host) -> const void* {
             OMSplitView& split = Split(host);
             split.SetPanel(1, OVView::kIndexCardPanel, 3);
             Cards(split.GetFirstPane())->SelectScene(2);
             return SenderOf(split.GetFirstPane());
         }},
        {"the inactive pane",
         [](ScenePanesInWindow&, OMNSDocument& host) -> const void* {
             Lay(host, {OVView::kScriptPanel, 1}, {OVView::kIndexCardPanel, 3}, 1);
             Cards(Split(host).GetSecondPane())->SelectScene(2);
             // Settles that the script pane is the active one, after the work on the cards.
             Split(host).ActivatePane(Split(host).GetFirstPane());
             return SenderOf(Split(host).GetSecondPane());
         }},
        {"the outline, active",
         [](ScenePanesInWindow&, OMNSDocument& host) -> const void* {
             Lay(host, {OVView::kOutlinePanel, 5}, {OVView::kScriptPanel, 1}, 1);
             ScenePane(Split(host).GetFirstPane())->SelectScene(2);
             return SenderOf(Split(host).GetFirstPane());
         }},
        {"cards beside cards",
         [](ScenePanesInWindow&, OMNSDocument& host) -> const void* {
             Lay(host, {OVView::kIndexCardPanel, 3}, {OVView::kIndexCardPanel, 4}, 1);
             Cards(Split(host).GetFirstPane())->SelectScene(2);
             return SenderOf(Split(host).GetFirstPane());
         }},
        {"no current card",
         [](ScenePanesInWindow&, OMNSDocument& host) -> const void* {
             Lay(host, {OVView::kIndexCardPanel, 3}, {OVView::kScriptPanel, 1}, 1);
             // The layout is the one that works in the test for the active cards; only the current
             // card is missing.
             Cards(Split(host).GetFirstPane())->DeselectAll();
             return SenderOf(Split(host).GetFirstPane());
         }},
        {"another window's cards",
         [](ScenePanesInWindow& test, OMNSDocument& host) -> const void* {
             OMNSDocument& other = test.OpenScript();
             Split(other).SetPanel(1, OVView::kIndexCardPanel, 3);
             Cards(Split(other).GetFirstPane())->SelectScene(2);
             // Opening the second script brought its window to the front, so this one is put back
             // there.
             ShowActive(*Window(host).GetNSWindow());
             Lay(host, {OVView::kIndexCardPanel, 3}, {OVView::kScriptPanel, 1}, 1);
             // This window has all the move needs, its own scene 2 selected included. Only the
             // sender belongs to the other window.
             Cards(Split(host).GetFirstPane())->SelectScene(2);
             return SenderOf(Split(other).GetFirstPane());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        OMNSDocument& host = OpenScript();
        const void* sender = c.mArrange(*this, host);
        OMSplitView& split = Split(host);
        // As a click would put it: a script pane holds the caret as well as
        // the text, and gives it back to the text whenever it draws.
        ScriptOf(host).GetText()->SetSelection(OVRangeSpec(3, 3), false);
        // With one pane the second pointer is null, and TextOf passes that on as null; panes of
        // cards or the outline are skipped in the same way.
        for (OVView* pane : {split.GetFirstPane(), split.GetSecondPane()})
            if (OVTextDisplay* display = TextOf(pane))
                display->SetSelection(OVRangeSpec(3, 3), false);
        OVView* active = split.GetActivePane();
        // Made after the case was arranged, so that the activations of the arranging are not
        // counted.
        SenderRecorder posts({"Pane Activated"});
        Post(kGotToScene, sender);
        EXPECT_EQ(split.GetActivePane(), active);
        EXPECT_TRUE(posts.mPosts.empty());
        // Read from the script's text and not from a pane, as some of the cases have no script
        // pane at all.
        const OVGenericRange<int> selection =
            ScriptOf(host).GetText()->GetRange(OVSelectionRangeSpec());
        // Position 3 lies inside the first heading and is no scene's start, so a caret moved to
        // any scene would show.
        EXPECT_EQ(selection.mStart, 3);
        EXPECT_EQ(selection.mEnd, 3);
    }
}

TEST_F(ScenePanesInWindow, DroppedScenesBringTheOtherScenePaneToTheSendersSelection)
{
    OMNSDocument& host = OpenScript();
    Lay(host, {OVView::kIndexCardPanel, 3}, {OVView::kOutlinePanel, 5}, 1);
    OMSplitView& split = Split(host);
    OVView* cards = split.GetFirstPane();
    OVView* outline = split.GetSecondPane();

    // From the active pane: the inactive one follows.
    ScenePane(cards)->SelectScene(1);
    // Two scenes with a gap between them: the whole selection has to come across, not one scene or
    // an unbroken range.
    ScenePane(cards)->AddToSelection(3);
    // A selection the cards do not have, so that the outline must really change.
    ScenePane(outline)->SelectScene(0);
    Post(kDragAndDropScene, SenderOf(cards));
    EXPECT_EQ(Selected(outline), (std::vector<int>{1, 3}));
    // Only the selection follows; the activation stays where it was.
    EXPECT_EQ(split.GetActivePane(), cards);

    // From the inactive pane: the active one follows.
    ScenePane(outline)->SelectScene(2);
    Post(kDragAndDropScene, SenderOf(outline));
    EXPECT_EQ(Selected(cards), std::vector<int>{2});

    // From another window's pane, or with one pane: nothing.
    OMNSDocument& other = OpenScript();
    Split(other).SetPanel(1, OVView::kIndexCardPanel, 3);
    // Scene 0 is selected in neither pane of the first window, so a selection taken over from here
    // would be noticed.
    ScenePane(Split(other).GetFirstPane())->SelectScene(0);
    Post(kDragAndDropScene, SenderOf(Split(other).GetFirstPane()));
    EXPECT_EQ(Selected(cards), std::vector<int>{2});
    EXPECT_EQ(Selected(outline), std::vector<int>{2});
}

TEST_F(ScenePanesInWindow, DroppedScenesBringAScriptTextPaneUpToDate)
{
    for (const int from : {1, 2}) {
        SCOPED_TRACE(from);
        OMNSDocument& host = OpenScript();
        // The cards in pane `from`, active or not; the script text in the
        // other.
        if (from == 1)
            Lay(host, {OVView::kIndexCardPanel, 3}, {OVView::kScriptPanel, 1}, 1);
        else
            Lay(host, {OVView::kScriptPanel, 1}, {OVView::kIndexCardPanel, 3}, 1);
        OMSplitView& split = Split(host);
        OVView* cards = from == 1 ? split.GetFirstPane() : split.GetSecondPane();
        OVView* script = from == 1 ? split.GetSecondPane() : split.GetFirstPane();
        // Puts the pane's own selection at 0, so that the later change can be seen.
        TextOf(script)->SetSelection(OVRangeSpec(0, 0), false);
        // The text's own selection moved, as a drop moves it, unseen by
        // the pane.
        const int start = SceneStart(host, 3);
        ScriptOf(host).GetText()->SetSelectionRange(OVRangeSpec(start, start), false);
        // The pane keeps a selection apart from the text's and still has 0 here. If it had
        // followed already, the check after the post would prove nothing.
        ASSERT_EQ(TextOf(script)->GetSelection().mStart, 0);

        Post(kDragAndDropScene, SenderOf(cards));
        EXPECT_EQ(TextOf(script)->GetSelection().mStart, start);
        EXPECT_EQ(TextOf(script)->GetSelection().mEnd, start);
    }
}

TEST_F(ScenePanesInWindow, ARealDropOfCardsReordersTheOtherCardPaneAndSelectsTheMovedScene)
{
    OMNSDocument& host = OpenScript();
    OMSplitView& split = Split(host);
    ASSERT_TRUE(split.SetPanel(1, OVView::kIndexCardPanel, 3));
    // Splitting a card pane gives a second card pane, so no panel has to be set for it.
    split.SetSplitOrientation(OVSplitView::kStacked);
    QApplication::processEvents();
    OMIndexCardPane& first = *Cards(split.GetFirstPane());
    OMIndexCardPane& second = *Cards(split.GetSecondPane());
    // Starts on scene 0, so that the 3 found at the end has to come from the drop.
    second.SelectScene(0);

    // Scene 1 moved to the end through the pane's own drop.
    first.SelectScene(0);
    OVSceneCopyScrap scrap(&ScriptOf(host), {ScriptOf(host).GetScene(0)});
    // The index is a gap between cards, counted before the move: 4 is the place after the last of
    // four. With the scene taken from the front, the others move up by one and it ends at index 3.
    first.SetDropIndex(4);
    ASSERT_TRUE(first.DropScenes(scrap, true));
    // The test posts nothing here, so the second pane has to learn of the move from the drop
    // itself.
    QApplication::processEvents();

    EXPECT_EQ(ScriptOf(host).GetScene(3).GetHeadingText(), "INT. ROOM - 1");
    EXPECT_EQ(Selected(split.GetFirstPane()), std::vector<int>{3});
    EXPECT_EQ(Selected(split.GetSecondPane()), std::vector<int>{3});
    // Read from the card's own field: the second pane must show the new order, not merely have the
    // right index selected.
    EXPECT_EQ(second.GetCardController()->CardAt(3)->GetHeadingField()->text().toStdString(),
              "INT. ROOM - 1");
}

TEST_F(ScenePanesInWindow, AStoredSceneLayoutWithoutTheSceneViewsOpensInOneScriptPane)
{
    for (const char* file : {"Cards.ovx", "Cards.ovr"}) {
        SCOPED_TRACE(file);
        // The round before took the scene views away, so they are needed again. In the first round
        // this follows the constructor's own call, so installing twice in a row has to work.
        InstallSceneViews();
        OMNSDocument& host = OpenScript();
        Lay(host, {OVView::kIndexCardPanel, 4}, {OVView::kScriptPanel, 1}, 1);
        // One file for each format, written with the card panel first and active, which is the
        // part that cannot be rebuilt later.
        const std::string path = mFolder / file;
        const bool xml = std::string(file).ends_with(".ovx");
        if (xml)
            ASSERT_TRUE(
                host.SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
        else
            OVSaveAsFormat(new OVOVRFormat)
                .Save(Script(host).GetQuireDocument(), OVFileSpec(path), false);
        // Closed before the scene views are removed, so that this document's panes are gone by
        // then and its path is free to be opened again.
        host.Close();

        // Reopened where no scene pane can be made.
        RemoveSceneViews();
        OMNSDocument* opened = nullptr;
        if (xml) {
            opened = OMDocumentController::Instance()->OpenDocument(path);
        } else {
            // This format is read into a new script, so here the stored layout meets a window that
            // already has its one script pane.
            opened = &NewScript(true);
            Script(*opened).GetQuireDocument()->ReadFromFile(OVFile(OVFileSpec(path)));
        }
        ASSERT_NE(opened, nullptr);
        OMSplitView& split = Split(*opened);
        // The stored layout had two panes. The split is given up as a whole, rather than kept with
        // an empty place where the cards were.
        EXPECT_FALSE(split.IsSplit());
        ASSERT_NE(split.GetFirstPane(), nullptr);
        EXPECT_EQ(split.GetFirstPane()->GetPanelType(), OVView::kScriptPanel);
        EXPECT_EQ(split.GetSecondPane(), nullptr);
        // The text does not depend on the layout: all four scenes are read even though the cards
        // could not be shown.
        EXPECT_EQ(ScriptOf(*opened).GetSceneCount(), 4);
    }
}
