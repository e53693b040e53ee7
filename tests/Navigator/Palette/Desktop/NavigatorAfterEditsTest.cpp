#include "NavigatorPaletteTestSupport.h"
#include "OMPeriodicActionFactory.h"
#include "OMQuireTextViewController.h"
#include "OMScriptDisplay.h"
#include "OMUndoManager.h"
#include "OVApp.h"
#include "OVScene.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextPaneCommandFactory.h"
#include "StTestNotificationCenter.h"

#include <QComboBox>

#include <functional>
#include <string>
#include <vector>

namespace {

// The program's own timers in place of the tests' fake ones, installed
// before the fixture makes its notification centre, as at start-up.
struct StProgramTimers
{
    StProgramTimers() : mHadPlatformApp(OVApp::HasPlatformApp())
    {
        StTestNotificationCenter::PlatformFactory() = [] { return new OMPeriodicActionFactory; };
        OVApp::SetHasPlatformApp(true);
    }
    ~StProgramTimers()
    {
        StTestNotificationCenter::PlatformFactory() = {};
        OVApp::SetHasPlatformApp(mHadPlatformApp);
    }
    StProgramTimers(const StProgramTimers&) = delete;
    StProgramTimers& operator=(const StProgramTimers&) = delete;

    bool mHadPlatformApp;
};

// The palette over the front script with the program's timers running: the
// navigator hears of edits only as the running program lets it.
class NavigatorAfterEdits : private StProgramTimers, public NavigatorPaletteTest
{
protected:
    OMQuireTextViewController& Controller() const
    {
        return *dynamic_cast<OMTextView&>(*Window(*mHost).GetPane(1)).GetTextController();
    }
    // A menu command carried out in the front script's pane.
    void Command(int id) { ASSERT_TRUE(Controller().ExecuteCommand(id)); }
    std::int32_t Caret() const
    {
        return FrontScript()->GetText()->GetRange(OVSelectionRangeSpec()).mStart;
    }
    // The list shows every scene of the text and selects the caret's.
    bool ListFollowsTheText()
    {
        OVScript& script = *FrontScript();
        const std::vector<OVScene> scenes =
            script.CollectScenes(OVRangeSpec(0, script.GetText()->GetTextLength()));
        int caretScene = -1;
        for (std::size_t i = 0; i < scenes.size(); ++i)
            if (scenes[i].GetOffset() <= Caret())
                caretScene = static_cast<int>(i);
        return Table().GetRowCount() == static_cast<int>(scenes.size()) &&
               Table().GetController()->rowCount() == static_cast<int>(scenes.size()) &&
               Table().GetSelectedRow() == caretScene;
    }
    // The page the text puts each scene's heading on, in the list's order.
    std::vector<std::string> PagesOfScenes() const
    {
        OVScript& script = *FrontScript();
        std::vector<std::string> pages;
        for (const OVScene& scene :
             script.CollectScenes(OVRangeSpec(0, script.GetText()->GetTextLength())))
            pages.push_back(scene.GetPage());
        return pages;
    }
    static std::string Joined(const std::vector<std::string>& values)
    {
        std::string joined;
        for (const std::string& value : values)
            joined += (joined.empty() ? "" : " ") + value;
        return joined;
    }
    std::string Shown()
    {
        return std::to_string(Table().GetController()->rowCount()) + " rows, row " +
               std::to_string(Table().GetSelectedRow()) + " selected, caret at " +
               std::to_string(Caret());
    }
};

// Each edit with no key after it reaches the list within a pause: the rows
// are the text's scenes and the selected row is the caret's scene. The
// rows followed the keys typed only: pasted scenes, an undo and a redo of
// the paste, and a paste then a save, left the list of before until the
// next key.
TEST_F(NavigatorAfterEdits, EveryEditWithNoKeyAfterReachesTheList)
{
    // The writer's script window in front, its text taking the keys.
    OMQuireTextView& view = *Controller().GetQuireTextView();
    view.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return PaneOf(*mHost).IsFocused(); }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return ListFollowsTheText(); }, 3000)) << Shown();
    Command(OVTextPaneCommandFactory::kSelectAll);
    Command(OVTextPaneCommandFactory::kCopy);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    // The activations that follow the copy have passed: the writer pastes
    // into the window in front.
    QTest::qWait(500);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ListFollowsTheText(); }, 3000)) << Shown();
    OMUndoManager& undo = *mHost->GetUndoManager();
    struct Step
    {
        const char* mWhat;
        std::function<void()> mEdit;
    };
    const Step steps[] = {
        {"a paste", [&] { Command(OVTextPaneCommandFactory::kPaste); }},
        {"a second paste", [&] { Command(OVTextPaneCommandFactory::kPaste); }},
        {"five pastes in a row",
         [&] {
             for (int i = 0; i < 5; ++i)
                 Command(OVTextPaneCommandFactory::kPaste);
         }},
        {"the last paste undone", [&] { undo.Undo(); }},
        {"and redone", [&] { undo.Redo(); }},
        {"the caret back in the first scenes", [&] { PutCaret(1); }},
        {"a paste there, then a save",
         [&] {
             Command(OVTextPaneCommandFactory::kPaste);
             OVNotificationCenter::Instance()->Post("document is being saved", nullptr);
         }},
    };
    for (const Step& step : steps) {
        step.mEdit();
        EXPECT_TRUE(QTest::qWaitFor([this] { return ListFollowsTheText(); }, 3000))
            << step.mWhat << ": " << Shown();
    }
}

// A switch of display mode or zoom with no key after it leaves the Page
// column at the pages the text puts the scenes on. The switch told the list
// nothing: back in Page View from Speed View it showed page 1 for every
// scene (Speed View's only page), in Speed View the pages of before, until
// the next key.
TEST_F(NavigatorAfterEdits, ThePageColumnFollowsEverySwitchOfLayout)
{
    OMQuireTextView& view = *Controller().GetQuireTextView();
    view.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([this] { return PaneOf(*mHost).IsFocused(); }));
    // The three scenes pasted over and over run over several pages.
    for (int i = 0; i < 5; ++i) {
        Command(OVTextPaneCommandFactory::kSelectAll);
        Command(OVTextPaneCommandFactory::kCopy);
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        // The activations that follow the copy pass before the paste.
        QTest::qWait(500);
        Command(OVTextPaneCommandFactory::kPaste);
    }
    ASSERT_TRUE(QTest::qWaitFor([this] { return ListFollowsTheText(); }, 5000)) << Shown();
    ASSERT_GE(std::stoi(PagesOfScenes().back()), 3);
    std::vector<std::string> order;
    for (std::size_t i = 1; i <= PagesOfScenes().size(); ++i)
        order.push_back(std::to_string(i));
    ASSERT_EQ(Column("Order"), order) << "the rows run in the scenes' order";
    const auto followed = [this] { return Column("Page") == PagesOfScenes(); };
    ASSERT_TRUE(QTest::qWaitFor(followed, 3000)) << Joined(Column("Page"));

    const auto viewCommand = [this](int id) { return [this, id] { Command(id); }; };
    const auto zoom = [this](const char* title) {
        return [this, title] {
            QComboBox& popup = *Controller().GetZoomPopup();
            const int item = popup.findText(QString::fromLatin1(title));
            ASSERT_GE(item, 0) << title;
            popup.setCurrentIndex(item);
            emit popup.activated(item);
        };
    };
    struct Switch
    {
        const char* mWhat;
        std::function<void()> mSwitch;
        int mMode;
    };
    const Switch switches[] = {
        {"View > Speed View", viewCommand(OMQuireTextViewController::kSpeedViewCommand),
         OMScriptDisplay::kSpeedView},
        {"zoom 150 % in Speed View", zoom("150%"), OMScriptDisplay::kSpeedView},
        {"back to Page View", viewCommand(OMQuireTextViewController::kPageViewCommand),
         OMScriptDisplay::kPageView},
        {"zoom 75 % in Page View", zoom("75%"), OMScriptDisplay::kPageView},
        {"View > Normal View", viewCommand(OMQuireTextViewController::kNormalViewCommand),
         OMScriptDisplay::kNormalView},
        {"Speed View from Normal View", viewCommand(OMQuireTextViewController::kSpeedViewCommand),
         OMScriptDisplay::kSpeedView},
        {"back to Normal View", viewCommand(OMQuireTextViewController::kNormalViewCommand),
         OMScriptDisplay::kNormalView},
        {"zoom 100 % in Normal View", zoom("100%"), OMScriptDisplay::kNormalView},
        {"Page View from Normal View", viewCommand(OMQuireTextViewController::kPageViewCommand),
         OMScriptDisplay::kPageView},
    };
    OMScriptDisplay& display = dynamic_cast<OMScriptDisplay&>(PaneOf(*mHost));
    for (const Switch& row : switches) {
        row.mSwitch();
        ASSERT_EQ(display.GetDisplayMode(), row.mMode) << row.mWhat;
        EXPECT_TRUE(QTest::qWaitFor(followed, 3000))
            << row.mWhat << ": the column shows " << Joined(Column("Page")) << "\nthe text has "
            << Joined(PagesOfScenes());
    }
}

} // namespace
