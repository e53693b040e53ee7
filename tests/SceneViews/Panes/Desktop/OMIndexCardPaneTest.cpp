/*
 * Drives the index card pane inside a real document window and checks what the cards show and what
 * reaches the script. OpenScript() fills a script with three scenes, clears its undo history,
 * shows the window and switches its first pane to cards; the static helpers then find the pane,
 * grid, cards and script from the document. Tests act through Qt mouse and key events, controller
 * actions, or changes to the script followed by a rebuild or a notification. Results are read from
 * the widgets, the scenes, the undo manager and recorded notifications. Edits are committed when a
 * field loses the focus, so many tests move the focus to the grid and process events before they
 * look.
 */
#include "OMIndexCardPane.h"
#include "CommandItemValidation.h"
#include "OMChain.h"
#include "OMGridView.h"
#include "OMIndexCardCellView.h"
#include "OMIndexCardPaneViewController.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OMIndexSummaryTextView.h"
#include "OMSceneView.h"
#include "OMSplitView.h"
#include "OMTextStyleConversion.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVSceneSummaryUndoObject.h"
#include "OVTextDisplay.h"
#include "OVUndoMgr.h"
#include "OVUsageEvent.h"
#include "PlatformDocumentTestSupport.h"
#include "SceneViewsInstall.h"
#include "ScriptDocumentNotifications.h"
#include "ScriptTestSupport.h"
#include "ScriptUndoObjects.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// A new script of three scenes in its real window, whose pane is turned
// into index cards as View > Index Cards does; the scene views and the
// script's undo objects installed as the program installs them.
class IndexCardWindow : public DocumentWindowTest
{
protected:
    IndexCardWindow()
    {
        InstallSceneViews();
        // The factory is static and shared by all scripts, so the destructor clears it again and
        // later tests do not inherit it.
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
    }
    ~IndexCardWindow() override
    {
        OVScript::SetUndoObjectFactory(nullptr);
        RemoveSceneViews();
    }

    // The paragraphs, the empty one after the last return an Action, so
    // that it is no scene of its own.
    static void SetScenes(OVScript& script,
                          const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        SetParagraphs(script, paragraphs);
        const std::int32_t end = script.GetText()->GetTextLength();
        // The range is empty and sits at the very end of the text, so only the last paragraph
        // changes its type. This has to come before the rebuild, which reads the types.
        script.SetElementType(OVElement::kActionType, OVRangeSpec(end, end), true);
        script.RebuildScenes();
    }

    OMNSDocument& OpenScript(int across = 2, int mode = 3)
    {
        OMNSDocument& host = NewScript(true);
        OVScript& script = *Script(host).GetQuireDocument()->GetScript();
        SetScenes(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                           {OVElement::kActionType, "Rain falls."},
                           {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                           {OVElement::kActionType, "Mud."},
                           {OVElement::kSceneHeadingType, "INT. ATTIC - DAWN"},
                           {OVElement::kActionType, "Dust."}});
        // Set before the pane exists, because a new pane takes its number of cards from these
        // preferences.
        script.GetText()->GetTextData().mSceneNavPrefs.mCardsAcross = across;
        // Filling the script may leave undo steps; clearing them lets tests expect exact counts
        // such as 1 after one edit.
        script.GetUndoMgr()->Clear();
        // Qt gives the keyboard focus to widgets of the active window, which the editing tests
        // rely on. EXPECT is used because ASSERT can only leave a function that returns void.
        EXPECT_TRUE(ShowActive(*Window(host).GetNSWindow()));
        EXPECT_TRUE(Window(host).GetSplitView()->SetPanel(1, OVView::kIndexCardPanel, mode));
        QApplication::processEvents();
        return host;
    }

    static OMIndexCardPane& Pane(const OMNSDocument& host)
    {
        auto* view = dynamic_cast<OMSceneView*>(Window(host).GetSplitView()->GetFirstPane());
        EXPECT_NE(view, nullptr);
        // The reference form of the cast throws if the pane is of another kind, so a wrong panel
        // ends the test here.
        return dynamic_cast<OMIndexCardPane&>(*view->GetScenePane());
    }
    static OMGridView& Grid(const OMNSDocument& host)
    {
        return *Pane(host).GetCardController()->GetCollectionView();
    }
    static OMIndexCardCellView& Card(const OMNSDocument& host, unsigned index)
    {
        auto* card = Pane(host).GetCardController()->CardAt(index);
        EXPECT_NE(card, nullptr) << index;
        return *card;
    }
    static OVScript& ScriptOf(const OMNSDocument& host)
    {
        return *Script(host).GetQuireDocument()->GetScript();
    }
    // The card's field takes the focus as a click into it would.
    static void Edit(const OMNSDocument& host, unsigned index, bool summary)
    {
        // The card is selected before the click, so the click lands in a field of a card that is
        // already selected.
        Grid(host).SelectCellAtIndex(index, true);
        QWidget* field = summary ? static_cast<QWidget*>(Card(host, index).GetSummaryView())
                                 : static_cast<QWidget*>(Card(host, index).GetHeadingField());
        // A scrolling text view receives its mouse events on its viewport, while the focus belongs
        // to the view itself. That is why the click target and the widget checked for focus
        // differ.
        QWidget* target = summary ? Card(host, index).GetSummaryView()->viewport() : field;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QApplication::processEvents();
        EXPECT_TRUE(field->hasFocus());
    }
    // Width of the pane's grid as its window gives it, then the cards'
    // size.
    static QSize CardsAt(const OMNSDocument& host, int width)
    {
        Grid(host).SetFrameWidth(width);
        // The cells do not have to wait for a resize event: the new width is applied to them here,
        // before the size is read.
        Pane(host).GetCardController()->AdjustCellsForView();
        return Pane(host).GetCardSize();
    }
};

TEST_F(IndexCardWindow, ShowsOneCardPerSceneInTheCommandsMode)
{
    OMNSDocument& host = OpenScript(2, 3);
    // The mode given to SetPanel() is both the view's panel type and the pane's view mode.
    EXPECT_EQ(Window(host).GetSplitView()->GetFirstPane()->GetPanelType(), 3);
    EXPECT_EQ(Pane(host).GetViewMode(), 3);
    EXPECT_EQ(Grid(host).GetNumberOfCells(), 3u);
    EXPECT_EQ(Card(host, 1).GetHeadingField()->text(), "EXT. YARD - NIGHT");
    EXPECT_EQ(Card(host, 1).GetPageNumberField()->text(), "p.1");
    // In mode 3 this box holds the scene's summary, and none has been written yet.
    EXPECT_TRUE(Card(host, 1).GetSummaryView()->toPlainText().isEmpty());

    // Mode 4: the scene's paragraphs but its heading, this scene's only.
    Window(host).GetSplitView()->SetPanel(1, OVView::kIndexCardPanel, 4);
    EXPECT_EQ(Pane(host).GetViewMode(), 4);
    EXPECT_EQ(Card(host, 1).GetSummaryView()->toPlainText(), "Mud.\n\n");
    // The box now shows script text, not a summary, so it takes no typing.
    EXPECT_TRUE(Card(host, 1).GetSummaryView()->isReadOnly());
}

TEST_F(IndexCardWindow, CardsAreAsWideAsTheirShareOfTheViewAndThreeFifthsAsTall)
{
    OMNSDocument& host = OpenScript(3);
    EXPECT_EQ(Pane(host).GetCardsAcross(), 3);
    // 900 / 3 cards = 300 wide, and 300 * 3 / 5 = 180 tall. At 600 the same sum gives 200 and 120.
    EXPECT_EQ(CardsAt(host, 900), QSize(300, 180));
    EXPECT_EQ(CardsAt(host, 600), QSize(200, 120));
    // Off screen or not, a card's place follows the grid.
    Grid(host).SetCellSize(QSize(200, 150));
    // With 3 columns, index 7 is in column 1 of row 2, so x = 200 and y = 2 * 150 = 300. There are
    // only three cards, so the place comes from the grid's sums and not from a card widget.
    EXPECT_EQ(Pane(host).GetItemRect(7), OVGenericRect<int>(200, 300, 200, 150));
}

TEST_F(IndexCardWindow, CardsAcrossAndFontItemsAreCheckedAndStoredWithTheScript)
{
    OMNSDocument& host = OpenScript(2);
    OMIndexCardPaneViewController& controller = *Pane(host).GetCardController();
    struct ItemCase
    {
        int mTag;
        const char* mTitle;
        bool mChecked;
    };
    // Each tag appears twice, once with the title that matches the current setting and once with
    // another. The tag says which setting is meant, the title which value.
    const ItemCase cases[] = {
        {17041, "2", true},       {17041, "4", false},
        {50001, "Verdana", true}, {50001, "Courier Orvane", false},
        {50011, "9", true},       {50011, "12", false},
    };
    for (const ItemCase& test : cases) {
        SCOPED_TRACE(test.mTitle);
        QAction item(QString::fromUtf8(test.mTitle));
        item.setData(test.mTag);
        item.setCheckable(true);
        // Both items of a pair are enabled; only the check mark tells them apart.
        EXPECT_TRUE(ValidateCommandUIItem(&item, controller));
        EXPECT_EQ(item.isChecked(), test.mChecked);
    }

    SenderRecorder usage({kUsageEventNotification});
    // Cleared first, so that the dirty flag checked below can only come from the command.
    Script(host).GetQuireDocument()->SetDirty(false);
    QAction four("4");
    four.setData(17041);
    ASSERT_TRUE(controller.PerformAction("changeCardsAcross:", &four));
    OVSPText& text = *ScriptOf(host).GetText();
    // One command has to reach the stored preference, the grid on screen, the usage event and the
    // document's dirty flag.
    EXPECT_EQ(text.GetTextData().mSceneNavPrefs.mCardsAcross, 4);
    EXPECT_EQ(Grid(host).GetNumberOfColumns(), 4u);
    EXPECT_EQ(usage.mArguments, std::vector<std::string>{"Cards Across"});
    EXPECT_TRUE(Script(host).GetQuireDocument()->IsDirty());

    // Cleared again, since the change of cards has just set it.
    Script(host).GetQuireDocument()->SetDirty(false);
    // No tag is set on these two items: the action name picks the setting, and the item's text
    // carries the value.
    QAction family("Courier Orvane");
    ASSERT_TRUE(controller.PerformAction("performSetFont:", &family));
    QAction size("12");
    ASSERT_TRUE(controller.PerformAction("setSize:", &size));
    EXPECT_EQ(text.GetTextData().mSceneNavPrefs.mFontSpec.GetFont(), "Courier Orvane");
    EXPECT_EQ(text.GetTextData().mSceneNavPrefs.mFontSpec.GetSize(), 12);
    // The stored preference alone is not enough; the pane's font and the card's heading field must
    // follow.
    EXPECT_EQ(Pane(host).GetFont().GetBaseFont().GetFont(), "Courier Orvane");
    EXPECT_TRUE(Script(host).GetQuireDocument()->IsDirty());
    EXPECT_EQ(Card(host, 0).GetHeadingField()->font().family(),
              QFontFromFontSpec(Pane(host).GetFont().GetHeadingFont(false), 1.0).family());
}

TEST_F(IndexCardWindow, ANewPaneTakesTheCardsAcrossAndFontOfTheScript)
{
    // Starts from a bare script because OpenScript() would write its own number of cards and open
    // the pane before the preferences below are set.
    OMNSDocument& host = NewScript(true);
    OVIndexCardPrefs& prefs = ScriptOf(host).GetText()->GetTextData().mSceneNavPrefs;
    prefs.mCardsAcross = 4;
    prefs.mFontSpec.SetFont("Courier Orvane");
    prefs.mFontSpec.SetSize(12);
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    // The pane is made here, after the preferences, so it has to read them as it opens.
    ASSERT_TRUE(Window(host).GetSplitView()->SetPanel(1, OVView::kIndexCardPanel, 3));
    EXPECT_EQ(Pane(host).GetCardsAcross(), 4);
    EXPECT_EQ(Pane(host).GetFont().GetBaseFont().GetFont(), "Courier Orvane");
    EXPECT_EQ(Pane(host).GetFont().GetBaseFont().GetSize(), 12);
}

TEST_F(IndexCardWindow, ACardIsFilledWithItsScenesCardColourUnderARedRule)
{
    OMNSDocument& host = OpenScript(2);
    OVScene scene = ScriptOf(host).GetScene(1);
    // Colour parts run to 65535, that is 257 times an 8-bit part: 51400 / 257 = 200, so this is
    // (255, 200, 0).
    scene.SetColor(OVColor(65535, 51400, 0));
    ASSERT_EQ(scene.GetColor().GetColor(), OVColor(65535, 51400, 0));
    // The colour was set on the scene without a notification, so the cards are refilled by hand.
    Pane(host).RefreshItems();
    OMIndexCardCellView& card = Card(host, 1);
    card.resize(300, 180);
    const QImage image = card.grab().toImage();
    // The point is near the lower left corner of the 300 by 180 card. The fill is a paler tint
    // than the scene's own (255, 200, 0).
    EXPECT_EQ(image.pixelColor(8, 170), QColor::fromRgb(255, 216, 191))
        << "the card colour of orange";
    // The rule lies 3 below the heading row, whose bottom is asked of the card because it is not a
    // fixed number here.
    const int rule = card.GetHeadingRowBottom() + 3;
    EXPECT_EQ(image.pixelColor(card.width() / 2, rule), QColor(Qt::red));
}

TEST_F(IndexCardWindow, TypedHeadingShowsCapitalsAndCommitsAsOneUndoStep)
{
    OMNSDocument& host = OpenScript();
    OVUndoMgr& undo = *ScriptOf(host).GetUndoMgr();
    Edit(host, 1, false);
    OMIndexSceneHeadingTextField& heading = *Card(host, 1).GetHeadingField();
    // Typing at the front makes a caret that jumps to the end show up: after three characters it
    // must be at 3, not at the end of the text.
    heading.setCursorPosition(0);
    QTest::keyClicks(&heading, "ok ");
    EXPECT_EQ(heading.text(), "OK EXT. YARD - NIGHT");
    EXPECT_EQ(heading.cursorPosition(), 3) << "the caret stays where it was";

    // Leaving the field commits the heading in one step.
    Grid(host).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ScriptOf(host).GetScene(1).GetHeadingText(), "OK EXT. YARD - NIGHT");
    EXPECT_EQ(undo.GetUndoCount(), 1);
    // An edited field of 2 means none; 0 is the heading and 1 the summary.
    EXPECT_EQ(Pane(host).GetEditedField(), 2);
    undo.Undo();
    // Undo puts the text back; the scene list is then rebuilt before the heading is read from it.
    ScriptOf(host).RebuildScenes();
    EXPECT_EQ(ScriptOf(host).GetScene(1).GetHeadingText(), "EXT. YARD - NIGHT");

    // Leaving it unchanged records nothing.
    undo.Clear();
    Edit(host, 2, false);
    Grid(host).setFocus();
    QApplication::processEvents();
    // The field compares before it commits, so passing through a heading does not add an empty
    // undo step.
    EXPECT_EQ(undo.GetUndoCount(), 0);
}

TEST_F(IndexCardWindow, AChangedSummaryIsOneSceneSummaryStepThatSaysWhichScene)
{
    OMNSDocument& host = OpenScript();
    OVScript& script = ScriptOf(host);
    OVUndoMgr& undo = *script.GetUndoMgr();
    // Listens from before the edit, so that a second or early post would be counted too.
    SenderRecorder posts({kScenePropertiesChangedNotification});
    Edit(host, 2, true);
    QTest::keyClicks(Card(host, 2).GetSummaryView(), "The box opens.");
    Grid(host).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(script.GetScene(2).GetSummary(), "The box opens.");
    ASSERT_EQ(undo.GetUndoCount(), 1);
    // The kind of the undo step matters as well as the number: a general text step would also give
    // a count of 1.
    EXPECT_NE(dynamic_cast<OVSceneSummaryUndoObject*>(undo.GetUndoTop()), nullptr);
    ASSERT_EQ(posts.Count(kScenePropertiesChangedNotification), 1);
    // The post comes from the script, not the pane, so other views of the same script can hear it.
    // Its argument is the scene's offset in the text, written as a decimal string.
    EXPECT_EQ(posts.mPosts.front().second, script.GetSender());
    EXPECT_EQ(posts.mArguments.front(), std::to_string(script.GetScene(2).GetOffset()));
    undo.Undo();
    // The scene had no summary before, so one undo must bring back the empty string.
    EXPECT_EQ(script.GetScene(2).GetSummary(), "");
}

namespace {

// Tab or Shift+Tab from a field of a card: where the focus lands, or
// nowhere (-1).
struct CardTabCase
{
    const char* mName;
    int mMode;
    unsigned mIndex;
    bool mFromSummary;
    bool mBack;
    // With -1 the focus must stay where it was, and mToSummary is not looked at.
    int mToIndex;
    bool mToSummary;
};

// Mode 4 cards show read-only script text in place of a summary, so Tab goes from heading to
// heading there. In mode 3 it visits heading and summary in turn. Neither direction wraps around
// at the ends.
const CardTabCase kCardTabCases[] = {
    {"heading to its summary", 3, 0, false, false, 0, true},
    {"summary to the next heading", 3, 0, true, false, 1, false},
    {"script cards: heading to the next heading", 4, 1, false, false, 2, false},
    {"nothing after the last summary", 3, 2, true, false, -1, false},
    {"nothing after the last script card's heading", 4, 2, false, false, -1, false},
    {"back from a summary to its heading", 3, 1, true, true, 1, false},
    {"back from a heading to the previous summary", 3, 1, false, true, 0, true},
    {"nothing before the first heading", 3, 0, false, true, -1, false},
};

} // namespace

TEST_F(IndexCardWindow, TabMovesBetweenTheFieldsOfTheCards)
{
    for (const CardTabCase& test : kCardTabCases) {
        SCOPED_TRACE(test.mName);
        // Each case gets a new document, so no selection or focus is left over from the one
        // before.
        OMNSDocument& host = OpenScript(3, test.mMode);
        Edit(host, test.mIndex, test.mFromSummary);
        // Taken from the application after the click, so the key goes to the widget that really
        // has the focus.
        QWidget* from = QApplication::focusWidget();
        QTest::keyClick(from, Qt::Key_Tab, test.mBack ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        if (test.mToIndex < 0) {
            EXPECT_EQ(QApplication::focusWidget(), from);
            continue;
        }
        OMIndexCardCellView& card = Card(host, static_cast<unsigned>(test.mToIndex));
        QWidget* expected = test.mToSummary ? static_cast<QWidget*>(card.GetSummaryView())
                                            : static_cast<QWidget*>(card.GetHeadingField());
        EXPECT_EQ(QApplication::focusWidget(), expected);
        // The selection moves with the focus and is replaced, not extended, so it holds just the
        // card now being edited.
        EXPECT_EQ(Grid(host).GetSelectionList(),
                  std::vector<unsigned>{static_cast<unsigned>(test.mToIndex)});
        EXPECT_EQ(Pane(host).GetEditedField(), test.mToSummary ? 1 : 0);
    }
}

TEST_F(IndexCardWindow, AShortCardHidesItsHeadingRowAndALowOneItsSummary)
{
    OMNSDocument& host = OpenScript();
    OMIndexCardCellView& card = Card(host, 0);
    card.resize(300, 180);
    // isVisibleTo() asks whether the field would show if the card did, so the answer does not
    // depend on the card being on screen.
    EXPECT_TRUE(card.GetHeadingField()->isVisibleTo(&card));
    EXPECT_TRUE(card.GetSummaryView()->isVisibleTo(&card));
    // Room for the heading row but under 10 points for the summary.
    card.resize(300, card.GetHeadingRowBottom() + 8 + 5 + 4 + 9);
    // The 8, 5 and 4 go to the space around the summary and leave it 9, one short of the 10 it
    // needs.
    EXPECT_TRUE(card.GetHeadingField()->isVisibleTo(&card));
    EXPECT_FALSE(card.GetSummaryView()->isVisibleTo(&card));
    // Too low even for the heading row, so the heading, scene number and page number all go
    // together.
    card.resize(300, 12);
    EXPECT_FALSE(card.GetHeadingField()->isVisibleTo(&card));
    EXPECT_FALSE(card.GetSceneNumberField()->isVisibleTo(&card));
    EXPECT_FALSE(card.GetPageNumberField()->isVisibleTo(&card));
}

TEST_F(IndexCardWindow, SelectionAndDoubleClicksArePostedFromThePane)
{
    OMNSDocument& host = OpenScript();
    OMIndexCardPane& pane = Pane(host);
    // Clears any selection the pane opened with, so that the click below is sure to be a change.
    pane.DeselectAll();
    EXPECT_EQ(pane.GetCurrentScene(), -1);
    SenderRecorder posts({"selected scene changed", "scene double click"});
    const QPoint middle = Grid(host).RectForCellAtIndex(2).center();
    QTest::mouseClick(&Grid(host), Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(pane.GetCurrentScene(), 2);
    // At least one, because the test does not fix how often a click posts.
    ASSERT_GE(posts.Count("selected scene changed"), 1);
    // Senders are compared as bare addresses. The pane is cast to OVSubject first, because with
    // several base classes that part of the object may lie at another address than the pane
    // itself.
    const void* paneSender = static_cast<const void*>(static_cast<const OVSubject*>(&pane));
    EXPECT_EQ(posts.mPosts.front().second, paneSender);
    // The grid gets the double click, but the post is what other parts listen for.
    QTest::mouseDClick(&Grid(host), Qt::LeftButton, Qt::NoModifier, middle);
    EXPECT_EQ(posts.Count("scene double click"), 1);
    QTest::mouseDClick(&Grid(host), Qt::LeftButton, Qt::ShiftModifier, middle);
    EXPECT_EQ(posts.Count("scene double click"), 1) << "a modified double click is no request";
}

TEST_F(IndexCardWindow, ScriptChangedKeepsTheIndexesSelectedClampedToTheLastScene)
{
    OMNSDocument& host = OpenScript();
    OVScript& script = ScriptOf(host);
    OMIndexCardPane& pane = Pane(host);
    // Selects {0, 2}. When only two scenes are left, 2 is cut back to 1 and the selection becomes
    // {0, 1}.
    pane.SelectScene(0);
    pane.AddToSelection(2);
    // The last scene goes.
    SetScenes(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                       {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"}});
    EXPECT_EQ(Grid(host).GetNumberOfCells(), 2u);
    EXPECT_EQ(pane.GetSelectedSceneIndexes(), (std::vector<int>{0, 1}));
    // Changed properties refill the cards in place.
    OMIndexCardCellView* shown = &Card(host, 1);
    OVScene yard = script.GetScene(1);
    yard.SetSummary("Wet.");
    // The notification is posted by hand with the script's sender and the scene's offset, in the
    // form a summary edit posts it.
    OVNotificationCenter::Instance()->Post(kScenePropertiesChangedNotification,
                                           std::to_string(yard.GetOffset()), script.GetSender());
    EXPECT_EQ(&Card(host, 1), shown);
    EXPECT_EQ(Card(host, 1).GetSummaryView()->toPlainText(), "Wet.");
    // A change of properties leaves the number of scenes alone, so the selection has nothing to
    // adjust.
    EXPECT_EQ(pane.GetSelectedSceneIndexes(), (std::vector<int>{0, 1}));
    // No scene left: nothing selected.
    SetScenes(script, {{OVElement::kActionType, "Nothing."}});
    // With no last scene to clamp to, the indexes are dropped.
    EXPECT_TRUE(pane.GetSelectedSceneIndexes().empty());
}

TEST_F(IndexCardWindow, ANewPaneSelectsTheScenesOfTheTextSelection)
{
    OMNSDocument& host = NewScript(true);
    OVScript& script = ScriptOf(host);
    SetScenes(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                       {OVElement::kActionType, "Rain falls."},
                       {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                       {OVElement::kActionType, "Mud."},
                       {OVElement::kSceneHeadingType, "INT. ATTIC - DAWN"}});
    // The offset is looked up in the text, so the test does not depend on the length of the
    // paragraphs before it.
    const int yard = static_cast<int>(
        script.GetText()->GetText(OVDocumentRangeSpec(), false, false).find("Mud"));
    ASSERT_TRUE(ShowActive(*Window(host).GetNSWindow()));
    // The selection the writer left in the text pane.
    auto* display =
        dynamic_cast<OVTextDisplay*>(Window(host).GetSplitView()->GetFirstPane()->GetDisplayPane());
    ASSERT_NE(display, nullptr);
    // Has to be done while the text pane is still there, since the switch below replaces it. The
    // two characters lie inside scene 1's Action, so a selection away from the heading still
    // counts for its scene.
    display->SetSelection(OVRangeSpec(yard, yard + 2), true);
    ASSERT_TRUE(Window(host).GetSplitView()->SetPanel(1, OVView::kIndexCardPanel, 3));
    // Scene 1 alone: its neighbours are not touched by the text selection.
    EXPECT_EQ(Pane(host).GetSelectedSceneIndexes(), std::vector<int>{1});
}

TEST_F(IndexCardWindow, AnEditInOnePaneChangesOnlyItsOwn)
{
    OMNSDocument& first = OpenScript();
    // Opening the second document makes its window the active one, so the first is activated again
    // before anything is clicked in it.
    OMNSDocument& second = OpenScript();
    Pane(second).SelectScene(0);
    ASSERT_TRUE(ShowActive(*Window(first).GetNSWindow()));
    Edit(first, 1, false);
    EXPECT_EQ(Pane(first).GetEditedField(), 0);
    // The edited field is kept for each pane. Were it shared, the second pane would also report a
    // heading edit.
    EXPECT_EQ(Pane(second).GetEditedField(), 2);
    EXPECT_EQ(Pane(second).GetSelectedSceneIndexes(), std::vector<int>{0});
}

TEST_F(IndexCardWindow, AnOmittedScenesHeadingCannotBeEdited)
{
    OMNSDocument& host = OpenScript();
    OVScene scene = ScriptOf(host).GetScene(1);
    // The scene object works on the script's own data, so the change is seen once the scenes are
    // rebuilt.
    scene.Omit();
    ScriptOf(host).RebuildScenes();
    Grid(host).SelectCellAtIndex(1, true);
    EXPECT_TRUE(Card(host, 1).GetHeadingField()->isReadOnly());
    // With no focus policy neither Tab nor a click can put the caret in the field.
    EXPECT_EQ(Card(host, 1).GetHeadingField()->focusPolicy(), Qt::NoFocus);
}

TEST_F(IndexCardWindow, EnterOnTheCardsEditsTheLastSelectedHeading)
{
    OMNSDocument& host = OpenScript();
    // The grid needs the focus, not a card's field, for the key to count as one for the cards.
    Grid(host).setFocus();
    // Nothing selected: the key goes by.
    Grid(host).DeselectAllCells();
    QTest::keyClick(&Grid(host), Qt::Key_Return);
    EXPECT_EQ(Pane(host).GetEditedField(), 2);

    Grid(host).SelectCellAtIndex(0, true);
    // Scene 2 is selected last, so its heading is the one to open, although scene 0 is selected
    // too.
    Grid(host).SelectCellAtIndex(2, false);
    // With a modifier it is no key of the cards.
    QTest::keyClick(&Grid(host), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Pane(host).GetEditedField(), 2);
    QTest::keyClick(&Grid(host), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Pane(host).GetEditedField(), 0);
    EXPECT_TRUE(Card(host, 2).GetHeadingField()->hasFocus());
    // The caret stands where a click at the field's corner puts it.
    QTest::keyClicks(Card(host, 2).GetHeadingField(), "x");
    // Commits the typed letter. It went in front, so the heading begins with it, made a capital as
    // it was typed.
    Grid(host).setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ScriptOf(host).GetScene(2).GetHeadingText(), "XINT. ATTIC - DAWN");
}

namespace {

// The script text's editing and formatting commands.
const int kCardPaneRefusedIds[] = {
    -10682372, -10682371, -10682370, -10682369, -9371654, -9371653, -9371652, -9371651, -9371650,
    -9371649,  402,       403,       404,       412,      413,      414,      415,      1101,
    1102,      1103,      1201,      1203,      1204,     1205,     1206,     1300,     1301,
    1302,      1304,      1306,      1308,      1313,     1400,     1401,     1405,     1406,
    1410,      1411,      1412,      1413,      1414,     1415,     1421,     1423,     1450,
    1500,      1501,      1503,      1903,      2000,     2001,     2003,     2101,     2200,
    2201,      2202,      2203,      2204,      2205,     2300,     2301,     2302,     2303,
    2400,      2402,      2403,      2500,      2501,     2502,     2503,     2504,     2505,
    2506,      2507,      2600,      2601,      2602,     2603,     2604,     2605,     2607,
    2615,      2616,      2617,      2618,      5012,     7501,     7502,     13121,    13122,
    13123,     13124,     13125,     13126,     13127,    13128,    13129,    1005,
};

// Whether the controller knows the id and, if so, enables the item.
std::pair<bool, bool> CardPaneItemState(OMIndexCardPaneViewController& controller, int tag)
{
    // The item's text plays no part in these checks, so a dummy will do. Two answers come back
    // because a disabled item alone would not tell a refused id from an unknown one.
    QAction item("x");
    item.setData(tag);
    bool recognised = false;
    const bool enabled = ValidateCommandUIItem(&item, controller, &recognised);
    return {recognised, enabled};
}

} // namespace

TEST_F(IndexCardWindow, RefusedCommandsShowDisabledInACardPane)
{
    OMNSDocument& host = OpenScript();
    OMIndexCardPaneViewController& controller = *Pane(host).GetCardController();
    // Refused means known and disabled. An id that was merely unknown would be passed on and might
    // be enabled elsewhere.
    for (const int tag : kCardPaneRefusedIds)
        EXPECT_EQ(CardPaneItemState(controller, tag), std::make_pair(true, false)) << tag;
    // Others are left to the window and the document.
    for (const int tag : {11, 7103, 1703, 50305})
        EXPECT_FALSE(CardPaneItemState(controller, tag).first) << tag;
    // Shows that the pane does not refuse everything it knows.
    EXPECT_EQ(CardPaneItemState(controller, 17041), std::make_pair(true, true));

    // In a secure script every command is disabled.
    ScriptOf(host).GetText()->SetReadOnly(true);
    // Ids 11 and 7103 were left to others above. In a secure script the pane claims them too and
    // answers disabled, so they are not passed on.
    for (const int tag : {11, 12, 16, 7103, 17041, 50001})
        EXPECT_EQ(CardPaneItemState(controller, tag), std::make_pair(true, false)) << tag;
    // Nor can its cards be typed in.
    Pane(host).RefreshItems();
    EXPECT_TRUE(Card(host, 0).GetHeadingField()->isReadOnly());
    EXPECT_TRUE(Card(host, 0).GetSummaryView()->isReadOnly());
    // Leaves the script writable, as it was when the test began.
    ScriptOf(host).GetText()->SetReadOnly(false);
}

TEST_F(IndexCardWindow, TheCardFieldsLeaveUndoToTheScriptAndKeepTheirClipboard)
{
    OMNSDocument& host = OpenScript();
    OMIndexCardCellView& card = Card(host, 0);
    // The casts give both fields one common type, which a braced list in a range-based for needs.
    for (QObject* field : {static_cast<QObject*>(card.GetHeadingField()),
                           static_cast<QObject*>(card.GetSummaryView())}) {
        // By not taking undo and redo, a field lets them pass on to the script, whose history
        // holds the committed edits. A field with its own undo would take back single keystrokes
        // instead.
        EXPECT_FALSE(LinkTakesAction(*field, "undo:"));
        EXPECT_FALSE(LinkTakesAction(*field, "redo:"));
        EXPECT_TRUE(LinkTakesAction(*field, "copy:"));
    }
}

TEST_F(IndexCardWindow, AnswersTheRectanglesOfACardsFieldsInItsWindow)
{
    OMNSDocument& host = OpenScript();
    OMIndexCardPane& pane = Pane(host);
    OMIndexCardCellView& card = Card(host, 1);
    // Mapped to the top-level window, because the pane answers in that window's coordinates and
    // not in the card's or the grid's.
    const QPoint heading = card.GetHeadingField()->mapTo(card.window(), QPoint(0, 0));
    EXPECT_EQ(pane.GetHeadingRect(1),
              OVGenericRect<int>(heading.x(), heading.y(), card.GetHeadingField()->width(),
                                 card.GetHeadingField()->height()));
    const QPoint summary = card.GetSummaryView()->mapTo(card.window(), QPoint(0, 0));
    EXPECT_EQ(pane.GetSummaryTextRect(1),
              OVGenericRect<int>(summary.x(), summary.y(), card.GetSummaryView()->width(),
                                 card.GetSummaryView()->height()));
    // No card has index 40, and the answer is an empty rectangle.
    EXPECT_EQ(pane.GetHeadingRect(40), OVGenericRect<int>());

    // Both adjustments are static and work on any rectangle in place, so no card is needed.
    OVGenericRect<int> rect(100, 200, 300, 20);
    OMIndexCardPane::AdjustHeadingRect(rect);
    // The left edge moves in by 5 and the top down by 4; the width loses 12 and the height gains
    // 1. The right edge goes from 400 to 105 + 288 = 393, so the two sides are not inset alike.
    EXPECT_EQ(rect, OVGenericRect<int>(105, 204, 288, 21));
    rect = OVGenericRect<int>(100, 200, 300, 120);
    OMIndexCardPane::InsetSummaryRect(rect);
    // The summary is inset by 5 on all four sides: 300 - 10 = 290 and 120 - 10 = 110.
    EXPECT_EQ(rect, OVGenericRect<int>(105, 205, 290, 110));
}
