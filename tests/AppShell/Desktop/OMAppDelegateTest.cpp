#include "OMAppDelegate.h"

#include "OMMenuCommandUIObject.h"
#include "OMOrvaneApp.h"
#include "OMOrvaneApplication.h"
#include "OVCommandUIObject.h"
#include "OVNotificationCenter.h"
#include "ProgramDocumentTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class OMAppDelegateTest : public ProgramDocumentTest
{
protected:
    ~OMAppDelegateTest() override
    {
        // A test that stopped early leaves its application behind.
        mDelegate.reset();
        delete GetOMOrvaneApp();
    }

    // The launch step on a new application object, as the program's entry
    // runs it; the platform's launch is over too.
    void Launch()
    {
        mDelegate = std::make_unique<OMAppDelegate>();
        auto* app = new OMOrvaneApp();
        mDelegate->LaunchApplication(*app);
        mDelegate->ApplicationDidFinishLaunching();
    }

    static void Settle()
    {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }

    std::unique_ptr<OMAppDelegate> mDelegate;
};

namespace {

// The launch step makes the delegate the application's and starts the
// application object up; termination then closes the documents, takes back
// the delegate's registrations and deletes the application object.
TEST_F(OMAppDelegateTest, LaunchesAndTerminates)
{
    Launch();
    EXPECT_EQ(OMAppDelegate::GetCurrent(), mDelegate.get());
    ASSERT_NE(OMOrvaneApplication::Instance(), nullptr);
    EXPECT_EQ(OMOrvaneApplication::Instance()->GetDelegate(), mDelegate.get());
    ASSERT_NE(GetOMOrvaneApp(), nullptr);
    EXPECT_FALSE(GetOMOrvaneApp()->IsLaunching());
    EXPECT_TRUE(GetOMOrvaneApp()->IsStarted());

    OMNSDocument* script = OMNSDocument::DocumentWithBlankScriptDoc(true);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(mDelegate->ApplicationShouldTerminate(), OMApplicationDelegate::TerminateReply::kNow);
    mDelegate->ApplicationWillTerminate();
    EXPECT_EQ(GetOMOrvaneApp(), nullptr);
    EXPECT_TRUE(OMDocumentController::Instance()->GetDocuments().empty());
    // Nothing reaches the delegate any more.
    OVNotificationCenter::Instance()->Post(kActiveDocumentChangedNotification, nullptr);
    Settle();
    EXPECT_EQ(mDelegate->GetActiveDocument(), nullptr);
}

// The desktop has no menu bar without a window: closing the last document
// window runs Quit, which ends the application.
TEST_F(OMAppDelegateTest, ClosingTheLastWindowQuits)
{
    Launch();
    OMNSDocument* first = OMNSDocument::DocumentWithBlankScriptDoc(true);
    OMNSDocument* second = OMNSDocument::DocumentWithBlankScriptDoc(true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    first->GetWindowWidget()->close();
    Settle();
    EXPECT_EQ(OMDocumentController::Instance()->GetDocuments().size(), 1u);
    EXPECT_NE(GetOMOrvaneApp(), nullptr);

    second->GetWindowWidget()->close();
    Settle();
    EXPECT_TRUE(OMDocumentController::Instance()->GetDocuments().empty());
    EXPECT_TRUE(mDelegate->IsTerminating());
    EXPECT_EQ(GetOMOrvaneApp(), nullptr);
}

// A document that fails to open while none is left does not end the
// program on its way out: only a closed window does.
TEST_F(OMAppDelegateTest, AFailedOpenBesideAWindowQuitsNothing)
{
    Launch();
    OMNSDocument* script = OMNSDocument::DocumentWithBlankScriptDoc(true);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(OpenFile("Broken.ovx", "<Orvane"), nullptr);
    Settle();
    EXPECT_FALSE(mDelegate->IsTerminating());
    EXPECT_NE(GetOMOrvaneApp(), nullptr);
}

// The front document follows the display manager; the delegate enables no
// command of its own.
TEST_F(OMAppDelegateTest, FollowsTheActiveDocumentAndEnablesNothing)
{
    Launch();
    OMNSDocument* script = OMNSDocument::DocumentWithBlankScriptDoc(true);
    ASSERT_NE(script, nullptr);
    QWidget* window = script->GetWindowWidget();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Settle();
    EXPECT_EQ(mDelegate->GetActiveDocument(), script->GetOMDocument());
    EXPECT_EQ(GetOMOrvaneApp()->GetActiveDocument(), script->GetOMDocument()->GetDocument());

    QAction action;
    action.setData(1000);
    bool enabled = true;
    OVCommandUIObject item(new OMMenuCommandUIObject(&action, &enabled));
    EXPECT_TRUE(mDelegate->UpdateCommand(item));
    EXPECT_FALSE(enabled);
}

} // namespace
