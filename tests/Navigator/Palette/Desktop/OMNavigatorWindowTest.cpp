#include "NavigatorPaletteTestSupport.h"
#include "OMQuireTextEdit.h"
#include "OMRTDocument.h"
#include "OMRTWindow.h"
#include "OVNavScenePropertiesController.h"
#include "OVRangeSpec.h"
#include "OVScene.h"
#include "OVUndoMgr.h"

#include "OMSceneSummaryEditView.h"
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

using NavigatorPaletteWindow = NavigatorPaletteTest;

TEST_F(NavigatorPaletteWindow, FilterFieldPostsItsWholeTextAndRefilters)
{
    NavigatorPostRecorder posts("update filter");
    QLineEdit* filter = mWindow->GetFilterField();
    QTest::keyClicks(filter, "barn");
    EXPECT_EQ(Column("Location"), (std::vector<std::string>{"BARN", "BARN"}));
    EXPECT_EQ(Column("Order"), (std::vector<std::string>{"2", "3"}));
    ASSERT_EQ(posts.mPosts.size(), 4U);
    EXPECT_EQ(posts.mPosts.back().first, "barn");
    QTest::keyClicks(filter, " - d");
    EXPECT_EQ(Column("Order"), std::vector<std::string>{"3"});
    filter->clear();
    EXPECT_EQ(posts.mPosts.back().first, "");
    const auto all = static_cast<std::size_t>(FrontScript()->GetSceneCount());
    EXPECT_EQ(Column("Order").size(), all);
    // Case is ignored; a text no scene holds leaves none; the order text
    // counts, but no match spans two joined values.
    const std::pair<const char*, std::size_t> cases[] = {
        {"HOUSE", 1}, {"attic", 0}, {"", all}, {"ext", 1}, {"2ext", 0}};
    for (const auto& [text, rows] : cases) {
        filter->setText(text);
        EXPECT_EQ(Column("Order").size(), rows) << text;
    }
}

TEST_F(NavigatorPaletteWindow, SegmentsNameTheirTabsAndEachNewListTakesTheFilter)
{
    const std::pair<int, const char*> segments[] = {
        {0, "Scenes"}, {1, "ScriptNotes"}, {2, "Characters"}, {3, "Scenes"}, {-1, "Scenes"}};
    for (const auto& [segment, name] : segments)
        EXPECT_EQ(OMNavigatorWindow::TabNameForSegment(segment), name) << segment;
    EXPECT_TRUE(mWindow->GetTabBar()->isTabEnabled(1));
    EXPECT_TRUE(mWindow->GetTabBar()->isTabEnabled(2));
    mWindow->GetFilterField()->setText("BARN");
    mWindow->SelectTab("Characters");
    EXPECT_EQ(mWindow->GetTabName(), "Characters");
    // The new list takes the old one's filter at once.
    EXPECT_EQ(mWindow->GetDynamic()->GetTable()->GetFilter(), "barn");
    EXPECT_EQ(mWindow->GetDynamic()->GetTable()->GetRowCount(), 2);
    // A name the palette does not know opens the scenes.
    mWindow->SelectTab("Outline");
    EXPECT_EQ(mWindow->GetTabName(), "Scenes");
    EXPECT_EQ(mWindow->GetDynamic()->GetTable()->GetFilter(), "barn");
    EXPECT_EQ(Column("Order"), (std::vector<std::string>{"2", "3"}));
}

TEST_F(NavigatorPaletteWindow, TitleWithReturnIsOneStepIntoThePickedSceneAndUpdatesItsRow)
{
    NavigatorPostRecorder posts("scene properties changed");
    NavigatorPostRecorder picks("Navigator Selected Scene");
    ClickRow(1);
    ASSERT_EQ(picks.mPosts.size(), 1U);
    EXPECT_EQ(picks.mPosts[0].second, nullptr);
    QLineEdit* title = mWindow->GetTitleField();
    EXPECT_TRUE(title->isEnabled());
    EXPECT_TRUE(mWindow->GetSummaryField()->isEnabled());
    EXPECT_TRUE(mWindow->GetColorMenu()->isEnabled());
    EXPECT_EQ(mWindow->GetHeadingLabel()->text().toStdString(), "EXT. BARN - NIGHT");

    // Unchanged: no step, nothing posted.
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_TRUE(posts.mPosts.empty());

    OVUndoMgr& undo = *FrontScript()->GetUndoMgr();
    const int steps = undo.GetUndoCount();
    title->setText("Dawn");
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(FrontScript()->GetScene(1).GetTitle(), "Dawn");
    EXPECT_EQ(FrontScript()->GetScene(0).GetTitle(), "");
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    ASSERT_EQ(posts.mPosts.size(), 1U);
    EXPECT_EQ(posts.mPosts[0].first, std::to_string(FrontScript()->GetScene(1).GetOffset()));
    EXPECT_EQ(posts.mPosts[0].second, FrontScript()->GetSender());
    // The row is updated in place and stays selected.
    EXPECT_EQ(Column("Title"), (std::vector<std::string>{"", "Dawn", ""}));
    EXPECT_EQ(Table().GetSelectedRow(), 1);
}

TEST_F(NavigatorPaletteWindow, SeveralScenesShareOnlyTheirColourAndOneUndoTakesItOff)
{
    OVNavScenePropertiesController& properties = *mWindow->GetSceneProperties();
    OVScene third = FrontScript()->GetScene(2);
    third.SetColorIndex(3);
    properties.LoadScenes(FrontScript(), {0, 1, 2});
    EXPECT_FALSE(mWindow->GetTitleField()->isEnabled());
    EXPECT_FALSE(mWindow->GetSummaryField()->isEnabled());
    EXPECT_TRUE(mWindow->GetColorMenu()->isEnabled());
    EXPECT_EQ(mWindow->GetHeadingLabel()->text().toStdString(), "Multiple Scenes Selected");
    QComboBox* colours = mWindow->GetColorMenu();
    ASSERT_EQ(colours->count(), 8);
    const char* images[] = {"",          "red.png",  "orange.png", "yellow.png",
                            "green.png", "blue.png", "violet.png", "granite.png"};
    for (int item = 0; item < 8; ++item)
        EXPECT_EQ(colours->itemData(item).toString().toStdString(), images[item]) << item;

    // Text in the disabled title never lands in a scene.
    mWindow->GetTitleField()->setText("Lost");
    OVUndoMgr& undo = *FrontScript()->GetUndoMgr();
    const int steps = undo.GetUndoCount();
    colours->setCurrentIndex(3);
    EXPECT_TRUE(properties.ApplyColor());
    properties.CommitEdits();
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(FrontScript()->GetScene(index).GetColorIndex(), 3) << index;
        EXPECT_EQ(FrontScript()->GetScene(index).GetTitle(), "") << index;
    }
    // Every row shows the new colour.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(Table().GetCell(row, "Color").mNumber, 3.0f) << row;
    // All of that colour already: nothing changes.
    EXPECT_FALSE(properties.ApplyColor());

    // One step 1015 for the three; undoing it leaves the third as it was.
    ASSERT_EQ(undo.GetUndoCount(), steps + 1);
    undo.Undo();
    const int before[] = {0, 0, 3};
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(FrontScript()->GetScene(index).GetColorIndex(), before[index]) << index;
}

TEST_F(NavigatorPaletteWindow, EditsLandInTheScriptAndSceneTheyWereLoadedFrom)
{
    OVNavScenePropertiesController& properties = *mWindow->GetSceneProperties();
    // No scene: the empty, disabled fields are never written into scene 0.
    properties.LoadScene(FrontScript(), -1);
    EXPECT_FALSE(mWindow->GetTitleField()->isEnabled());
    mWindow->GetTitleField()->setText("Stray");
    properties.CommitEdits();
    EXPECT_EQ(FrontScript()->GetScene(0).GetTitle(), "");

    // Typed for the first script's scene 3, the summary left by bringing
    // the other script forward: the first script keeps both.
    ClickRow(2);
    ASSERT_TRUE(ShowActive(*mWindow->GetWindow()));
    QLineEdit* title = mWindow->GetTitleField();
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, "Loft");
    OMSceneSummaryEditView* summary = mWindow->GetSummaryField();
    summary->setFocus();
    QTest::keyClicks(summary, "Hay everywhere.");
    ASSERT_TRUE(ShowActive(*Window(*mOtherHost).GetNSWindow()));
    properties.CommitEdits();
    EXPECT_EQ(FrontScript()->GetScene(2).GetTitle(), "Loft");
    EXPECT_EQ(FrontScript()->GetScene(2).GetSummary(), "Hay everywhere.");
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(ScriptOf(*mOtherHost)->GetScene(index).GetTitle(), "") << index;
}

// A new script's window comes forward while a title typed in the palette
// has not ended its editing: the title lands in the scene it was typed for,
// which keeps it when its window is in front again.
TEST_F(NavigatorPaletteWindow, ATitleTypedBeforeANewScriptLandsInItsScene)
{
    PutCaret(FrontScript()->GetScene(1).GetOffset());
    ASSERT_TRUE(ShowActive(*mWindow->GetWindow()));
    ASSERT_EQ(mWindow->GetHeadingLabel()->text().toStdString(), "EXT. BARN - NIGHT");
    QLineEdit* title = mWindow->GetTitleField();
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, "Loft");
    OMNSDocument& fresh = NewScript(true);
    ASSERT_TRUE(ShowActive(*Window(fresh).GetNSWindow()));
    QApplication::processEvents();
    EXPECT_EQ(FrontScript()->GetScene(1).GetTitle(), "Loft");
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    PutCaret(FrontScript()->GetScene(1).GetOffset());
    QTest::qWait(1100);
    EXPECT_EQ(FrontScript()->GetScene(1).GetTitle(), "Loft");
    EXPECT_EQ(title->text().toStdString(), "Loft");
}

// A window that shows no script, such as a report's text, empties the
// list and the scene's fields alike; only the palette becoming key keeps
// them, and the script coming back loads its scene again.
TEST_F(NavigatorPaletteWindow, AWindowWithoutAScriptEmptiesTheFieldsAsItEmptiesTheList)
{
    const auto shows = [&](const std::string& heading, bool enabled) {
        EXPECT_EQ(mWindow->GetHeadingLabel()->text().toStdString(), heading);
        for (QWidget* field : std::initializer_list<QWidget*>{
                 mWindow->GetTitleField(), mWindow->GetSummaryField(), mWindow->GetColorMenu()})
            EXPECT_EQ(field->isEnabled(), enabled) << field->metaObject()->className();
    };
    // The script's caret in the barn at night, the palette key, that scene
    // picked in its list.
    PutCaret(FrontScript()->GetScene(1).GetOffset());
    ASSERT_TRUE(ShowActive(*mWindow->GetWindow()));
    QTest::qWait(300);
    ClickRow(1);
    shows("EXT. BARN - NIGHT", true);
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    ASSERT_TRUE(ShowActive(*mWindow->GetWindow()));
    shows("EXT. BARN - NIGHT", true);

    OMNSDocument* text = OMNSDocument::DocumentWithBlankTextDoc(true);
    ASSERT_NE(text, nullptr);
    auto* report = dynamic_cast<OMRTDocument*>(text->GetOMDocument());
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(ShowActive(*report->GetRTWindow()->GetNSWindow()));
    EXPECT_EQ(Table().GetController()->rowCount(), 0);
    shows("", false);
    EXPECT_EQ(mWindow->GetTitleField()->text().toStdString(), "");

    ASSERT_TRUE(ShowActive(*mWindow->GetWindow()));
    shows("", false);

    PutCaret(0);
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    EXPECT_EQ(Table().GetController()->rowCount(), 3);
    shows("INT. HOUSE - DAY", true);
}

// Following another pane writes back only what the writer changed: a
// summary the script got meanwhile stays.
TEST_F(NavigatorPaletteWindow, AFieldTheScriptChangedMeanwhileIsNotWrittenBack)
{
    ClickRow(1);
    OVScene second = FrontScript()->GetScene(1);
    second.SetSummary("Set on a card.");
    ASSERT_TRUE(ShowActive(*Window(*mOtherHost).GetNSWindow()));
    EXPECT_EQ(FrontScript()->GetScene(1).GetSummary(), "Set on a card.");
    EXPECT_EQ(FrontScript()->GetScene(1).GetTitle(), "");
}

TEST_F(NavigatorPaletteWindow, TheSummaryIsOneStepWhenItsFieldLosesTheFocusAndEscapeHidesThePalette)
{
    OVUndoMgr& undo = *FrontScript()->GetUndoMgr();
    undo.Clear();
    mWindow->Show();
    QWidget* palette = mWindow->GetWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    QApplication::setActiveWindow(palette);
    ASSERT_TRUE(QTest::qWaitForWindowActive(palette));
    mWindow->GetSceneProperties()->LoadScene(FrontScript(), 1);

    OMSceneSummaryEditView* summary = mWindow->GetSummaryField();
    const auto leave = [&] {
        mWindow->GetTitleField()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    summary->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(summary->isEnabled());
    QTest::keyClicks(summary, "Hay");
    ASSERT_EQ(summary->GetText(), "Hay");
    EXPECT_EQ(FrontScript()->GetScene(1).GetSummary(), "");
    leave();
    EXPECT_EQ(FrontScript()->GetScene(1).GetSummary(), "Hay");
    EXPECT_EQ(undo.GetUndoCount(), 1);
    EXPECT_NE(undo.GetUndoTitle().find("Scene Summary"), std::string::npos) << undo.GetUndoTitle();
    undo.Undo();
    EXPECT_EQ(FrontScript()->GetScene(1).GetSummary(), "");

    // A refresh brings the scene's text and keeps the field's selection.
    OVScene scene = FrontScript()->GetScene(1);
    scene.SetSummary("Hay bales");
    mWindow->GetSceneProperties()->LoadScene(FrontScript(), 1);
    summary->GetEdit()->Select(OVRangeSpec(4, 9), false);
    scene.SetSummary("Hay bales and carts");
    mWindow->GetSceneProperties()->LoadScene(FrontScript(), 1);
    EXPECT_EQ(summary->GetText(), "Hay bales and carts");
    EXPECT_EQ(summary->GetEdit()->GetSelection(), OVGenericRange<int>(4, 9));
    // Leaving it unchanged makes no step.
    const int steps = undo.GetUndoCount();
    summary->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    leave();
    EXPECT_EQ(undo.GetUndoCount(), steps);

    summary->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(summary->hasFocus());
    QTest::keyClick(summary, Qt::Key_Escape);
    EXPECT_FALSE(mWindow->IsVisible());
}
