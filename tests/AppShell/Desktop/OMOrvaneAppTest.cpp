/*
 * Tests the life of OMOrvaneApp: being the current application, starting, ending the launching
 * state and stopping, along with its fixed answers. Construction registers the object, Launch
 * marks it started, and RunStartup brings up the display manager and records the first run.
 * Destruction undoes the registration and removes the display manager. The current application is
 * shared by the process, so each test lets its own go before it ends.
 */
#include "OMOrvaneApp.h"

#include "OMApp.h"
#include "OMDisplayMgr.h"
#include "OMDocumentWindow.h"
#include "OVFileSpec.h"
#include "OVPreference.h"
#include "PreferenceTestSupport.h"
#include "StTestNotificationCenter.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A document window that shows nothing.
class EmptyDocumentWindow : public OMDocumentWindow
{
public:
    // The widget is passed in by address and declared before the window in the test, so it
    // outlives the window.
    explicit EmptyDocumentWindow(QWidget& widget) : OMDocumentWindow(&widget, nullptr) {}
    OVDisplayPane* GetDisplayPane() override { return nullptr; }
    OVTextDisplay* GetTextDisplay() override { return nullptr; }
    OMView* GetTextView() override { return nullptr; }
    OVMultiPageText* GetMultiPageText() override { return nullptr; }
    std::shared_ptr<OVMultiPageText> GetQuireText() override { return nullptr; }
};

// The inner block ends the application's life in mid-test, so that both accessors can be seen to
// fall back to null.
TEST(OMOrvaneAppTest, IsTheApplicationWhileItLives)
{
    {
        OMOrvaneApp app;
        EXPECT_EQ(OVApp::GetApp(), &app);
        EXPECT_EQ(OMApp::GetApp(), &app);
        EXPECT_TRUE(OVApp::HasPlatformApp());
    }
    EXPECT_EQ(OVApp::GetApp(), nullptr);
    EXPECT_EQ(OMApp::GetApp(), nullptr);
}

TEST(OMOrvaneAppTest, Answers)
{
    OMOrvaneApp app;
    EXPECT_EQ(app.GetStreamSignature(), 0xA7A7A7A7u);
    EXPECT_EQ(app.GetSecureStreamSignature(), 0xA7999999u);
    EXPECT_FALSE(app.KeepsCommandTitles());
    EXPECT_EQ(app.GetDefaultFontName(), "Courier Orvane");
    // With nothing open there is no active document, and an empty file specification is refused
    // with false.
    EXPECT_EQ(app.GetActiveDocument(), nullptr);
    EXPECT_FALSE(app.OpenFileSpec(OVFileSpec()));
}

TEST(OMOrvaneAppTest, LaunchStartsAndDestructionStops)
{
    auto app = std::make_unique<OMOrvaneApp>();
    EXPECT_FALSE(app->IsStarted());
    app->Launch();
    EXPECT_TRUE(app->IsStarted());
    // A second Launch is allowed and leaves the application started.
    app->Launch();
    EXPECT_TRUE(app->IsStarted());
    app->DidFinishLaunching();
    // A started application that was not stopped would throw here.
    EXPECT_NO_THROW(app.reset());
}

// From start-up on, the display manager follows the document windows; it
// goes with the application.
TEST(OMOrvaneAppTest, StartUpStartsTheDisplayManager)
{
    // Declared before the application, so it is still there when the application is destroyed at
    // the end.
    StTestNotificationCenter centre;
    auto app = std::make_unique<OMOrvaneApp>();
    // Neither construction nor Launch creates the display manager; it appears with RunStartup.
    EXPECT_EQ(OMDisplayMgr::GetInstance(), nullptr);
    app->Launch();
    EXPECT_EQ(OMDisplayMgr::GetInstance(), nullptr);
    app->RunStartup();
    ASSERT_NE(OMDisplayMgr::GetInstance(), nullptr);
    {
        // No window is shown here: PostActivated alone announces the activation, and the manager
        // takes this window as the front one.
        QWidget widget;
        EmptyDocumentWindow window(widget);
        window.PostActivated();
        EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), &window);
    }
    // The window is destroyed by now, and the manager must have forgotten it rather than keep its
    // address.
    EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), nullptr);
    app.reset();
    EXPECT_EQ(OMDisplayMgr::GetInstance(), nullptr);
}

// The launching state ends once both the start-up and the platform's launch
// are over, whichever comes first.
TEST(OMOrvaneAppTest, LaunchingEndsWithStartUpAndThePlatformsLaunchInEitherOrder)
{
    {
        // The platform's note comes first here. Neither it nor Launch ends the launching state;
        // RunStartup does.
        auto app = std::make_unique<OMOrvaneApp>();
        EXPECT_TRUE(app->IsLaunching());
        app->NoteLaunchFinished();
        EXPECT_TRUE(app->IsLaunching());
        app->Launch();
        EXPECT_TRUE(app->IsLaunching());
        app->RunStartup();
        EXPECT_FALSE(app->IsLaunching());
    }
    {
        // With start-up first, the state is already over when RunStartup returns, and the later
        // note does not bring it back.
        auto app = std::make_unique<OMOrvaneApp>();
        app->RunStartup();
        EXPECT_FALSE(app->IsLaunching());
        app->NoteLaunchFinished();
        EXPECT_FALSE(app->IsLaunching());
    }
}

TEST(OMOrvaneAppTest, KeepsEveryArgumentInOrder)
{
    OMOrvaneApp app;
    EXPECT_TRUE(app.GetArguments().empty());
    // The list is kept unfiltered: the program's path, the platform option with its value, the
    // document and the empty last entry make five, and all five come back.
    const std::vector<std::string> arguments = {"/usr/bin/orvane", "-platform", "offscreen",
                                                "Scene.ovx", ""};
    app.SetArguments(arguments);
    EXPECT_EQ(app.GetArguments(), arguments);
}

// The types the open panel offers: editors, then viewers; never the
// dictionaries.
TEST(OMOrvaneAppTest, TheDocumentExtensionsAreTheEditorAndViewerTypes)
{
    // The comparison includes the order, so a type added in another place fails as surely as a
    // missing one.
    OMOrvaneApp app;
    const std::vector<std::string> expected = {".ovx", ".ovxt", ".ovr", ".ovt",
                                               ".ovs", ".ocf",  ".rtf", ".txt"};
    EXPECT_EQ(app.GetDocumentExtensions(), expected);
}

// Gives the tests that write stored preferences a fixture of their own; it adds nothing to its
// base.
class OMOrvaneAppFirstRunTest : public DesktopPreferenceTest
{
};

// "DidFirstRunIndex" absent or false becomes true at start-up; true stays.
TEST_F(OMOrvaneAppFirstRunTest, TheFirstRunIsRecordedOnce)
{
    // The three states a stored flag can have: nullopt for no key at all, then false and true.
    const std::vector<std::optional<bool>> stored = {std::nullopt, false, true};
    for (const std::optional<bool>& before : stored) {
        OVPreference preferences;
        // The previous turn left the key true, so it is removed first; otherwise the absent case
        // would depend on the order of the turns.
        preferences.RemoveKey(OMOrvaneApp::kDidFirstRunIndexPrefKey);
        if (before)
            preferences.SetBool(OMOrvaneApp::kDidFirstRunIndexPrefKey, *before);
        {
            // The application is gone again before the value is read, so the result is what a
            // whole run leaves behind.
            auto app = std::make_unique<OMOrvaneApp>();
            app->RunStartup();
        }
        // Starts false and is read through a new OVPreference, so a key that was never written
        // fails the check.
        bool after = false;
        OVPreference().GetBool(OMOrvaneApp::kDidFirstRunIndexPrefKey, after);
        EXPECT_TRUE(after) << (before ? (*before ? "true" : "false") : "absent");
    }
}

} // namespace
