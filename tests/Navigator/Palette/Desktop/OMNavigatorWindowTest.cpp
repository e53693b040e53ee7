#include "OMNavigatorWindow.h"
#include "OMQuireTextEdit.h"
#include "OVMessage.h"
#include "OVNavScenePropertiesController.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVRangeSpec.h"
#include "OVSceneDynamic.h"
#include "OVScriptNoteInsertUndoObject.h"
#include "OVUndoMgr.h"
#include "ScriptUndoObjects.h"
#include "ScriptXMLTestSupport.h"

#include "OMSceneSummaryEditView.h"
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Records the posts of one notification name: argument and sender.
class NavigatorPostRecorder : public OVObserver
{
public:
    explicit NavigatorPostRecorder(const std::string& name) : mName(name)
    {
        OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    ~NavigatorPostRecorder() override
    {
        OVNotificationCenter::Instance()->RemoveObserver(this, "");
    }
    void Notify(const OVNotification& notification) override
    {
        mPosts.emplace_back(notification.GetArgument(), notification.mSender);
    }
    std::string mName;
    std::vector<std::pair<std::string, const void*>> mPosts;
};

} // namespace

// The palette on a real script of three scenes, two of them in a barn.
class NavigatorPaletteWindow : public ScriptXMLTest
{
protected:
    NavigatorPaletteWindow() : mDocument(NewScript()), mOther(NewScript())
    {
        for (OVSPDocument* document : {mDocument.get(), mOther.get()}) {
            OVScript& script = *document->GetScript();
            AddStandardElements(script);
            SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                   {OVElement::kActionType, "Rain falls."},
                                   {OVElement::kSceneHeadingType, "EXT. BARN - NIGHT"},
                                   {OVElement::kActionType, "Mud."},
                                   {OVElement::kSceneHeadingType, "INT. BARN - DAWN"},
                                   {OVElement::kActionType, "Dust."}});
            script.RebuildScenes();
        }
        mWindow.GetSceneDynamic()->RebuildRows(Script());
    }

    OVScript* Script() { return mDocument->GetScript(); }

    std::vector<std::string> ShownHeadings()
    {
        std::vector<std::string> headings;
        QTableWidget* table = mWindow.GetSceneTable();
        for (int row = 0; row < table->rowCount(); ++row)
            headings.push_back(table->item(row, 1)->text().toStdString());
        return headings;
    }

    void PickRow(int row)
    {
        QTableWidget* table = mWindow.GetSceneTable();
        table->selectRow(row);
    }

    std::unique_ptr<OVSPDocument> mDocument;
    std::unique_ptr<OVSPDocument> mOther;
    OMNavigatorWindow mWindow;
};

TEST_F(NavigatorPaletteWindow, FilterFieldPostsItsWholeTextAndRefilters)
{
    NavigatorPostRecorder posts("update filter");
    QLineEdit* filter = mWindow.GetFilterField();
    QTest::keyClicks(filter, "barn");
    EXPECT_EQ(ShownHeadings(), (std::vector<std::string>{"EXT. BARN - NIGHT", "INT. BARN - DAWN"}));
    ASSERT_EQ(posts.mPosts.size(), 4U);
    EXPECT_EQ(posts.mPosts.back().first, "barn");
    QTest::keyClicks(filter, " - d");
    EXPECT_EQ(ShownHeadings(), std::vector<std::string>{"INT. BARN - DAWN"});
    filter->clear();
    EXPECT_EQ(posts.mPosts.back().first, "");
    const auto all = static_cast<std::size_t>(Script()->GetSceneCount());
    EXPECT_EQ(ShownHeadings().size(), all);
    // Case is ignored; a text no scene holds leaves none.
    const std::pair<const char*, std::size_t> cases[] = {{"HOUSE", 1}, {"attic", 0}, {"", all}};
    for (const auto& [text, rows] : cases) {
        filter->setText(text);
        EXPECT_EQ(ShownHeadings().size(), rows) << text;
    }
}

TEST_F(NavigatorPaletteWindow, SegmentsNameTheirTabsAndEveryTabShowsTheScenesForNow)
{
    const std::pair<int, const char*> segments[] = {
        {0, "Scenes"}, {1, "ScriptNotes"}, {2, "Characters"}, {3, "Scenes"}, {-1, "Scenes"}};
    for (const auto& [segment, name] : segments)
        EXPECT_EQ(OMNavigatorWindow::TabNameForSegment(segment), name) << segment;
    EXPECT_FALSE(mWindow.GetTabBar()->isTabEnabled(1));
    EXPECT_FALSE(mWindow.GetTabBar()->isTabEnabled(2));
    mWindow.GetFilterField()->setText("barn");
    mWindow.SelectTab("Characters");
    EXPECT_EQ(mWindow.GetTabName(), "Scenes");
    EXPECT_EQ(mWindow.GetSceneDynamic()->GetFilter(), "barn");
}

TEST_F(NavigatorPaletteWindow, TitleWithReturnIsOneStepIntoThePickedSceneAndUpdatesItsRow)
{
    NavigatorPostRecorder posts("scene properties changed");
    PickRow(1);
    QLineEdit* title = mWindow.GetTitleField();
    EXPECT_TRUE(title->isEnabled());
    EXPECT_TRUE(mWindow.GetSummaryField()->isEnabled());
    EXPECT_TRUE(mWindow.GetColorMenu()->isEnabled());
    EXPECT_EQ(mWindow.GetHeadingLabel()->text().toStdString(), "EXT. BARN - NIGHT");

    // Unchanged: no step, nothing posted.
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_TRUE(posts.mPosts.empty());

    title->setText("Dawn");
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(Script()->GetScene(1).GetTitle(), "Dawn");
    EXPECT_EQ(Script()->GetScene(0).GetTitle(), "");
    ASSERT_EQ(posts.mPosts.size(), 1U);
    EXPECT_EQ(posts.mPosts[0].first, std::to_string(Script()->GetScene(1).GetOffset()));
    EXPECT_EQ(posts.mPosts[0].second, Script()->GetSender());
    mWindow.UpdateTopPanel();
    EXPECT_EQ(mWindow.GetSceneTable()->item(1, 2)->text().toStdString(), "Dawn");
    EXPECT_TRUE(mWindow.GetSceneTable()->selectionModel()->isRowSelected(1, QModelIndex()));
}

TEST_F(NavigatorPaletteWindow, SeveralScenesShareOnlyTheirColour)
{
    OVNavScenePropertiesController& properties = *mWindow.GetSceneProperties();
    OVScene third = Script()->GetScene(2);
    third.SetColorIndex(3);
    properties.LoadScenes(Script(), {0, 1, 2});
    EXPECT_FALSE(mWindow.GetTitleField()->isEnabled());
    EXPECT_FALSE(mWindow.GetSummaryField()->isEnabled());
    EXPECT_TRUE(mWindow.GetColorMenu()->isEnabled());
    EXPECT_EQ(mWindow.GetHeadingLabel()->text().toStdString(), "Multiple Scenes Selected");
    EXPECT_EQ(mWindow.GetColorMenu()->count(), 8);
    EXPECT_EQ(mWindow.GetColorMenu()->itemData(7).toString().toStdString(), "granite.png");

    // Text in the disabled title never lands in a scene.
    mWindow.GetTitleField()->setText("Lost");
    mWindow.GetColorMenu()->setCurrentIndex(3);
    EXPECT_TRUE(properties.ApplyColor());
    properties.CommitEdits();
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(Script()->GetScene(index).GetColorIndex(), 3) << index;
        EXPECT_EQ(Script()->GetScene(index).GetTitle(), "") << index;
    }
    // All of that colour already: nothing changes.
    EXPECT_FALSE(properties.ApplyColor());
}

TEST_F(NavigatorPaletteWindow, EditsLandInTheScriptAndSceneTheyWereLoadedFrom)
{
    OVNavScenePropertiesController& properties = *mWindow.GetSceneProperties();
    // No scene: the empty, disabled fields are never written into scene 0.
    properties.LoadScene(Script(), -1);
    EXPECT_FALSE(mWindow.GetTitleField()->isEnabled());
    mWindow.GetTitleField()->setText("Stray");
    properties.CommitEdits();
    EXPECT_EQ(Script()->GetScene(0).GetTitle(), "");

    // Typed for the first script's scene 3, committed after the other
    // script came forward: the first script keeps it.
    properties.LoadScene(Script(), 2);
    mWindow.GetTitleField()->setText("Loft");
    mWindow.GetSummaryField()->SetText("Hay everywhere.");
    mWindow.GetSceneDynamic()->RebuildRows(mOther->GetScript());
    properties.CommitEdits();
    EXPECT_EQ(Script()->GetScene(2).GetTitle(), "Loft");
    EXPECT_EQ(Script()->GetScene(2).GetSummary(), "Hay everywhere.");
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(mOther->GetScript()->GetScene(index).GetTitle(), "") << index;
}

TEST_F(NavigatorPaletteWindow, TheSummaryIsOneStepWhenItsFieldLosesTheFocusAndEscapeHidesThePalette)
{
    // The script's undo objects, as the program installs them.
    struct UndoObjects
    {
        UndoObjects() { OVScript::SetUndoObjectFactory(CreateScriptUndoObject); }
        ~UndoObjects()
        {
            OVScript::SetUndoObjectFactory(OVScriptNoteInsertUndoObject::CreateScriptUndoObject);
        }
    } undoObjects;
    OVUndoMgr& undo = *Script()->GetUndoMgr();
    undo.Clear();
    mWindow.Show();
    QWidget* palette = mWindow.GetWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    QApplication::setActiveWindow(palette);
    ASSERT_TRUE(QTest::qWaitForWindowActive(palette));
    mWindow.GetSceneProperties()->LoadScene(Script(), 1);

    OMSceneSummaryEditView* summary = mWindow.GetSummaryField();
    const auto leave = [&] {
        mWindow.GetTitleField()->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    };
    summary->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(summary->isEnabled());
    QTest::keyClicks(summary, "Hay");
    ASSERT_EQ(summary->GetText(), "Hay");
    EXPECT_EQ(Script()->GetScene(1).GetSummary(), "");
    leave();
    EXPECT_EQ(Script()->GetScene(1).GetSummary(), "Hay");
    EXPECT_EQ(undo.GetUndoCount(), 1);
    EXPECT_NE(undo.GetUndoTitle().find("Scene Summary"), std::string::npos) << undo.GetUndoTitle();
    undo.Undo();
    EXPECT_EQ(Script()->GetScene(1).GetSummary(), "");

    // A refresh brings the scene's text and keeps the field's selection.
    OVScene scene = Script()->GetScene(1);
    scene.SetSummary("Hay bales");
    mWindow.GetSceneProperties()->LoadScene(Script(), 1);
    summary->GetEdit()->Select(OVRangeSpec(4, 9), false);
    scene.SetSummary("Hay bales and carts");
    mWindow.GetSceneProperties()->LoadScene(Script(), 1);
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
    EXPECT_FALSE(mWindow.IsVisible());
}
