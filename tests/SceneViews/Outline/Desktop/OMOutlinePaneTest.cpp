/*
 * Exercises the scene outline in a real document window: its rows, the show and hide commands,
 * in-place editing, keyboard movement, menus and what is saved with the document. OpenOutline
 * builds a three-scene script, clears the undo history and switches the first pane to the outline;
 * Pane, Grid and Row then reach the live widgets. Edits travel from a row's field to the scene
 * when the field loses focus, and the tests read the result back from the script and the undo
 * manager. Changes reach the widgets through the event loop, so events are processed before rows,
 * heights or focus are read.
 */
#include "OMOutlinePane.h"
#include "CommandItemValidation.h"
#include "OMDocumentController.h"
#include "OMGridView.h"
#include "OMOutlineCellView.h"
#include "OMOutlinePaneEdit.h"
#include "OMOutlinePaneViewController.h"
#include "OMOutlineTextField.h"
#include "OMSceneView.h"
#include "OMSplitView.h"
#include "OVElement.h"
#include "OVScenePaneEditableArea.h"
#include "OVSceneTitleUndoObject.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "OutlineSceneText.h"
#include "PlatformDocumentTestSupport.h"
#include "SceneViewsInstall.h"
#include "ScriptDocumentNotifications.h"
#include "ScriptTestSupport.h"
#include "ScriptUndoObjects.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A new script of three scenes in its real window, whose pane is turned
// into the outline as View > Scene View does; the scene views and the
// script's undo objects installed as the program installs them.
class SceneOutlineWindow : public DocumentWindowTest
{
protected:
    // The undo object factory is static state of OVScript, so it outlives a single test. The
    // destructor sets it back to null for that reason, before it removes the scene views.
    SceneOutlineWindow()
    {
        InstallSceneViews();
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
    }
    ~SceneOutlineWindow() override
    {
        OVScript::SetUndoObjectFactory(nullptr);
        RemoveSceneViews();
    }

    // The paragraphs, the empty one after the last return an Action, so
    // that it is no scene of its own.
    static void SetOutlineScenes(OVScript& script,
                                 const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        SetParagraphs(script, paragraphs);
        // The text length is read after the paragraphs are set, because the position of the
        // trailing empty paragraph depends on them. RebuildScenes must follow the type change, or
        // the scene list would not reflect it.
        const std::int32_t end = script.GetText()->GetTextLength();
        script.SetElementType(OVElement::kActionType, OVRangeSpec(end, end), true);
        script.RebuildScenes();
    }

    static void ShowOutline(const OMNSDocument& host)
    {
        EXPECT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        // The pane is looked up again on each use by Pane(), because this call replaces what the
        // first pane shows.
        EXPECT_TRUE(Window(host).GetSplitView()->SetPanel(1, OVView::kOutlinePanel, 5));
        QApplication::processEvents();
    }

    OMNSDocument& OpenOutline()
    {
        OMNSDocument& host = NewScript(true);
        OVScript& script = ScriptOf(host);
        SetOutlineScenes(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                  {OVElement::kActionType, "Rain falls."},
                                  {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                                  {OVElement::kActionType, "Mud."},
                                  {OVElement::kSceneHeadingType, "INT. ATTIC - DAWN"},
                                  {OVElement::kActionType, "Dust."}});
        // Each row differs: row 0 has a title but no summary, row 1 a summary but no title, and
        // row 2 has neither. Tests depend on these gaps, for example when Undo must bring back an
        // empty title in row 1.
        script.GetScene(0).SetTitle("Arrival");
        script.GetScene(1).SetSummary("They dig.");
        // Setting the title and the summary may leave undo entries. Clearing them here lets tests
        // expect exact counts that start at 0.
        script.GetUndoMgr()->Clear();
        ShowOutline(host);
        return host;
    }

    static OMOutlinePane& Pane(const OMNSDocument& host)
    {
        auto* view = dynamic_cast<OMSceneView*>(Window(host).GetSplitView()->GetFirstPane());
        EXPECT_NE(view, nullptr);
        // The reference form of the cast throws if the pane is not an outline, so this needs
        // ShowOutline to have run on the document.
        return dynamic_cast<OMOutlinePane&>(*view->GetScenePane());
    }
    static OMGridView& Grid(const OMNSDocument& host)
    {
        return *Pane(host).GetOutlineController()->GetCollectionView();
    }
    // Returned by reference to a live widget. Tests fetch the row again after a rebuild or a
    // change of visible fields instead of holding on to it.
    static OMOutlineCellView& Row(const OMNSDocument& host, unsigned index)
    {
        auto* row = Pane(host).GetOutlineController()->RowAt(index);
        EXPECT_NE(row, nullptr) << index;
        return *row;
    }
    static OVScript& ScriptOf(const OMNSDocument& host)
    {
        return *Script(host).GetQuireDocument()->GetScript();
    }
    // The row's field takes the focus as a click into it would.
    static void EditRowField(const OMNSDocument& host, unsigned index, bool title)
    {
        // The row is selected before its field is clicked. A title can be edited this way while
        // titles are shown, and the click at (8, 8) has to land inside the field.
        Grid(host).SelectCellAtIndex(index, true);
        OMOutlineTextField* field =
            title ? Row(host, index).GetTitleField() : Row(host, index).GetHeadingField();
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QApplication::processEvents();
        EXPECT_TRUE(field->hasFocus());
    }
    // One cell size serves the whole grid, so this is the height of each row and not that of a
    // particular one.
    static int RowHeight(const OMNSDocument& host) { return Grid(host).GetCellSize().height(); }
};

TEST_F(SceneOutlineWindow, ShowsOneRowPerSceneAsWideAsTheViewInOneColumn)
{
    OMNSDocument& host = OpenOutline();
    OMOutlinePane& pane = Pane(host);
    EXPECT_EQ(pane.GetPanelType(), OVView::kOutlinePanel);
    EXPECT_EQ(pane.GetViewMode(), 5);
    EXPECT_EQ(pane.GetViewKind(), 5);
    EXPECT_EQ(Grid(host).GetNumberOfCells(), 3u);
    EXPECT_EQ(pane.GetColumnCount(), 1);

    const int height = RowHeight(host);
    for (const int width : {420, 700}) {
        // The frame width alone doesn't resize the cells; AdjustCellsForView does that from the
        // current width. The height must stay what it was before.
        Grid(host).SetFrameWidth(width);
        pane.GetOutlineController()->AdjustCellsForView();
        EXPECT_EQ(Grid(host).GetCellSize(), QSize(width, height)) << width;
    }
}

TEST_F(SceneOutlineWindow, ARowShowsItsFieldsDownwardAndIsAsTallAsTheFieldsShown)
{
    OMNSDocument& host = OpenOutline();
    OMOutlineCellView& row = Row(host, 0);
    EXPECT_EQ(row.GetHeadingField()->text(), "INT. HOUSE - DAY");
    EXPECT_EQ(row.GetPageNumberField()->text(), "p.1");
    EXPECT_EQ(row.GetActionField()->text(), "Rain falls.");
    EXPECT_EQ(row.GetTitleField()->text(), "Arrival");
    EXPECT_EQ(Row(host, 1).GetSummaryField()->text(), "They dig.");
    // Reading downward: heading, action line, title, summary.
    EXPECT_LT(row.GetHeadingField()->geometry().bottom(), row.GetActionField()->y());
    // The action line and the fields after it are compared by their top edges, so this checks
    // their order and not the gaps between them.
    EXPECT_LT(row.GetActionField()->y(), row.GetTitleField()->y());
    EXPECT_LT(row.GetTitleField()->y(), row.GetSummaryField()->y());

    OMOutlinePane& pane = Pane(host);
    pane.SetTitleVisible(false);
    pane.SetActionVisible(false);
    pane.SetSummaryVisible(false);
    QApplication::processEvents();
    const int headingHeight = Row(host, 0).GetHeadingField()->height();
    // With the other fields hidden, a row is its heading's height plus a fixed 20.
    EXPECT_EQ(RowHeight(host), headingHeight + 20);
    EXPECT_EQ(Row(host, 2).height(), headingHeight + 20);
    EXPECT_FALSE(Row(host, 0).GetSummaryField()->isVisible());

    pane.SetSummaryVisible(true);
    QApplication::processEvents();
    // Row 0 has no summary text, yet its summary field takes up its full height. Rows stay equally
    // tall whatever their scenes contain, and showing one field adds exactly that field's height.
    EXPECT_EQ(RowHeight(host), headingHeight + 20 + Row(host, 0).GetSummaryField()->height());
    EXPECT_EQ(pane.GetOutlineController()->GetRowHeight(), RowHeight(host));
}

namespace {

// A scene's action line: its own first Action paragraph, or nothing.
struct OutlineActionCase
{
    const char* mName;
    std::vector<std::pair<int, std::string>> mParagraphs;
    int mScene;
    std::string mActionLine;
};

} // namespace

TEST_F(SceneOutlineWindow, TheActionLineIsTheScenesOwnFirstActionParagraph)
{
    // The first case puts a character paragraph ahead of the action, so the search can't just take
    // the paragraph after the heading. The second has no action before the next heading and must
    // stop there instead of returning "Later.". The third asks for scene 4 of a script with one
    // scene and expects empty text.
    const OutlineActionCase cases[] = {
        {"the first of two",
         {{OVElement::kSceneHeadingType, "INT. A - DAY"},
          {OVElement::kCharacterType, "ANN"},
          {OVElement::kActionType, "One."},
          {OVElement::kActionType, "Two."}},
         0,
         "One."},
        {"none of its own shows none of the next scene's",
         {{OVElement::kSceneHeadingType, "INT. A - DAY"},
          {OVElement::kCharacterType, "ANN"},
          {OVElement::kDialogueType, "Hello."},
          {OVElement::kSceneHeadingType, "INT. B - DAY"},
          {OVElement::kActionType, "Later."}},
         0,
         ""},
        {"a scene past the last", {{OVElement::kSceneHeadingType, "INT. A - DAY"}}, 4, ""},
    };
    for (const OutlineActionCase& test : cases) {
        OMNSDocument& host = NewScript(false);
        OVScript& script = ScriptOf(host);
        SetOutlineScenes(script, test.mParagraphs);
        EXPECT_EQ(OutlineActionLineOf(script.GetScene(test.mScene)), test.mActionLine)
            << test.mName;
        // Each case opens its own document and closes it before the next, so paragraphs of one
        // case can't reach another.
        host.Close();
        QApplication::processEvents();
    }
}

namespace {

// A show/hide command of the outline: its field's flag, the item's titles
// while hidden and shown, and the usage event.
struct OutlineToggleCase
{
    int mCommandId;
    // A pointer to the getter lets one loop test all three flags; it is called on the pane with
    // the .* operator.
    bool (OVOutlinePane::*mFlag)() const;
    const char* mHiddenTitle;
    const char* mShownTitle;
    const char* mEvent;
};

// The title names what the command will do, so it is the opposite of the state: while a field is
// shown its item reads "Hide".
const OutlineToggleCase kOutlineToggleCases[] = {
    {1709, &OVOutlinePane::IsTitleVisible, "Show Scene Title", "Hide Scene Title",
     "ShowHide SceneTitle"},
    {1707, &OVOutlinePane::IsSummaryVisible, "Show Summary", "Hide Summary", "ShowHide Summary"},
    {1708, &OVOutlinePane::IsActionVisible, "Show Action", "Hide Action", "ShowHide Action"},
};

// Validation finds the command through the action's data and writes the title into its text. The
// action starts as "x", so an item left untouched would show up as a wrong title. The checks
// inside also require the command to be enabled and recognised.
std::string OutlineItemTitle(OMOutlinePane& pane, int tag)
{
    QAction action("x");
    action.setData(tag);
    bool recognised = false;
    EXPECT_TRUE(ValidateCommandUIItem(&action, *pane.GetOutlineController(), &recognised)) << tag;
    EXPECT_TRUE(recognised) << tag;
    return action.text().toStdString();
}

} // namespace

TEST_F(SceneOutlineWindow, ShowHideCommandsToggleTheirFieldTitledByItsState)
{
    OMNSDocument& host = OpenOutline();
    OMOutlinePane& pane = Pane(host);
    for (const OutlineToggleCase& test : kOutlineToggleCases) {
        SCOPED_TRACE(test.mCommandId);
        EXPECT_TRUE((pane.*test.mFlag)());
        EXPECT_EQ(OutlineItemTitle(pane, test.mCommandId), test.mShownTitle);
        // A new recorder for each command keeps the count at 1, because it has heard nothing from
        // earlier passes.
        SenderRecorder usage({kUsageEventNotification});
        EXPECT_TRUE(pane.ExecuteCommand(test.mCommandId));
        EXPECT_FALSE((pane.*test.mFlag)());
        ASSERT_EQ(usage.mArguments.size(), 1u);
        EXPECT_EQ(usage.mArguments.front(), test.mEvent);
        EXPECT_EQ(OutlineItemTitle(pane, test.mCommandId), test.mHiddenTitle);
        // The second run puts the field back, which proves the command toggles and leaves the
        // outline with all fields shown for the next case.
        EXPECT_TRUE(pane.ExecuteCommand(test.mCommandId));
        EXPECT_TRUE((pane.*test.mFlag)());
    }
    // Kinds 4 and 0 match no field and give an empty title.
    EXPECT_EQ(pane.GetFieldToggleTitle(4), "");
    EXPECT_EQ(pane.GetFieldToggleTitle(0), "");
}

TEST_F(SceneOutlineWindow, TheOutlineDisablesFindNextCardsAcrossTheFontItemAndPrint)
{
    OMNSDocument& host = OpenOutline();
    for (const int tag : {1401, 17041, 50001, 9}) {
        QAction action("x");
        action.setData(tag);
        bool recognised = false;
        EXPECT_FALSE(
            ValidateCommandUIItem(&action, *Pane(host).GetOutlineController(), &recognised))
            << tag;
        // Recognised must be true although the answer is false: the outline knows the command and
        // turns it off, which is different from not handling it.
        EXPECT_TRUE(recognised) << tag;
    }
}

TEST_F(SceneOutlineWindow, HiddenSummariesAreSavedAndComeBackInTheReopenedWindow)
{
    OMNSDocument& host = OpenOutline();
    OMOutlinePane& pane = Pane(host);
    // Both heights are taken while the summary is still shown, as they serve as the reference for
    // the hidden state and for the reopened window.
    const int shown = RowHeight(host);
    const int summaryHeight = Row(host, 0).GetSummaryField()->height();
    ASSERT_GT(summaryHeight, 0);
    EXPECT_TRUE(pane.ExecuteCommand(1707));
    QApplication::processEvents();
    // Hiding the summary takes off exactly its field's height, so the 20 of fixed space stays.
    EXPECT_EQ(RowHeight(host), shown - summaryHeight);
    for (unsigned index = 0; index < 3; ++index)
        EXPECT_EQ(Row(host, index).height(), shown - summaryHeight) << index;

    const std::string path = mFolder / "Outline.ovx";
    ASSERT_TRUE(host.SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    const std::string bytes = ParsedFile(path);
    EXPECT_NE(bytes.find("SummaryVisible=\"No\""), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("TitleVisible=\"Yes\""), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("ActionVisible=\"Yes\""), std::string::npos) << bytes;
    // The document is closed before it is opened again, so that the flags come from the file and
    // not from the live pane. From here on, host and pane must not be used.
    host.Close();
    QApplication::processEvents();

    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(ShowActive(*Window(*reopened).GetNSWindow()));
    QApplication::processEvents();
    OMOutlinePane& again = Pane(*reopened);
    EXPECT_FALSE(again.IsSummaryVisible());
    EXPECT_TRUE(again.IsTitleVisible());
    EXPECT_TRUE(again.IsActionVisible());
    EXPECT_FALSE(Row(*reopened, 0).GetSummaryField()->isVisible());
    EXPECT_EQ(RowHeight(*reopened), shown - summaryHeight);

    // A new title typed in row 2 is its scene's title; one Undo removes it.
    OVScript& script = ScriptOf(*reopened);
    OVUndoMgr& undo = *script.GetUndoMgr();
    // The history is emptied so that the count of 1 below belongs to the typed title alone.
    undo.Clear();
    EditRowField(*reopened, 1, true);
    QTest::keyClicks(Row(*reopened, 1).GetTitleField(), "The dig");
    // Moving the focus to the grid is what ends the edit and stores the text. The seven typed
    // characters become one undo entry and not seven.
    Grid(*reopened).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(script.GetScene(1).GetTitle(), "The dig");
    ASSERT_EQ(undo.GetUndoCount(), 1);
    EXPECT_NE(dynamic_cast<OVSceneTitleUndoObject*>(undo.GetUndoTop()), nullptr);
    undo.Undo();
    EXPECT_EQ(script.GetScene(1).GetTitle(), "");
}

TEST_F(SceneOutlineWindow, TypedHeadingShowsCapitalsAndAnOmittedHeadingStaysClosed)
{
    OMNSDocument& host = OpenOutline();
    OVUndoMgr& undo = *ScriptOf(host).GetUndoMgr();
    EditRowField(host, 1, false);
    OMOutlineTextField& heading = *Row(host, 1).GetHeadingField();
    // Typing at the front makes the caret check meaningful: after three characters it must stand
    // at 3. Replacing the whole text to put it in capitals would otherwise tend to leave it at the
    // end.
    heading.setCursorPosition(0);
    QTest::keyClicks(&heading, "ok ");
    EXPECT_EQ(heading.text(), "OK EXT. YARD - NIGHT");
    EXPECT_EQ(heading.cursorPosition(), 3);
    Grid(host).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ScriptOf(host).GetScene(1).GetHeadingText(), "OK EXT. YARD - NIGHT");
    EXPECT_EQ(undo.GetUndoCount(), 1);
    // The value 2 is the kind for no field, so the edit is over.
    EXPECT_EQ(Pane(host).GetEditedField(), 2);

    // This is a separate scene object, yet Omit acts on the script's own scene, as the rebuilt row
    // shows.
    OVScene omitted = ScriptOf(host).GetScene(2);
    omitted.Omit();
    ScriptOf(host).RebuildScenes();
    QApplication::processEvents();
    Grid(host).SelectCellAtIndex(2, true);
    QApplication::processEvents();
    EXPECT_TRUE(Row(host, 2).GetHeadingField()->isReadOnly());
    EXPECT_EQ(Row(host, 2).GetHeadingField()->focusPolicy(), Qt::NoFocus);
    // Omitting a scene closes its heading but not its title, which can still take the focus.
    EXPECT_NE(Row(host, 2).GetTitleField()->focusPolicy(), Qt::NoFocus);
    // The argument is row 2, while the 2 expected below means that no field is being edited. The
    // request for an omitted heading is ignored.
    Pane(host).EditHeading(2);
    EXPECT_EQ(Pane(host).GetEditedField(), 2);
    Pane(host).EditTitle(2);
    EXPECT_TRUE(Row(host, 2).GetTitleField()->hasFocus());
}

TEST_F(SceneOutlineWindow, AnUnchangedTitleRecordsNothingYetSaysTheEditEnded)
{
    OMNSDocument& host = OpenOutline();
    OVUndoMgr& undo = *ScriptOf(host).GetUndoMgr();
    // The recorder is set up before the field is clicked, so it would also catch a change posted
    // on entering the field.
    SenderRecorder posts({kScenePropertiesChangedNotification, "SceneViewTitleEditEnded"});
    EditRowField(host, 0, true);
    Grid(host).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(undo.GetUndoCount(), 0);
    EXPECT_EQ(posts.Count(kScenePropertiesChangedNotification), 0);
    // The end of an edit is announced even when nothing changed, so listeners must not take this
    // notification as a sign of a new title.
    EXPECT_EQ(posts.Count("SceneViewTitleEditEnded"), 1);
}

TEST_F(SceneOutlineWindow, TheEditObjectStoresATitleAndLeavesTheHeading)
{
    OMNSDocument& host = OpenOutline();
    OMOutlinePane& pane = Pane(host);
    OVUndoMgr& undo = *ScriptOf(host).GetUndoMgr();
    pane.EditTitle(2);
    EXPECT_EQ(pane.GetEditedField(), OVScenePane::kTitleField);
    // The edit object writes to the scene at once, without waiting for the focus to leave; the
    // title and its undo entry are there before EndEditing.
    pane.GetPaneEdit()->SetText("Dust settles");
    EXPECT_EQ(ScriptOf(host).GetScene(2).GetTitle(), "Dust settles");
    EXPECT_EQ(ScriptOf(host).GetScene(2).GetHeadingText(), "INT. ATTIC - DAWN");
    EXPECT_EQ(undo.GetUndoCount(), 1);
    // Ending the edit must not store the same title a second time, so the undo count stays at 1.
    pane.EndEditing();
    EXPECT_EQ(pane.GetEditedField(), 2);
    EXPECT_EQ(undo.GetUndoCount(), 1);
}

namespace {

// Tab or Shift+Tab from a field of a row: where the focus lands, or
// nowhere (-1).
struct OutlineTabCase
{
    const char* mName;
    bool mTitlesShown;
    unsigned mIndex;
    bool mFromTitle;
    bool mBack;
    int mToIndex;
    bool mToTitle;
};

// With titles shown, the order is heading then title within a row, then the next row. With titles
// hidden, the headings follow one another directly. There are three rows, so row 2 holds the last
// stop in both arrangements: its title, or its heading when titles are hidden.
const OutlineTabCase kOutlineTabCases[] = {
    {"heading to its title", true, 0, false, false, 0, true},
    {"title to the next heading", true, 0, true, false, 1, false},
    {"titles hidden: heading to the next heading", false, 1, false, false, 2, false},
    {"nothing after the last title", true, 2, true, false, -1, false},
    {"titles hidden: nothing after the last heading", false, 2, false, false, -1, false},
    {"back from a title to its heading", true, 1, true, true, 1, false},
    {"back from a heading to the previous title", true, 1, false, true, 0, true},
    {"titles hidden: back to the previous heading", false, 1, false, true, 0, false},
    {"nothing before the first heading", true, 0, false, true, -1, false},
};

} // namespace

TEST_F(SceneOutlineWindow, TabMovesBetweenHeadingsAndTitlesOfTheRows)
{
    OMNSDocument& host = OpenOutline();
    for (const OutlineTabCase& test : kOutlineTabCases) {
        SCOPED_TRACE(test.mName);
        // The previous case leaves a field with the focus. Its edit is ended before titles are
        // shown or hidden, so each case starts from the same state.
        Pane(host).EndEditing();
        if (Pane(host).IsTitleVisible() != test.mTitlesShown)
            Pane(host).SetTitleVisible(test.mTitlesShown);
        QApplication::processEvents();
        EditRowField(host, test.mIndex, test.mFromTitle);
        // Looked up after EditRowField, because changing the visible fields and selecting a row
        // come first.
        OMOutlineTextField* from = test.mFromTitle ? Row(host, test.mIndex).GetTitleField()
                                                   : Row(host, test.mIndex).GetHeadingField();
        // True for the two forward cases without a target. The case before the first heading also
        // has target -1, but it goes backwards, so the field there is not the last one.
        EXPECT_EQ(Pane(host).IsAtLastField(), test.mToIndex < 0 && !test.mBack);
        QTest::keyClick(from, Qt::Key_Tab, test.mBack ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        if (test.mToIndex < 0) {
            // With nowhere to go, the key leaves the focus where it was and does not wrap round to
            // the other end.
            EXPECT_TRUE(from->hasFocus());
            continue;
        }
        OMOutlineCellView& to = Row(host, static_cast<unsigned>(test.mToIndex));
        EXPECT_TRUE(test.mToTitle ? to.GetTitleField()->hasFocus()
                                  : to.GetHeadingField()->hasFocus());
        // The selection moves with the focus: the target row alone is selected, even when the key
        // crossed into another row.
        EXPECT_EQ(Grid(host).GetSelectionList(),
                  std::vector<unsigned>{static_cast<unsigned>(test.mToIndex)});
    }
}

TEST_F(SceneOutlineWindow, AScriptWithoutScenesShowsAnEmptyOutline)
{
    OMNSDocument& host = NewScript(true);
    // The script gets its text before the outline is shown, so the outline is built with no scene
    // at all. One action paragraph and the empty one after it give a scene count of 0.
    SetOutlineScenes(ScriptOf(host), {{OVElement::kActionType, "Nothing happens yet."}});
    ASSERT_EQ(ScriptOf(host).GetSceneCount(), 0);
    ShowOutline(host);
    EXPECT_EQ(Grid(host).GetNumberOfCells(), 0u);
    // The first visible scene is 0 even though no scene 0 exists, so callers need to check the
    // count before using it.
    EXPECT_EQ(Pane(host).GetFirstVisibleScene(), 0);
    // Cut, Copy and Clear have no scene to act on.
    for (const int tag : {12, 13, 15}) {
        QAction action("x");
        action.setData(tag);
        bool recognised = false;
        EXPECT_FALSE(
            ValidateCommandUIItem(&action, *Pane(host).GetOutlineController(), &recognised))
            << tag;
        EXPECT_TRUE(recognised) << tag;
    }
    // An index past the rows is ignored.
    Pane(host).EditTitle(5);
    Pane(host).RestoreTopScene(5);
    EXPECT_EQ(Pane(host).GetEditedField(), 2);
    // A row that doesn't exist has a title rectangle of zero width, not an error.
    EXPECT_EQ(Pane(host).GetTitleRect(5).mWidth, 0);
}

TEST_F(SceneOutlineWindow, AStoredFlagThatIsNeitherYesNorNoReadsAsShown)
{
    OMNSDocument& host = OpenOutline();
    // All three fields are hidden first, so the file holds "No" for each. Otherwise finding them
    // shown after reopening would prove nothing.
    for (const int id : {1707, 1708, 1709})
        EXPECT_TRUE(Pane(host).ExecuteCommand(id)) << id;
    const std::string path = mFolder / "Flags.ovx";
    ASSERT_TRUE(host.SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    host.Close();
    QApplication::processEvents();

    // Summary unknown, action in the wrong case, title missing.
    std::string bytes = ReadWholeFile(path);
    // Each pair replaces one stored flag: an unknown word, "no" in lower case, and an empty string
    // that removes the attribute. Of these spellings, none may hide the field, whereas an exact
    // "No" does.
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {"SummaryVisible=\"No\"", "SummaryVisible=\"Maybe\""},
             {"ActionVisible=\"No\"", "ActionVisible=\"no\""},
             {"TitleVisible=\"No\"", ""}}) {
        const std::size_t at = bytes.find(from);
        // Stops the test if the flag was not written as expected, since replacing at npos would
        // throw.
        ASSERT_NE(at, std::string::npos) << from;
        bytes.replace(at, from.size(), to);
    }
    WriteWholeFile(path, bytes);

    OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(ShowActive(*Window(*reopened).GetNSWindow()));
    QApplication::processEvents();
    OMOutlinePane& pane = Pane(*reopened);
    EXPECT_TRUE(pane.IsSummaryVisible());
    EXPECT_TRUE(pane.IsActionVisible());
    EXPECT_TRUE(pane.IsTitleVisible());
    // Checks the widget as well as the flag, in the row whose scene has a summary.
    EXPECT_TRUE(Row(*reopened, 1).GetSummaryField()->isVisible());
}

TEST_F(SceneOutlineWindow, TheOutlineMenuListsTheTogglesThenTheSceneCommandsUnchecked)
{
    OMNSDocument& host = OpenOutline();
    OMOutlinePane& pane = Pane(host);
    // Hiding the title first makes the list mix both wordings: "Show" for the title, "Hide" for
    // the other two.
    EXPECT_TRUE(pane.ExecuteCommand(1709));
    const std::vector<OVOutlinePane::OutlineMenuItem> items = pane.GetOutlineMenuItems();
    // Titles are compared exactly, including the two trailing spaces of the insert commands. Both
    // separators carry command 0, one titled "-" and the last with an empty title.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Hide Action", 1708},
        {"Show Scene Title", 1709},
        {"Hide Summary", 1707},
        {"-", 0},
        {"Insert New Scene  ", 1701},
        {"Insert Non-Speaking Character  ", 1211},
        {"", 0},
    };
    // The sizes must agree before the loop, which indexes both lists with the same counter.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t at = 0; at < items.size(); ++at) {
        EXPECT_EQ(items[at].mTitle, expected[at].first) << at;
        EXPECT_EQ(items[at].mCommandId, expected[at].second) << at;
    }
    EXPECT_EQ(items[0].mKind, "command");
    // The kind is compared with this exact spelling, so correcting it on one side alone would
    // break the match.
    EXPECT_EQ(items[3].mKind, "seperator");
    EXPECT_TRUE(items[0].mEnabled && items[1].mEnabled && items[2].mEnabled);

    // The scene colours follow; only the selected scene's own is checked.
    QMenu* menu = pane.GetOutlineController()->BuildContextMenu(nullptr);
    // None of the scenes has been given a colour, so with a scene selected the item for 1424 is
    // the one that is checked. With nothing selected, no item is.
    const bool sceneSelected = !pane.GetSelectedSceneIndexes().empty();
    for (QAction* action : menu->actions()) {
        const bool noColour = action->data().toInt() == 1424;
        EXPECT_EQ(action->isChecked(), noColour && sceneSelected) << action->text().toStdString();
    }
    EXPECT_EQ(menu->actions().last()->text(), QStringLiteral(" Grey"));
    // The menu belongs to the caller once it is built.
    delete menu;
}

TEST_F(SceneOutlineWindow, ARightClickOpensTheMenuWithoutAnEditAndItsChoiceRuns)
{
    OMNSDocument& host = OpenOutline();
    bool menuShown = false;
    bool fieldsClosed = false;
    // Scheduled before the click, so that it runs from the event loop while the popup is open. It
    // captures local variables by reference, so it has to fire before the test returns.
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        menuShown = menu != nullptr;
        // Recorded here because the closed state lasts only as long as the menu; the end of the
        // test expects the same field to accept focus again.
        fieldsClosed = Row(host, 1).GetHeadingField()->focusPolicy() == Qt::NoFocus &&
                       !Row(host, 1).GetHeadingField()->hasFocus();
        if (menu == nullptr)
            return;
        // Chosen as a writer chooses it: highlighted, then Return.
        for (QAction* action : menu->actions())
            if (action->data().toInt() == 1707)
                menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The click goes to the grid at the centre of row 1, which also makes that row the selected
    // one.
    QTest::mouseClick(&Grid(host), Qt::RightButton, Qt::NoModifier,
                      Grid(host).RectForCellAtIndex(1).center());
    QApplication::processEvents();
    EXPECT_TRUE(menuShown);
    EXPECT_TRUE(fieldsClosed);
    EXPECT_EQ(Pane(host).GetEditedField(), 2);
    EXPECT_FALSE(Pane(host).IsSummaryVisible()) << "the chosen toggle ran";
    // The row's fields take the focus again afterwards.
    EXPECT_EQ(Grid(host).GetSelectionList(), std::vector<unsigned>{1});
    EXPECT_NE(Row(host, 1).GetHeadingField()->focusPolicy(), Qt::NoFocus);
}

namespace {

// The kind of the area the hit test answers; 2 for none.
int FieldAt(OMOutlinePane& pane, int index, int x, int y)
{
    const auto area = pane.GetAreaAt(index, OVGenericPoint<int>(x, y));
    const auto* editable = dynamic_cast<const OVScenePaneEditableArea*>(area.get());
    return editable != nullptr ? editable->GetFieldKind() : OVScenePane::kNoField;
}

} // namespace

TEST_F(SceneOutlineWindow, AHitFindsTheHeadingThenTheTitleWhateverItsFlag)
{
    OMNSDocument& host = OpenOutline();
    OMOutlinePane& pane = Pane(host);
    const OVGenericRect<int> heading = pane.GetHeadingRect(1);
    const OVGenericRect<int> title = pane.GetTitleRect(1);
    ASSERT_GT(heading.mWidth, 0);
    // The top left corner belongs to the heading, while x = mX + mWidth does not: the rectangle
    // includes its left edge and excludes its right one.
    EXPECT_EQ(FieldAt(pane, 1, heading.mX, heading.mY), OVScenePane::kHeadingField);
    EXPECT_EQ(FieldAt(pane, 1, title.mX + 2, title.mY + 2), OVScenePane::kTitleField);
    // The right edge is outside.
    EXPECT_EQ(FieldAt(pane, 1, heading.mX + heading.mWidth, heading.mY), OVScenePane::kNoField);
    // There are rows 0 to 2, so the same point with index 7 finds nothing.
    EXPECT_EQ(FieldAt(pane, 7, heading.mX, heading.mY), OVScenePane::kNoField);

    OVScene omitted = ScriptOf(host).GetScene(1);
    omitted.Omit();
    ScriptOf(host).RebuildScenes();
    QApplication::processEvents();
    // The points were measured before the scene was omitted and still apply. The heading no longer
    // answers at its old place, while the title does.
    EXPECT_EQ(FieldAt(pane, 1, heading.mX, heading.mY), OVScenePane::kNoField);
    EXPECT_EQ(FieldAt(pane, 1, title.mX + 2, title.mY + 2), OVScenePane::kTitleField);
}

TEST_F(SceneOutlineWindow, EnterOnTheOutlineEditsTheLastSelectedHeading)
{
    OMNSDocument& host = OpenOutline();
    // The key is sent to the grid and not to a field, so it is the grid that has to start the edit
    // in the selected row.
    Grid(host).setFocus();
    Grid(host).SelectCellAtIndex(1, true);
    QTest::keyClick(&Grid(host), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Pane(host).GetEditedField(), OVScenePane::kHeadingField);
    EXPECT_TRUE(Row(host, 1).GetHeadingField()->hasFocus());
}

TEST_F(SceneOutlineWindow, TheEditMenusSceneCommandsReachTheOutline)
{
    OMNSDocument& host = OpenOutline();
    OMOutlinePaneViewController& controller = *Pane(host).GetOutlineController();
    for (const char* action : {"cut:", "copy:", "paste:", "delete:", "selectAll:"})
        EXPECT_TRUE(controller.RespondsToAction(action)) << action;
    // One scene is selected first, so the count of 3 must come from the action itself.
    Pane(host).SelectScene(1);
    ASSERT_TRUE(controller.PerformAction("selectAll:", nullptr));
    EXPECT_EQ(Pane(host).GetSelectedSceneIndexes().size(), 3u);
    // The toggles still answer beside them.
    ASSERT_TRUE(Pane(host).IsSummaryVisible());
    // Sent through the same PerformAction call as the edit commands, so handling those must not
    // hide the outline's own actions.
    ASSERT_TRUE(
        controller.PerformAction(OMOutlinePaneViewController::kToggleSummaryAction, nullptr));
    EXPECT_FALSE(Pane(host).IsSummaryVisible());
}
