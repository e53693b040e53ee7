/*
 * Checks how scene headings, titles and summaries are edited in place in a pane, and which field a
 * point in the pane belongs to. An edit call on a fake pane opens a field over one scene, Type
 * sends keys to the pane's edit control, and ending the edit writes the text to the shared script
 * and records a step in the shared undo manager. Tests compare the script, the undo count and the
 * pane's edited field afterwards. Others cover hit testing, the bounds of drawn items, delayed
 * activation, and edits whose scene or script disappears.
 */
#include "FakeScenePanes.h"
#include "OVClickCounter.h"
#include "OVInactiveEditableArea.h"
#include "OVKey.h"
#include "OVNotificationCenter.h"
#include "OVSceneHeadingEditableArea.h"
#include "OVScenePropertyUndoObject.h"
#include "OVSceneTitleEditableArea.h"
#include "OVScriptNotifications.h"
#include "OVSummaryEditableArea.h"
#include "OVUndoMgr.h"
#include "ScriptDocumentNotifications.h"
#include "ScriptTestSupport.h"
#include "ScriptUndoObjects.h"
#include "SenderRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Four scenes, the second with a title, the script's undo objects
// installed as the program installs them.
class ScenePaneAreas : public ScriptTest
{
protected:
    // The factory is set before the script is filled, and the history is cleared last, so each
    // test starts with an undo count of 0.
    ScenePaneAreas() : mScript(&mUndo)
    {
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
        AddStandardElements(mScript);
        // Eight paragraphs, a heading and an action for each scene, give the scene indexes 0 to 3
        // that the tests use.
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                {OVElement::kActionType, "Rain falls."},
                                {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                                {OVElement::kActionType, "Mud."},
                                {OVElement::kSceneHeadingType, "INT. ATTIC - DAWN"},
                                {OVElement::kActionType, "Dust."},
                                {OVElement::kSceneHeadingType, "INT. CELLAR - DUSK"},
                                {OVElement::kActionType, "Dark."}});
        mScript.RebuildScenes();
        // Possible only after RebuildScenes, which makes the list that GetScene reads.
        mScript.GetScene(1).SetTitle("The yard");
        mUndo.Clear();
    }
    // The factory is static, so it is removed here to keep it from reaching other tests in the
    // same process.
    ~ScenePaneAreas() override { OVScript::SetUndoObjectFactory(nullptr); }

    // Types the text into the pane's edit, key by key, after emptying it.
    static void Type(FakePaneEdit& edit, const std::string& text)
    {
        // The old text is removed in one call, while the new text arrives as key presses, the way
        // a user would change the field. One key is made per char, so the text has to be
        // single-byte.
        edit.SetText("");
        for (const char c : text)
            edit.TypeKey(OVKey(c, 0));
    }

    // The kind of field an area stands for; 2 for none.
    static int KindOf(const std::shared_ptr<OVScenePaneArea>& area)
    {
        // The cast gives null both for a missing area and for an area that is not editable, so the
        // two count alike as no field.
        const auto* editable = dynamic_cast<const OVScenePaneEditableArea*>(area.get());
        return editable != nullptr ? editable->GetFieldKind() : OVScenePane::kNoField;
    }

    // Declared before the script because members are constructed in this order and the script is
    // given its address. It is also destroyed after the script.
    OVUndoMgr mUndo;
    OVScript mScript;
};

namespace {} // namespace

// Follows one heading edit from opening to Undo. The typed lower case is stored in capitals, and
// the fifteen key presses end up as a single undo step, because the script is written only when
// the edit ends.
TEST_F(ScenePaneAreas, AHeadingTypedInLowerCaseCommitsInCapitalsInOneStep)
{
    FakeCardPane pane(&mScript);
    pane.SelectScene(1);
    pane.EditHeading(1, OVGenericPoint<int>(0, 0));
    ASSERT_EQ(pane.GetEditedField(), OVScenePane::kHeadingField);
    EXPECT_EQ(pane.mEdit.GetText(), "EXT. YARD - NIGHT");
    EXPECT_EQ(pane.mEdit.mBounds, pane.GetHeadingRect(1)) << "the edit lies over the heading";

    // Created after the field was opened, so the list holds only posts made while typing and
    // ending the edit.
    SenderRecorder posts(
        {"Control Lost Focus", kScenePropertiesChangedNotification, "Control Gained Focus"});
    Type(pane.mEdit, "int. barn - day");
    EXPECT_TRUE(pane.IsModified());
    pane.EndEditing();

    EXPECT_EQ(mScript.GetScene(1).GetHeadingText(), "INT. BARN - DAY");
    EXPECT_EQ(pane.GetEditedField(), OVScenePane::kNoField);
    EXPECT_FALSE(pane.IsModified());
    ASSERT_EQ(mUndo.GetUndoCount(), 1);
    // The pane tells the navigator which scene changed, between focus posts.
    const std::vector<std::string> names = posts.Names();
    // Counted from the end because other posts may come before these three. The last three must be
    // focus lost, properties changed, focus gained.
    ASSERT_GE(names.size(), 3U);
    EXPECT_EQ(names[names.size() - 3], "Control Lost Focus");
    EXPECT_EQ(names.back(), "Control Gained Focus");
    // The middle post carries the scene's text offset, written as a decimal string.
    EXPECT_EQ(posts.mArguments[names.size() - 2], std::to_string(mScript.GetScene(1).GetOffset()));

    mUndo.Undo();
    // Undo puts the text back, and the scene list has to be rebuilt from it before the heading is
    // read.
    mScript.RebuildScenes();
    EXPECT_EQ(mScript.GetScene(1).GetHeadingText(), "EXT. YARD - NIGHT");
    EXPECT_EQ(mScript.GetScene(1).GetTitle(), "The yard") << "the heading keeps the scene's title";
}

// Covers both ways to leave a field as it was: closing it without typing, and typing the same text
// again. The second one goes through real key presses, so it is the resulting text that counts,
// not whether keys were pressed.
TEST_F(ScenePaneAreas, AnUnchangedFieldRecordsNothing)
{
    FakeOutlinePane pane(&mScript);
    pane.SelectScene(1);
    pane.EditTitle(1);
    ASSERT_EQ(pane.GetEditedField(), OVScenePane::kTitleField);
    EXPECT_EQ(pane.mEdit.GetText(), "The yard");
    pane.EndEditing();
    pane.EditHeading(2, OVGenericPoint<int>(0, 0));
    Type(pane.mEdit, "INT. ATTIC - DAWN");
    pane.EndEditing();
    EXPECT_EQ(mUndo.GetUndoCount(), 0);
    EXPECT_EQ(pane.GetEditedField(), OVScenePane::kNoField);
}

// The selection covers scenes 0 to 2 and the edit is on scene 1. The undo step lists all three,
// yet only scene 1 gets the new title, and the empty titles of the other two stay empty.
TEST_F(ScenePaneAreas, ATitleEditRecordsTheSelectedScenesAndChangesOnlyItsOwn)
{
    FakeOutlinePane pane(&mScript);
    pane.SelectSceneRange(0, 2);
    pane.EditTitle(1);
    Type(pane.mEdit, "Night yard");
    pane.EndEditing();

    EXPECT_EQ(mScript.GetScene(1).GetTitle(), "Night yard");
    EXPECT_EQ(mScript.GetScene(0).GetTitle(), "");
    EXPECT_EQ(mScript.GetScene(2).GetTitle(), "");
    ASSERT_EQ(mUndo.GetUndoCount(), 1);
    const auto* step = dynamic_cast<OVScenePropertyUndoObject*>(mUndo.GetUndoTop());
    ASSERT_NE(step, nullptr);
    // The edited scene first, whose title undo puts back.
    EXPECT_EQ(step->GetSceneIndices(), (std::vector<std::int32_t>{1, 0, 2}));
    mUndo.Undo();
    EXPECT_EQ(mScript.GetScene(1).GetTitle(), "The yard");
}

// Scene 3 is selected while scene 1 is edited. The step must still name scene 1, and name it
// first, giving {1, 3}; with the selection alone, Undo would not reach the changed title.
TEST_F(ScenePaneAreas, ATitleEditedOutsideTheSelectionCanStillBeUndone)
{
    FakeOutlinePane pane(&mScript);
    pane.SelectScene(3);
    pane.EditTitle(1);
    Type(pane.mEdit, "Elsewhere");
    pane.EndEditing();
    const auto* step = dynamic_cast<OVScenePropertyUndoObject*>(mUndo.GetUndoTop());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetSceneIndices(), (std::vector<std::int32_t>{1, 3}));
    mUndo.Undo();
    EXPECT_EQ(mScript.GetScene(1).GetTitle(), "The yard");
}

// The summary is edited in a multi-line control but commits like the other fields: one step for
// the whole text, when the edit ends.
TEST_F(ScenePaneAreas, ASummaryCommitsAsOneSceneSummaryStep)
{
    FakeCardPane pane(&mScript);
    pane.SelectScene(2);
    pane.EditSummary(2, OVGenericPoint<int>(0, 0));
    ASSERT_EQ(pane.GetEditedField(), OVScenePane::kSummaryField);
    EXPECT_TRUE(pane.mEdit.IsMultiLine());
    Type(pane.mEdit, "The box opens.");
    pane.EndEditing();
    EXPECT_EQ(mScript.GetScene(2).GetSummary(), "The box opens.");
    EXPECT_EQ(mUndo.GetUndoCount(), 1);
}

TEST_F(ScenePaneAreas, TabMovesTheEditToTheNextFieldAndEscapeEndsIt)
{
    FakeOutlinePane pane(&mScript);
    pane.SelectScene(0);
    pane.EditHeading(0, OVGenericPoint<int>(0, 0));
    Type(pane.mEdit, "int. porch - day");
    pane.mEdit.SendTabKey(false);
    // The fake's field moves do nothing: the edit just ended with a commit.
    EXPECT_EQ(mScript.GetScene(0).GetHeadingText(), "INT. PORCH - DAY");
    EXPECT_EQ(pane.GetEditedField(), OVScenePane::kNoField);

    pane.EditTitle(0);
    Type(pane.mEdit, "Porch");
    // Escape closes the field but does not throw the text away: "Porch" is stored just as if the
    // edit had ended normally.
    pane.mEdit.SendEscape();
    EXPECT_EQ(pane.GetEditedField(), OVScenePane::kNoField);
    EXPECT_EQ(mScript.GetScene(0).GetTitle(), "Porch");
}

TEST_F(ScenePaneAreas, TheOutlineHitTestAnswersTheAreaOfTheFieldUnderThePoint)
{
    FakeOutlinePane pane(&mScript);
    // Both rectangles are taken while the scene is still whole and used again after it is omitted,
    // so the later checks hit exactly the same points.
    const OVGenericRect<int> heading = pane.GetHeadingRect(1);
    const OVGenericRect<int> title = pane.GetTitleRect(1);
    ASSERT_GT(heading.mWidth, 0);
    ASSERT_GT(title.mHeight, 0);
    struct HitCase
    {
        const char* mName;
        int mIndex;
        OVGenericPoint<int> mPoint;
        int mKind;
    };
    // A rectangle includes its left and top edges but not its right one: a heading at x 10 with
    // width 100 would reach from 10 to 109, and 110 is outside. The indexes 7 and -1 have no scene
    // among the four, so they give no field although the point itself lies in a heading.
    const HitCase cases[] = {
        {"heading's top left corner", 1, {heading.mX, heading.mY}, OVScenePane::kHeadingField},
        {"inside the title", 1, {title.mX + 2, title.mY + 2}, OVScenePane::kTitleField},
        {"right edge of the heading",
         1,
         {heading.mX + heading.mWidth, heading.mY},
         OVScenePane::kNoField},
        {"past the rows", 7, {heading.mX, heading.mY}, OVScenePane::kNoField},
        {"before the rows", -1, {heading.mX, heading.mY}, OVScenePane::kNoField},
    };
    for (const HitCase& test : cases) {
        SCOPED_TRACE(test.mName);
        const std::shared_ptr<OVScenePaneArea> area = pane.GetAreaAt(test.mIndex, test.mPoint);
        EXPECT_EQ(KindOf(area), test.mKind);
        // Where no field is expected the area may be null, so its scene index is asked for only in
        // the other cases.
        if (test.mKind != OVScenePane::kNoField) {
            EXPECT_EQ(area->GetSceneIndex(), test.mIndex);
        }
    }
    // An omitted scene's heading is no field; its title still is.
    OVScene omitted = mScript.GetScene(1);
    // The variable is a copy of the scene, yet omitting it acts on the script, as the checks after
    // the rebuild show.
    omitted.Omit();
    mScript.RebuildScenes();
    EXPECT_EQ(KindOf(pane.GetAreaAt(1, {heading.mX, heading.mY})), OVScenePane::kNoField);
    EXPECT_EQ(KindOf(pane.GetAreaAt(1, {title.mX + 2, title.mY + 2})), OVScenePane::kTitleField);
}

// The summary's point is tested twice with the same rectangle. Once the pane shows script cards
// instead of summaries, that point belongs to no field. Index 9 has no scene and gives no field
// either.
TEST_F(ScenePaneAreas, TheCardHitTestTakesTheSummaryOnlyWithSummariesShown)
{
    FakeCardPane pane(&mScript);
    const OVGenericRect<int> summary = pane.GetSummaryRect(2);
    const OVGenericRect<int> heading = pane.GetHeadingRect(2);
    ASSERT_GT(summary.mHeight, 0);
    EXPECT_EQ(KindOf(pane.GetAreaAt(2, {summary.mX + 1, summary.mY + 1})),
              OVScenePane::kSummaryField);
    EXPECT_EQ(KindOf(pane.GetAreaAt(2, {heading.mX + 1, heading.mY + 1})),
              OVScenePane::kHeadingField);
    pane.SetViewMode(OVScenePane::kScriptCardsMode);
    EXPECT_EQ(KindOf(pane.GetAreaAt(2, {summary.mX + 1, summary.mY + 1})), OVScenePane::kNoField);
    EXPECT_EQ(KindOf(pane.GetAreaAt(9, {heading.mX + 1, heading.mY + 1})), OVScenePane::kNoField);
}

TEST_F(ScenePaneAreas, ItemsStandWhereThePaneShowsTheScene)
{
    FakeCardPane cards(&mScript);
    // Scene 1 is selected first and 6 is added after it, which makes 6 the current one. The script
    // has only scenes 0 to 3, so the places of cards 5 and 6 follow from the index alone.
    cards.SelectScene(1);
    cards.AddToSelection(6);
    // Card 5 of 4 a row at 200 × 150: the second row's second card.
    const std::shared_ptr<OVSceneItemImp> card = cards.CreateItem(5);
    EXPECT_EQ(card->GetBounds(), OVGenericRect<int>(200, 150, 200, 150));
    EXPECT_EQ(cards.GetHeadingRect(5).mY, 150 + 12 + 3);
    EXPECT_EQ(cards.CreateItem(6)->GetRingWidth(), 4) << "the current scene is drawn selected";
    // Selected too, but not the current scene, so it gets the thinner ring.
    EXPECT_EQ(cards.CreateItem(1)->GetRingWidth(), 2);
    const std::unique_ptr<OVSceneItemImp> drawn =
        cards.CreateItemForDrawing(OVGraphics(), 1, OVGenericDimension<int>(300, 180), false);
    // An item made for drawing starts at the origin and takes the size passed in, not its place
    // and size in the card grid.
    EXPECT_EQ(drawn->GetBounds(), OVGenericRect<int>(0, 0, 300, 180));
    EXPECT_EQ(drawn->GetRingWidth(), 4) << "drawn out of turn, any selected scene shows so";

    FakeOutlinePane outline(&mScript);
    const int rowHeight = outline.ComputeRowHeight();
    // Rows are stacked without gaps over the full width of 400, so row 2 begins at twice the row
    // height.
    EXPECT_EQ(outline.CreateItem(2)->GetBounds(),
              OVGenericRect<int>(0, 2 * rowHeight, 400, rowHeight));
    EXPECT_EQ(outline.GetRowHeight(), rowHeight);
}

// The areas are built directly for index 9, since a hit test would return no field there. Reading
// gives an empty text, and storing drops the new text without adding a scene or an undo step.
TEST_F(ScenePaneAreas, AnAreaOutsideTheScriptStoresNothing)
{
    FakeOutlinePane pane(&mScript);
    OVSceneTitleEditableArea title(&pane, 9, {0, 0});
    OVSceneHeadingEditableArea heading(&pane, 9, {0, 0});
    EXPECT_EQ(title.GetStoredText(), "");
    EXPECT_EQ(heading.GetStoredText(), "");
    title.StoreText("Lost");
    heading.StoreText("LOST");
    EXPECT_EQ(mUndo.GetUndoCount(), 0);
    EXPECT_EQ(mScript.GetSceneCount(), 4);
}

TEST_F(ScenePaneAreas, DelayedActivationWaitsTheDoubleClickInterval)
{
    // The interval counts in 100-microsecond units: a quarter second is
    // 250 ms.
    OVClickCounter::SetDoubleClickTimeSource([] { return 2500U; });
    EXPECT_EQ(OVScenePaneEditableArea::DelayedActivationPeriod(), 250);
    // An empty function takes the substitute time source away again. It is set on the class, so it
    // would otherwise stay in force for later tests.
    OVClickCounter::SetDoubleClickTimeSource({});
    FakeCardPane pane(&mScript);
    auto area = std::make_shared<OVSceneHeadingEditableArea>(&pane, 0, OVGenericPoint<int>(0, 0));
    area->StartDelayedActivation();
    EXPECT_TRUE(area->IsActivationPending());
    // The tick activates only a pane with the focus; scene panes have none.
    area->DoPeriodicAction();
    EXPECT_EQ(area->GetEditState(), OVScenePane::kNoField);
    // The tick uses up the waiting activation even when it opens no field, so a later tick will
    // not open one unexpectedly.
    EXPECT_FALSE(area->IsActivationPending());
    // The inactive area stands for the state without an edit: it reports no field and an empty
    // rectangle.
    OVInactiveEditableArea inactive;
    EXPECT_EQ(inactive.GetEditState(), OVScenePane::kNoField);
    EXPECT_EQ(inactive.GetRect(), OVGenericRect<int>());
}

// An open edit loses its target in two ways: first its scene is deleted, then the whole script is
// destroyed. In both cases the pane must drop the field and write the typed text nowhere.
TEST_F(ScenePaneAreas, AFieldWhoseSceneOrScriptGoesEndsUnwritten)
{
    {
        FakeCardPane pane(&mScript);
        pane.SelectScene(3);
        pane.EditHeading(3, OVGenericPoint<int>(0, 0));
        Type(pane.mEdit, "int. gone - day");
        mScript.DeleteScenes({mScript.GetScene(3)});
        mScript.RebuildScenes();
        // The pane learns of the deletion through this notification, which the test posts itself
        // with the script as its sender.
        OVNotificationCenter::Instance()->Post(kScriptChangedNotification, mScript.GetSender());
        EXPECT_EQ(pane.GetEditedField(), OVScenePane::kNoField);
        // Ending the edit once more must do nothing. Three scenes remain and index 3 is gone, so
        // the typed "int. gone - day" must not end up in any of them.
        pane.EndEditing();
        EXPECT_EQ(mScript.GetSceneCount(), 3);
        EXPECT_EQ(mScript.GetScene(2).GetHeadingText(), "INT. ATTIC - DAWN");
    }
    // Declared before the script and outside it, so the undo count can still be read after the
    // script is destroyed.
    OVUndoMgr undo;
    auto script = std::make_unique<OVScript>(&undo);
    AddStandardElements(*script);
    SetParagraphs(*script, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"}});
    script->RebuildScenes();
    FakeOutlinePane pane(script.get());
    pane.SelectScene(0);
    pane.EditTitle(0);
    Type(pane.mEdit, "Hall");
    // The script goes first, with a title still being edited. The pane lives on until the end of
    // the test, so it has to give up its script pointer here or it would refer to a destroyed
    // object.
    script.reset();
    EXPECT_EQ(pane.GetEditedField(), OVScenePane::kNoField);
    EXPECT_EQ(pane.GetScript(), nullptr);
    EXPECT_EQ(undo.GetUndoCount(), 0);
}
