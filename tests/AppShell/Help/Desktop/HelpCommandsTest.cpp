/*
 * Exercises the help commands from three sides: called directly, made by the application factory
 * by id, and run from the menu items of a document window. Recorders take the place of the outside
 * world: opened addresses go to mOpened, usage events to the recorder in mEvents and navigator
 * commands to mNavigatorLog, and the tests compare these lists in order. The navigator commands
 * come from function slots in the shared OVAppToolHandoffs object, which the fixture empties when
 * it is destroyed. The lists grow during a test, so a test clears them before a part it wants to
 * measure alone.
 */
#include "HelpLinks.h"
#include "LaunchedProgramTestSupport.h"
#include "OMCBundle.h"
#include "OMCommandRouting.h"
#include "OMHelpActions.h"
#include "OMMainMenuBar.h"
#include "OMMenuCommandUIObject.h"
#include "OVAppToolHandoffs.h"
#include "OVApplicationLauncher.h"
#include "OVCommandImp.h"
#include "OVCommandUIObject.h"
#include "OVConnectCommand.h"
#include "OVHelpCommand.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVOrvaneCommandFactory.h"
#include "OVTutorialCommand.h"
#include "OVUsageEvent.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWhatsThis>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Collects the addresses the program asks to open; nothing reaches a
// browser or the network.
class HelpRecordingLauncher : public OVApplicationLauncher
{
public:
    explicit HelpRecordingLauncher(std::vector<std::string>& opened) : mOpened(opened) {}
    // The "url" and "file" prefixes keep the two calls apart in one list, so an address opened as
    // a file would fail the comparison.
    void OpenURL(const std::string& url) override { mOpened.push_back("url " + url); }
    void OpenFile(const std::string& path) override { mOpened.push_back("file " + path); }

private:
    std::vector<std::string>& mOpened;
};

// Collects the usage events posted.
class HelpUsageEventRecorder : public OVObserver
{
public:
    HelpUsageEventRecorder()
    {
        OVNotificationCenter::Instance()->AddObserver(this, kUsageEventNotification);
    }
    // The notification centre may already be gone, so it is looked up with FindInstance and tested
    // for null. If it is still there, it must not be left with a pointer to a destroyed observer.
    ~HelpUsageEventRecorder() override
    {
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
            centre->RemoveObserver(this, std::string());
    }
    void Notify(const OVNotification& notification) override
    {
        // The event's name travels as the notification's argument, so that is the text the tests
        // compare.
        mEvents.push_back(notification.GetArgument());
    }

    std::vector<std::string> mEvents;
};

// A stand-in for the navigator's commands: counts what runs and titles the
// show/hide item.
class HelpFakeNavigatorCommand : public OVCommandImp
{
public:
    // The log is held by reference and shared by the commands of a test, so it must outlive them.
    // An enabled command is the default.
    HelpFakeNavigatorCommand(std::vector<std::string>& log, std::string name, bool enabled = true)
        : mLog(log), mName(std::move(name)), mEnabled(enabled)
    {}
    bool Execute() override
    {
        mLog.push_back(mName);
        return true;
    }
    // Sets the title whether or not the command is enabled. This shows which menu items take their
    // text from the command: the toggle must become "Hide Navigator", while the tab items must
    // keep their own titles.
    bool UpdateUI(OVCommandUIObject& item) override
    {
        item.SetEnabled(mEnabled);
        item.SetText("Hide Navigator");
        return true;
    }

private:
    std::vector<std::string>& mLog;
    std::string mName;
    bool mEnabled;
};

class HelpCommandsTest : public LaunchedProgramTest
{
protected:
    HelpCommandsTest() { OVApplicationLauncher::SetInstance(new HelpRecordingLauncher(mOpened)); }
    ~HelpCommandsTest() override
    {
        OVApplicationLauncher::DeleteInstance();
        // Both slots hold lambdas that capture the fixture. Left in place, they would call into a
        // destroyed object from the next test.
        OVAppToolHandoffs::Get().mShowHideNavigatorCommand = nullptr;
        OVAppToolHandoffs::Get().mShowNavigatorTabCommand = nullptr;
    }

    void InstallFakeNavigator()
    {
        // A slot builds a new command for each call, so nothing but the log carries over from one
        // call to the next.
        OVAppToolHandoffs::Get().mShowHideNavigatorCommand = [this] {
            return OVCommand(new HelpFakeNavigatorCommand(mNavigatorLog, "show/hide"));
        };
        OVAppToolHandoffs::Get().mShowNavigatorTabCommand = [this](int tab) {
            return OVCommand(
                new HelpFakeNavigatorCommand(mNavigatorLog, "tab " + std::to_string(tab)));
        };
    }

    // The items of the window's bar that carry the action, in menu order.
    static std::vector<QAction*> ItemsWithAction(QWidget* window, const std::string& action)
    {
        std::vector<QAction*> items;
        // findChildren searches recursively, so items in submenus are found too. The menu bar is
        // used unchecked: the window must have one. The result is empty when no item carries the
        // action.
        for (QMenu* menu : OMMainMenuBar::FindIn(window)->findChildren<QMenu*>())
            for (QAction* item : menu->actions())
                if (!item->isSeparator() && GetMenuItemAction(*item) == action)
                    items.push_back(item);
        return items;
    }

    // Matches the exact title, and gives null when the bar has no such menu, so callers assert on
    // the result before using it.
    static QMenu* HelpMenu(QWidget* window)
    {
        for (QAction* top : OMMainMenuBar::FindIn(window)->actions())
            if (top->text() == QStringLiteral("Help"))
                return top->menu();
        return nullptr;
    }

    std::vector<std::string> mOpened;
    std::vector<std::string> mNavigatorLog;
    // Observes from the moment the fixture is built, so events from opening a document may be in
    // it as well; tests clear it before the step they check.
    HelpUsageEventRecorder mEvents;
};

namespace {

TEST_F(HelpCommandsTest, HelpPagesOpenByIdWithTheirUsageEvents)
{
    // An empty mURL or mEvent means that nothing may be opened or posted, not that an empty string
    // is expected.
    struct PageCase
    {
        int mId;
        const char* mURL;
        const char* mEvent;
    };
    // The last row, id 0, belongs to no page, so both lists must stay empty for it.
    const std::vector<PageCase> cases = {
        {1650, "https://orvane.org/", "Go to orvane.org"},
        {1651, "https://orvane.org/support/", ""},
        {1661, "https://orvane.org/company/feedback.php?id=feedback", "Submit Feedback"},
        {1660, "https://orvane.org/help", ""},
        {-99, "https://manual.orvane.org/", "OV User Guide"},
        {6005, "https://corlan.orvane.org/", ""},
        // The update check: its event, and no page (no updater is installed).
        {1652, "", "Check for Updates"},
        {0, "", ""},
    };
    for (const PageCase& page : cases) {
        SCOPED_TRACE(page.mId);
        mOpened.clear();
        mEvents.mEvents.clear();
        HelpMenuAction(page.mId);
        // The expected list has one entry or none. Id 1651 gives one address and no event, id 1652
        // one event and no address.
        EXPECT_EQ(mOpened, std::string(page.mURL).empty()
                               ? std::vector<std::string>{}
                               : std::vector<std::string>{std::string("url ") + page.mURL});
        EXPECT_EQ(mEvents.mEvents, std::string(page.mEvent).empty()
                                       ? std::vector<std::string>{}
                                       : std::vector<std::string>{page.mEvent});
    }
    // The help and connect commands are those pages, always handled.
    mOpened.clear();
    EXPECT_TRUE(OVHelpCommand().Execute());
    EXPECT_TRUE(OVConnectCommand().Execute());
    EXPECT_EQ(mOpened, (std::vector<std::string>{"url https://manual.orvane.org/",
                                                 "url https://corlan.orvane.org/"}));
}

TEST_F(HelpCommandsTest, TutorialsOpenTheShippedSamplesAndReportEvenWhenMissing)
{
    struct TutorialCase
    {
        int mId;
        const char* mEvent;
    };
    const std::vector<TutorialCase> cases = {
        {1784, "Sample Outline"}, {1785, "Sample Script"}, {1786, "Sample Shooting"}};
    for (const TutorialCase& tutorial : cases) {
        SCOPED_TRACE(tutorial.mId);
        mEvents.mEvents.clear();
        // Documents opened in earlier rounds are still there, so the count is compared with the
        // one taken just before the command.
        const std::size_t before = OpenCount();
        OVTutorialCommand command(tutorial.mId);
        EXPECT_TRUE(command.Execute());
        // This must hold before the last document is taken: if nothing had opened, back() would
        // give an older document, or be undefined on an empty list.
        ASSERT_EQ(OpenCount(), before + 1);
        // A sample opens as a new script, untitled: the shipped file stays.
        OMNSDocument* opened = OMDocumentController::Instance()->GetDocuments().back();
        EXPECT_EQ(KindOf(opened), FactoryOpens::kScript);
        EXPECT_TRUE(opened->GetFilePath().empty());
        EXPECT_EQ(mEvents.mEvents, std::vector<std::string>{tutorial.mEvent});
    }

    // Without the files: nothing opens, the event still goes, the item stays
    // enabled.
    OMCBundle::SetMainBundlePath(mFolder / "no-resources");
    mEvents.mEvents.clear();
    const std::size_t before = OpenCount();
    OVTutorialCommand missing(1785);
    EXPECT_TRUE(missing.Execute());
    // The shipped folder is put back as soon as the command has run, so that the checks below and
    // later tests find the resources again.
    OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
    EXPECT_EQ(OpenCount(), before);
    EXPECT_EQ(mEvents.mEvents, std::vector<std::string>{"Sample Script"});
    QAction item;
    item.setData(1785);
    // Starts as false, so true afterwards can only have been written by UpdateUI through the
    // address handed to the UI object.
    bool enabled = false;
    OVCommandUIObject state(new OMMenuCommandUIObject(&item, &enabled));
    EXPECT_TRUE(missing.UpdateUI(state));
    EXPECT_TRUE(enabled);
    // An id without a sample does nothing, handled.
    mEvents.mEvents.clear();
    // The factory makes an enabled command for 1783 too, so it can be run although it has no
    // sample; it must then report success and post no event.
    EXPECT_TRUE(OVTutorialCommand(1783).Execute());
    EXPECT_TRUE(mEvents.mEvents.empty());
}

TEST_F(HelpCommandsTest, TheApplicationFactoryAnswersItsIds)
{
    // Enabled state of each id's command, or no command at all.
    struct FactoryCase
    {
        int mId;
        bool mValid;
        bool mEnabled;
        // False for a command that exists but whose UpdateUI declines, leaving the enabled flag at
        // its starting value.
        bool mSetsState = true;
    };
    // Shared by the two tables below, so that the same checks run before and after a navigator is
    // installed.
    const auto check = [](const std::vector<FactoryCase>& cases) {
        for (const FactoryCase& entry : cases) {
            SCOPED_TRACE(entry.mId);
            const OVCommand command = OVOrvaneCommandFactory::Create(entry.mId);
            EXPECT_EQ(command.IsValid(), entry.mValid);
            QAction item;
            item.setData(entry.mId);
            bool enabled = false;
            OVCommandUIObject state(new OMMenuCommandUIObject(&item, &enabled));
            // UpdateUI is called on an invalid command as well and must then answer false. Id 5
            // gives true, as its command switches the item off itself; 6005 gives false, as its
            // command declines; 1440 gives false, as it has no command.
            EXPECT_EQ(command.UpdateUI(state), entry.mValid && entry.mSetsState);
            EXPECT_EQ(enabled, entry.mEnabled);
        }
    };
    check({
        {5, true, false},    // Save, with no document: off
        {1439, true, false}, // no navigator installed
        {1400, true, false},
        {1406, true, false},
        {1783, true, true},
        {1784, true, true},
        {1786, true, true},
        {6005, true, false, false}, // the connect command leaves the item alone
        {1440, false, false},
        {0, false, false},
    });
    InstallFakeNavigator();
    // The same id was valid but disabled in the table above. Now the slot supplies a command, and
    // its enabled state shows through.
    check({{1439, true, true}});
    EXPECT_TRUE(OVOrvaneCommandFactory::Create(1439).Execute());
    EXPECT_EQ(mNavigatorLog, std::vector<std::string>{"show/hide"});
}

TEST_F(HelpCommandsTest, TheHelpMenuRunsItsItemsThroughTheWindowsChain)
{
    OMNSDocument* document = OMDocumentController::Instance()->NewDocument();
    ASSERT_NE(document, nullptr);
    QWidget* window = document->GetWindowWidget();
    Settle();
    QMenu* help = HelpMenu(window);
    ASSERT_NE(help, nullptr);
    // Each item is flattened into text, id, action and shortcut, parted by spaces. An item without
    // stored data reads as id 0, and one without a shortcut ends in a space, as in "About Orvane 0
    // about: ".
    std::vector<std::string> items;
    for (QAction* item : help->actions())
        if (!item->isSeparator())
            items.push_back(item->text().toStdString() + " " +
                            std::to_string(item->data().toInt()) + " " + GetMenuItemAction(*item) +
                            " " + item->shortcut().toString().toStdString());
    const std::vector<std::string> expected = {
        "About Orvane 0 about: ",
        "Orvane Help 0 showHelp: ",
        "Sample Outline 1784 tutorialOutline: ",
        "Sample Script 1785 tutorialScript: ",
        "Sample Shooting Script 1786 tutorialShootingScript: ",
        "Orvane Home Page 1650 visitUrlHome: ",
        "Support Page 1651 helpMenuAction: ",
        "Help Page 1660 helpMenuAction: ",
        "Send Feedback 1661 submitFeedback: ",
        "Online Projects Site 6005 visitUrlOVConnect: ",
        "Check for Updates\xE2\x80\xA6 1652 checkForUpdates: ",
        "Get Help\xE2\x80\xA6 0 customerSupport: ",
        "Register Script\xE2\x80\xA6 0 registerScript: ",
        "What's This? 0 activateContextHelpMode: ",
    };
    EXPECT_EQ(items, expected);
    // No navigator or other tool is installed by this test, and still each item of the Help menu
    // must be enabled.
    for (QAction* item : help->actions()) {
        if (!item->isSeparator()) {
            EXPECT_TRUE(ValidateMenuItem(*item, window)) << item->text().toStdString();
        }
    }

    // The page items, each from the menu.
    mOpened.clear();
    mEvents.mEvents.clear();
    // Two items carry helpMenuAction:, the support page and the help page, so these six actions
    // open seven addresses. They come in the order of this list and, within one action, in menu
    // order.
    for (const char* action : {"showHelp:", "visitUrlHome:", "helpMenuAction:", "submitFeedback:",
                               "visitUrlOVConnect:", "registerScript:"})
        for (QAction* item : ItemsWithAction(window, action))
            EXPECT_TRUE(PerformMenuItem(*item, window));
    EXPECT_EQ(mOpened, (std::vector<std::string>{
                           "url https://manual.orvane.org/", "url https://orvane.org/",
                           "url https://orvane.org/support/", "url https://orvane.org/help",
                           "url https://orvane.org/company/feedback.php?id=feedback",
                           "url https://corlan.orvane.org/", "url https://orvane.org/register"}));
    // Four events for seven pages: the support page, the help page and the projects site post
    // none.
    EXPECT_EQ(mEvents.mEvents, (std::vector<std::string>{"OV User Guide", "Go to orvane.org",
                                                         "Submit Feedback", "Register script"}));

    // What's This? enters Qt's mode; Escape leaves it.
    ASSERT_EQ(ItemsWithAction(window, "activateContextHelpMode:").size(), 1u);
    PerformMenuItem(*ItemsWithAction(window, "activateContextHelpMode:").front(), window);
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    // The mode belongs to the whole application, so it would still be on in the next test if it
    // were not left here.
    QWhatsThis::leaveWhatsThisMode();
}

TEST_F(HelpCommandsTest, TheNavigatorItemsFollowTheInstalledNavigator)
{
    OMNSDocument* document = OMDocumentController::Instance()->NewDocument();
    ASSERT_NE(document, nullptr);
    QWidget* window = document->GetWindowWidget();
    Settle();
    const std::vector<QAction*> toggle = ItemsWithAction(window, "toggleNavigator:");
    const std::vector<QAction*> tabs = ItemsWithAction(window, "showOverFlowNavigatorTab:");
    // The sizes are asserted because front() and the loops below rely on them.
    ASSERT_EQ(toggle.size(), 1u);
    ASSERT_EQ(tabs.size(), 3u);

    // Nothing installed: disabled, and the actions do nothing.
    EXPECT_FALSE(ValidateMenuItem(*toggle.front(), window));
    for (QAction* tab : tabs)
        EXPECT_FALSE(ValidateMenuItem(*tab, window));
    PerformMenuItem(*toggle.front(), window);
    EXPECT_TRUE(mNavigatorLog.empty());

    InstallFakeNavigator();
    EXPECT_TRUE(ValidateMenuItem(*toggle.front(), window));
    // Validating the item also retitled it, with the text set by the fake command's UpdateUI.
    EXPECT_EQ(toggle.front()->text(), QStringLiteral("Hide Navigator"));
    mEvents.mEvents.clear();
    PerformMenuItem(*toggle.front(), window);
    for (QAction* tab : tabs) {
        // Taken before validation, because the fake command tries to retitle whatever it updates;
        // a tab item that passed this on would read "Hide Navigator".
        const QString title = tab->text();
        EXPECT_TRUE(ValidateMenuItem(*tab, window));
        EXPECT_EQ(tab->text(), title);
        PerformMenuItem(*tab, window);
    }
    // A segment of a segmented control; an index past the tabs shows or
    // hides.
    QAction segment;
    segment.setProperty(OMHelpActions::kSelectedSegmentProperty, 1);
    OMHelpActions::PerformAction("showNavigatorTab:", &segment);
    OMHelpActions::ShowNavTabAtIndex(7);
    // In order: the toggle item, the three tab items, the segment with index 1, and index 7, which
    // falls back to the show/hide command.
    EXPECT_EQ(mNavigatorLog, (std::vector<std::string>{"show/hide", "tab 0", "tab 1", "tab 2",
                                                       "tab 1", "show/hide"}));
    // Six commands have run since the list was cleared, yet just one event may have been posted.
    EXPECT_EQ(mEvents.mEvents, std::vector<std::string>{"Show Navigator"});
}

TEST_F(HelpCommandsTest, ANavigatorTabItemIsEnabledOnlyWhenItsTabCanBeShown)
{
    OMNSDocument* document = OMDocumentController::Instance()->NewDocument();
    ASSERT_NE(document, nullptr);
    QWidget* window = document->GetWindowWidget();
    Settle();
    const std::vector<QAction*> tabs = ItemsWithAction(window, "showOverFlowNavigatorTab:");
    ASSERT_EQ(tabs.size(), 3u);
    // A navigator that has the scenes only.
    InstallFakeNavigator();
    // Replaces only the tab slot, so this has to follow InstallFakeNavigator, which would
    // overwrite it. Commands for tabs 1 and 2 still exist but report themselves disabled, which
    // differs from having no command.
    OVAppToolHandoffs::Get().mShowNavigatorTabCommand = [this](int tab) {
        return OVCommand(
            new HelpFakeNavigatorCommand(mNavigatorLog, "tab " + std::to_string(tab), tab == 0));
    };
    QMenu* submenu = nullptr;
    // An action lists each object it was added to, and qobject_cast gives null for those that are
    // not menus.
    for (QObject* holder : tabs.front()->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder))
            submenu = menu;
    ASSERT_NE(submenu, nullptr);
    // Emitting the signal runs what is connected to the menu's opening without showing a popup.
    emit submenu->aboutToShow();
    const bool expected[] = {true, false, false};
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        // The answer of the validation and the state of the item itself are compared separately,
        // because either could be right without the other.
        EXPECT_EQ(ValidateMenuItem(*tabs[index], window), expected[index]) << index;
        EXPECT_EQ(tabs[index]->isEnabled(), expected[index]) << index;
    }
}

TEST_F(HelpCommandsTest, TheSpeechPanelGoesFirstWhenTheApplicationObjectGoes)
{
    std::vector<std::string> order;
    OVAppToolHandoffs::Get().mDeleteSpeechControl = [&] {
        // The text is chosen at the moment of the call: an application object that is gone or no
        // longer started gives "speech panel late".
        order.push_back(GetOMOrvaneApp() && GetOMOrvaneApp()->IsStarted() ? "speech panel, core up"
                                                                          : "speech panel late");
    };
    mDelegate->ApplicationWillTerminate();
    // The slot's lambda refers to the local vector, so it must be removed before the test returns.
    OVAppToolHandoffs::Get().mDeleteSpeechControl = nullptr;
    EXPECT_EQ(order, std::vector<std::string>{"speech panel, core up"});
}

} // namespace
