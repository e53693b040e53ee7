#include "NavigatorPaletteTestSupport.h"
#include "OMEmptyCommandUIObject.h"
#include "OMNavScriptNoteNavigatorController.h"
#include "OMPeriodicActionFactory.h"
#include "OVApp.h"
#include "OVCommandImp.h"
#include "OVCommandUIObject.h"
#include "OVEvent.h"
#include "OVFakePeriodicActionFactory.h"
#include "OVNavScenePropertiesController.h"
#include "OVPeriodicActionFactory.h"
#include "OVPreference.h"
#include "OVRebuildNavigator.h"
#include "OVScene.h"
#include "OVShowHideNavigatorCommand.h"
#include "OVShowNavigatorTabCommand.h"

#include <QLineEdit>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <list>
#include <memory>

namespace {

// Every buffered name, as it is posted.
class BufferedPosts : public OVObserver
{
public:
    BufferedPosts()
    {
        for (const char* name :
             {"Buffered Script Changed Message", "Buffered Text Changed Message",
              "Buffered Selection Change Message", "Buffered Selected Scene Changed Message",
              "Buffered Refresh Navigator Message"})
            OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    ~BufferedPosts() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        mNames.push_back(notification.GetName());
    }
    std::vector<std::string> mNames;
};

} // namespace

using NavigatorPaletteRules = NavigatorPaletteTest;

// The list keeps still while a document is being opened; "finished" alone
// does not rebuild it, the next activation does.
TEST_F(NavigatorPaletteRules, NothingRebuildsTheListWhileADocumentOpens)
{
    const std::vector<std::string> barn{"HOUSE", "BARN", "BARN"};
    ASSERT_EQ(Column("Location"), barn);
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    centre->Post("document is being opened");
    EXPECT_TRUE(mWindow->GetDynamic()->IsSuspended());
    ASSERT_TRUE(ShowActive(*Window(*mOtherHost).GetNSWindow()));
    // (The activation itself posted "document window activated".)
    for (const char* name : {"Active Document Changed", "Buffered Script Changed Message",
                             "Scene Numbers Changed", "switch panel type"})
        centre->Post(name);
    mWindow->RefreshContents();
    EXPECT_EQ(Column("Location"), barn);
    centre->Post("document has finished opening");
    EXPECT_EQ(Column("Location"), barn);
    centre->Post("Active Document Changed");
    EXPECT_EQ(Column("Location"), (std::vector<std::string>{"KITCHEN", "GARDEN", "CELLAR"}));
}

// A new sort keeps the front pane's scene selected, whatever row it moves
// to, and is stored.
TEST_F(NavigatorPaletteRules, ResortingKeepsTheFrontPanesSceneSelected)
{
    PutCaret(FrontScript()->GetScene(2).GetOffset() + 1);
    mWindow->GetDynamic()->SyncWithFrontPane();
    ASSERT_EQ(Table().GetSelectedRow(), 2);

    QHeaderView* header = mWindow->GetSceneTable()->horizontalHeader();
    const auto clickHeader = [header](int section) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
    };
    // "Order" again: descending.
    clickHeader(0);
    EXPECT_FALSE(Table().IsSortAscending());
    EXPECT_EQ(Column("Order"), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(Table().GetSelectedRow(), 0);
    bool ascending = true;
    OVPreference().GetBool("SceneDynamic.Sort.order", ascending);
    EXPECT_FALSE(ascending);

    // By location, ascending: the barns before the house, in script order.
    clickHeader(Table().GetColumnIndex("Location"));
    EXPECT_EQ(Table().GetSortColumn(), "Location");
    EXPECT_EQ(Column("Order"), (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(Table().GetSelectedRow(), 1);
    std::string column;
    OVPreference().GetString("SceneDynamic.Sort.by", column);
    EXPECT_EQ(column, "Location");
}

TEST_F(NavigatorPaletteRules, ShowingTwiceKeepsSeventeenNamesAndHidingKeepsOnlyDocumentClosed)
{
    const std::list<std::string> names{"scene properties changed",
                                       "Select ScriptNote",
                                       "Pane Deactivated",
                                       "Pane Activated",
                                       "Active Document Changed",
                                       "document window activated",
                                       "document is being saved",
                                       "Undo Occurred",
                                       "Script Note Data Updated",
                                       "All Script Note Data Updated",
                                       "Buffered Script Changed Message",
                                       "Buffered Selection Change Message",
                                       "Buffered Selected Scene Changed Message",
                                       "Buffered Text Changed Message",
                                       "Buffered Refresh Navigator Message",
                                       "Control Gained Focus",
                                       "Control Lost Focus"};
    EXPECT_EQ(mWindow->GetObservedNames(), names);
    const auto firstHandler = mWindow->GetMessageHandler();
    mWindow->Show();
    EXPECT_EQ(mWindow->GetObservedNames(), names);
    EXPECT_NE(mWindow->GetMessageHandler(), firstHandler);

    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    centre->Post("Control Gained Focus");
    EXPECT_TRUE(mWindow->IsEditingField());
    centre->Post("Control Lost Focus");
    EXPECT_FALSE(mWindow->IsEditingField());

    ClickRow(0);
    OVNavScenePropertiesController& properties = *mWindow->GetSceneProperties();
    ASSERT_EQ(properties.GetLoadedScript(), FrontScript());
    centre->Post("Control Gained Focus");
    mWindow->Hide();
    EXPECT_EQ(mWindow->GetObservedNames(), names);
    // The names of the list reach the window no more...
    centre->Post("Control Lost Focus");
    EXPECT_TRUE(mWindow->IsEditingField());
    // ...but a closing document still clears the pane and the focus flag.
    centre->Post("document closed");
    EXPECT_FALSE(mWindow->IsEditingField());
    EXPECT_EQ(properties.GetLoadedScript(), nullptr);
}

// Items 0, 1 and 2 bring a tab forward (a hidden palette first) and rebuild
// its list; any other index is item 1439.
TEST_F(NavigatorPaletteRules, ShowTabActionsShowTheTabAndRebuildItsList)
{
    for (int index : {0, 1, 2}) {
        mWindow->Hide();
        OVScene first = FrontScript()->GetScene(0);
        first.SetTitle("Take " + std::to_string(index));
        std::unique_ptr<OVCommandImp> command(OVShowNavigatorTabCommand::Create(index));
        ASSERT_NE(dynamic_cast<OVShowNavigatorTabCommand*>(command.get()), nullptr) << index;
        EXPECT_TRUE(command->Execute());
        EXPECT_TRUE(mWindow->IsVisible()) << index;
        if (index == 1) {
            EXPECT_EQ(mWindow->GetTabName(), "ScriptNotes");
            EXPECT_NE(dynamic_cast<OMNavScriptNoteNavigatorController*>(mWindow->GetTopPanel()),
                      nullptr);
            continue;
        }
        EXPECT_EQ(mWindow->GetTabName(), index == 2 ? "Characters" : "Scenes") << index;
        EXPECT_EQ(mWindow->GetDynamic()->GetTable()->GetCell(0, "Title").mValue,
                  "Take " + std::to_string(index))
            << index;
    }
    for (int index : {3, -1}) {
        std::unique_ptr<OVCommandImp> toggle(OVShowNavigatorTabCommand::Create(index));
        ASSERT_NE(dynamic_cast<OVShowHideNavigatorCommand*>(toggle.get()), nullptr) << index;
        toggle->Execute();
        EXPECT_FALSE(mWindow->IsVisible()) << index;
        toggle->Execute();
        EXPECT_TRUE(mWindow->IsVisible()) << index;
    }
}

// Only a tab whose list the palette has is offered; without a palette none.
TEST_F(NavigatorPaletteRules, OnlyTabsWithTheirListsAreOffered)
{
    const auto offered = [](int index) {
        std::unique_ptr<OVCommandImp> command(OVShowNavigatorTabCommand::Create(index));
        bool enabled = false;
        OVCommandUIObject state(new OMEmptyCommandUIObject(&enabled));
        EXPECT_TRUE(command->UpdateUI(state)) << index;
        return enabled;
    };
    const std::pair<int, bool> tabs[] = {{0, true}, {1, true}, {2, true}};
    for (const auto& [index, listed] : tabs)
        EXPECT_EQ(offered(index), listed) << index;
    EXPECT_TRUE(mWindow->HasTab("Scenes"));
    EXPECT_TRUE(mWindow->HasTab("Notes"));
    EXPECT_TRUE(mWindow->HasTab("Characters"));
}

// The divider stored at the last hide is where the next start puts it; the
// palette opens at the screen's right edge.
TEST_F(NavigatorPaletteRules, TheStoredDividerIsAppliedAtStartAndTheFrameIsAtTheRightEdge)
{
    mWindow->SetSplitterPosition(220);
    const int stored = mWindow->GetSplitterPosition();
    mWindow->Hide();
    int position = -1;
    OVPreference().GetInt("Navigator Splitter Position", position);
    EXPECT_EQ(position, stored);

    OVNavigator::DeleteInstance();
    mWindow = dynamic_cast<OMNavigatorWindow*>(OVNavigator::GetInstance().GetNavigatorWindow());
    ASSERT_NE(mWindow, nullptr);
    EXPECT_EQ(mWindow->GetSplitterPosition(), stored);
    mWindow->Show();
    EXPECT_EQ(mWindow->GetSplitterPosition(), stored);
    const QRect usable = mWindow->GetWindow()->screen()->availableGeometry();
    const QRect frame = mWindow->GetWindow()->geometry();
    EXPECT_EQ(frame.right(), usable.right());
    EXPECT_GE(frame.width(), 350);
    EXPECT_GE(frame.height(), 358);
}

// Typing bursts leave one buffered notification waiting: script and text
// changes outrank selection changes, which outrank refresh requests.
TEST_F(NavigatorPaletteRules, RebuildKeepsOneNotificationByPriority)
{
    // Texts post as text interfaces.
    const void* text = static_cast<const OVTextInterface*>(FrontScript()->GetText());
    const void* otherText = static_cast<const OVTextInterface*>(ScriptOf(*mOtherHost)->GetText());
    const std::string textChanged = "Buffered Text Changed Message";
    const std::string selection = "Buffered Selection Change Message";
    struct Case
    {
        const char* mWhat;
        std::vector<std::pair<const char*, const void*>> mPosts;
        std::string mPending;
    };
    const Case cases[] = {
        {"a burst of typing, then a caret move",
         {{"Text Changed", text}, {"Text Changed", text}, {"Selection Did Change", nullptr}},
         textChanged},
        {"a caret move, then typing",
         {{"Selection Did Change", nullptr}, {"Text Changed", text}},
         textChanged},
        {"a refresh request under a pending caret move",
         {{"Selection Did Change", nullptr}, {"General Refresh Navigator", nullptr}},
         selection},
        {"a refresh request alone",
         {{"General Refresh Navigator", nullptr}},
         "Buffered Refresh Navigator Message"},
        {"typing in a script behind", {{"Text Changed", otherText}}, ""},
        {"a note selected swallows one change",
         {{"Select ScriptNote", nullptr}, {"Text Changed", text}},
         ""},
        {"the second change after a note selection counts",
         {{"Select ScriptNote", nullptr}, {"Text Changed", text}, {"Text Changed", text}},
         textChanged},
        {"undo drops what was pending", {{"Text Changed", text}, {"Undo Occurred", nullptr}}, ""},
        {"saving drops it too",
         {{"Selection Did Change", nullptr}, {"document is being saved", nullptr}},
         ""},
        {"the script itself",
         {{"Script Changed", FrontScript()->GetSender()}},
         "Buffered Script Changed Message"},
    };
    for (const Case& test : cases) {
        OVRebuildNavigator rebuild;
        for (const auto& [name, sender] : test.mPosts)
            OVNotificationCenter::Instance()->Post(name, sender);
        EXPECT_EQ(rebuild.GetPendingName(), test.mPending) << test.mWhat;
        FrontScript()->UpdateScenes();
    }
}

// While the front script's scene list waits to be rebuilt the buffered
// notification waits too; once it has settled, one notification goes out.
TEST_F(NavigatorPaletteRules, RebuildWaitsForTheFrontScriptToSettle)
{
    OVRebuildNavigator rebuild;
    BufferedPosts posts;
    const void* text = static_cast<const OVTextInterface*>(FrontScript()->GetText());
    OVNotificationCenter::Instance()->Post("Text Changed", text);
    ASSERT_TRUE(FrontScript()->IsSceneListStale() && FrontScript()->IsNavigatorRefreshPending());
    ASSERT_TRUE(rebuild.HasPendingWork());
    rebuild.DoPeriodicAction();
    EXPECT_TRUE(posts.mNames.empty());
    // The scene list rebuilt posts "Script Changed", which takes the text
    // change's place; the script's refresh request ranks below it.
    FrontScript()->UpdateScenes();
    FrontScript()->DoPeriodicAction();
    rebuild.DoPeriodicAction();
    rebuild.DoPeriodicAction();
    EXPECT_EQ(posts.mNames, std::vector<std::string>{"Buffered Script Changed Message"});
    EXPECT_FALSE(rebuild.HasPendingWork());
}

// A save clears what waits, but a caret move it cleared is still owed to
// the lists: told once the save is done, behind the save. The list stayed on
// the scene of before until the next key.
TEST_F(NavigatorPaletteRules, WindowTellsTruthACaretMoveASaveClearedIsToldAfterIt)
{
    const struct
    {
        const char* mWhat;
        std::vector<const char*> mPosts;
        std::vector<std::string> mTold;
    } cases[] = {
        {"a caret move, then a save",
         {"Selection Did Change", "document is being saved"},
         {"Buffered Selection Change Message"}},
        {"a scene chosen, then a save",
         {"selected scene changed", "document is being saved"},
         {"Buffered Selected Scene Changed Message"}},
        {"a caret move, then a save that tells of itself twice",
         {"Selection Did Change", "document is being saved", "document is being saved"},
         {"Buffered Selection Change Message"}},
        {"a save with nothing waiting", {"document is being saved"}, {}},
        {"a caret move, a save, then another window in front",
         {"Selection Did Change", "document is being saved", "Active Document Changed"},
         {}},
    };
    for (const auto& test : cases) {
        OVRebuildNavigator rebuild;
        BufferedPosts posts;
        for (const char* name : test.mPosts)
            OVNotificationCenter::Instance()->Post(name, nullptr);
        EXPECT_EQ(rebuild.GetPendingName(), "") << test.mWhat;
        // The script settles, then the ticks.
        FrontScript()->UpdateScenes();
        FrontScript()->DoPeriodicAction();
        for (int tick = 0; tick < 3; ++tick)
            rebuild.DoPeriodicAction();
        // The caret's news among what is told (a settling script may ask
        // for a refresh of its own).
        std::vector<std::string> told;
        for (const std::string& name : posts.mNames)
            if (name == "Buffered Selection Change Message" ||
                name == "Buffered Selected Scene Changed Message")
                told.push_back(name);
        EXPECT_EQ(told, test.mTold) << test.mWhat;
        EXPECT_FALSE(rebuild.HasPendingWork()) << test.mWhat;
    }
}

// An edit whose news was cleared while the script was still busy (a pane
// activated or left) keeps the timer awake until the lists
// are told of it: a timer that slept then told them only at the next key,
// and a click on a row made meanwhile was undone by the late news.
TEST_F(NavigatorPaletteRules, WindowTellsTruthAnEditWhoseNewsWasClearedIsStillTold)
{
    // The script's window and the palette brought forward in turn.
    const char* const clearing[] = {"Pane Activated", "Pane Deactivated"};
    for (const char* name : clearing) {
        FrontScript()->UpdateScenes();
        FrontScript()->DoPeriodicAction();
        OVRebuildNavigator rebuild;
        BufferedPosts posts;
        ASSERT_TRUE(rebuild.IsSettled()) << name;
        const std::int32_t at = FrontScript()->GetScene(0).GetOffset() + 1;
        FrontScript()->GetText()->ReplaceText("x", OVRangeSpec(at, at), false, false);
        // As the text tells of a key typed.
        OVNotificationCenter::Instance()->Post(
            "Text Changed", static_cast<const OVTextInterface*>(FrontScript()->GetText()));
        ASSERT_TRUE(FrontScript()->IsSceneListStale() || FrontScript()->IsNavigatorRefreshPending())
            << name;
        OVNotificationCenter::Instance()->Post(name, nullptr);
        // The tick that finds the script busy asks whether to sleep.
        rebuild.DoPeriodicAction();
        EXPECT_TRUE(rebuild.HasPendingWork()) << name;
        EXPECT_FALSE(rebuild.IsSettled()) << name;
        FrontScript()->UpdateScenes();
        FrontScript()->DoPeriodicAction();
        for (int tick = 0; tick < 3; ++tick)
            rebuild.DoPeriodicAction();
        EXPECT_NE(
            std::find(posts.mNames.begin(), posts.mNames.end(), "Buffered Script Changed Message"),
            posts.mNames.end())
            << name;
        EXPECT_FALSE(rebuild.HasPendingWork()) << name;
        EXPECT_TRUE(rebuild.IsSettled()) << name;
    }
}

// The palette is never smaller than 350 by 358 and its divider keeps 130
// under it; when the palette stops being the active window the field being
// edited ends its editing; its fields report their focus and show no
// context menu.
TEST_F(NavigatorPaletteRules, PaletteLimitsAndItsFieldsFocus)
{
    QWidget* palette = mWindow->GetWindow();
    ASSERT_TRUE(ShowActive(*palette));
    palette->resize(100, 100);
    EXPECT_GE(palette->width(), 350);
    EXPECT_GE(palette->height(), 358);
    auto* splitter = palette->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    splitter->setSizes({total, 0});
    EXPECT_GE(splitter->sizes().value(1), 130);
    mWindow->SetSplitterPosition(total + 100);
    EXPECT_GE(splitter->sizes().value(1), 130);

    QLineEdit* title = mWindow->GetTitleField();
    QLineEdit* filter = mWindow->GetFilterField();
    for (QLineEdit* field : {title, filter})
        EXPECT_EQ(field->contextMenuPolicy(), Qt::NoContextMenu);
    NavigatorPostRecorder gained("Control Gained Focus");
    NavigatorPostRecorder lost("Control Lost Focus");
    filter->setFocus();
    EXPECT_EQ(gained.mPosts.size(), 1u);
    EXPECT_TRUE(mWindow->IsEditingField());
    ClickRow(0);
    title->setFocus();
    EXPECT_EQ(gained.mPosts.size(), 2u);
    EXPECT_GE(lost.mPosts.size(), 1u);

    // Typed, then the writer goes back to the script: the title is kept and
    // nothing in the palette edits any more, even when it is active again.
    title->selectAll();
    QTest::keyClicks(title, "Porch");
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    EXPECT_EQ(FrontScript()->GetScene(0).GetTitle(), "Porch");
    EXPECT_FALSE(mWindow->IsEditingField());
    ASSERT_TRUE(ShowActive(*palette));
    EXPECT_EQ(palette->focusWidget(), palette);
}

// The rebuild's timer ticks four times a second; a tick while a key is
// down posts nothing, the next idle one posts the pending notification
// once, with the raw notification's sender. A real timer posts it unasked.
TEST_F(NavigatorPaletteRules, RebuildPostsOnIdleTicksFourTimesASecond)
{
    // Only this test's rebuild is heard.
    OVNavigator::DeleteInstance();
    // The activations that follow have passed.
    QTest::qWait(200);
    const bool hadFactory = OVPeriodicActionFactory::Instance() != nullptr;
    const bool hadPlatformApp = OVApp::HasPlatformApp();
    OVApp::SetHasPlatformApp(true);
    const OVEvent notAKey;
    static_cast<void>(notAKey);
    BufferedPosts posts;
    NavigatorPostRecorder selections("Buffered Selection Change Message");
    {
        auto* fake = new OVFakePeriodicActionFactory;
        OVPeriodicActionFactory::SetInstance(fake);
        OVRebuildNavigator rebuild;
        EXPECT_EQ(fake->mLastAction, &rebuild);
        EXPECT_EQ(fake->mLastPeriod, 250);
        EXPECT_TRUE(fake->mLastRepeats);
        const void* sender = static_cast<const OVTextInterface*>(FrontScript()->GetText());
        OVNotificationCenter::Instance()->Post("Selection Did Change", sender);
        OVNotificationCenter::Instance()->Post("General Refresh Navigator");
        // The script has settled.
        FrontScript()->UpdateScenes();
        FrontScript()->DoPeriodicAction();
        ASSERT_FALSE(FrontScript()->IsSceneListStale() ||
                     FrontScript()->IsNavigatorRefreshPending());
        OVEvent::SetKeyUp(false);
        OVPeriodicAction::Tick(rebuild);
        EXPECT_TRUE(posts.mNames.empty());
        OVEvent::SetKeyUp(true);
        OVPeriodicAction::Tick(rebuild);
        OVPeriodicAction::Tick(rebuild);
        EXPECT_EQ(posts.mNames, std::vector<std::string>{"Buffered Selection Change Message"});
        ASSERT_EQ(selections.mPosts.size(), 1u);
        EXPECT_EQ(selections.mPosts[0].second, sender);
    }
    posts.mNames.clear();
    OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    {
        OVRebuildNavigator rebuild;
        OVNotificationCenter::Instance()->Post("General Refresh Navigator");
        ASSERT_TRUE(rebuild.HasPendingWork());
        EXPECT_TRUE(posts.mNames.empty());
        EXPECT_TRUE(QTest::qWaitFor([&posts] { return !posts.mNames.empty(); }, 2000));
        QTest::qWait(300);
        EXPECT_EQ(posts.mNames, std::vector<std::string>{"Buffered Refresh Navigator Message"});
    }
    if (!hadFactory)
        OVPeriodicActionFactory::DeleteInstance();
    OVApp::SetHasPlatformApp(hadPlatformApp);
}
