#include "OMDisplayMgr.h"

#include "OMDisplayDrawPrepSource.h"
#include "OMDocumentWindow.h"
#include "OMQuireTextPP.h"
#include "OMRTView.h"
#include "OMScriptView.h"
#include "OVDrawPrepSource.h"
#include "OVUndoMgr.h"
#include "ScriptViewTestSupport.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kActiveDocumentChanged = "Active Document Changed";

class OMDisplayMgrTest : public ScriptViewTest
{
protected:
    void SetUp() override
    {
        ScriptViewTest::SetUp();
        OMDisplayMgr::Install();
        OVDisplayMgr::Instance()->StartObserving(mCentre.Center());
    }
    void TearDown() override
    {
        OMDisplayMgr::Remove();
        ScriptViewTest::TearDown();
    }

    // A window of one script pane over the document.
    std::unique_ptr<PanelWindow> MakeScriptWindow(QWidget& widget)
    {
        return std::make_unique<PanelWindow>(widget, mDocument.get(), mDocument->TextPtr(),
                                             [this](OMQuireTextViewController* controller) {
                                                 return new OMScriptView(controller,
                                                                         mDocument.get());
                                             });
    }

    static OMDisplayMgr& Manager() { return *OMDisplayMgr::GetInstance(); }

    // Every query answers as with no front window.
    static void ExpectNoFrontWindow()
    {
        EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), nullptr);
        EXPECT_EQ(OMDisplayMgr::GetFrontMacDocument(), nullptr);
        EXPECT_EQ(Manager().GetFrontDisplayPane(), nullptr);
        EXPECT_EQ(Manager().GetFrontTextPane(), nullptr);
        EXPECT_EQ(Manager().GetFrontDocument(), nullptr);
        EXPECT_EQ(Manager().GetFrontSplitView(), nullptr);
        EXPECT_FALSE(Manager().IsFrontScriptWindow());
        EXPECT_EQ(OVDrawPrepSource::Instance()->GetActiveDrawPrepMgr(), nullptr);
        EXPECT_FALSE(OVDrawPrepSource::Instance()->ShowsTwoPanes());
    }
};

TEST_F(OMDisplayMgrTest, InstallsOnceAsTheManagerAndTheDrawPrepSource)
{
    OMDisplayMgr* manager = OMDisplayMgr::GetInstance();
    ASSERT_NE(manager, nullptr);
    OVDrawPrepSource* source = OVDrawPrepSource::Instance();
    EXPECT_NE(dynamic_cast<OMDisplayDrawPrepSource*>(source), nullptr);
    OMDisplayMgr::Install();
    EXPECT_EQ(OMDisplayMgr::GetInstance(), manager);
    EXPECT_EQ(OVDrawPrepSource::Instance(), source);
    ExpectNoFrontWindow();
}

// Activate A, activate B, deactivate A: B stays in front, and the front
// window changed twice. B activated again changes nothing.
TEST_F(OMDisplayMgrTest, DeactivatingAWindowBehindTheFrontOneChangesNothing)
{
    QWidget widgetA;
    QWidget widgetB;
    auto a = MakeScriptWindow(widgetA);
    auto b = MakeScriptWindow(widgetB);
    NotificationRecorder changes({kActiveDocumentChanged}, nullptr);

    a->PostActivated();
    EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), a.get());
    b->PostActivated();
    a->PostDeactivated();
    b->PostActivated();
    EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), b.get());
    EXPECT_EQ(changes.Count(kActiveDocumentChanged), 2u);
}

TEST_F(OMDisplayMgrTest, DeactivatingTheFrontWindowLeavesNone)
{
    QWidget widget;
    auto window = MakeScriptWindow(widget);
    window->PostActivated();
    ASSERT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), window.get());
    NotificationRecorder changes({kActiveDocumentChanged}, nullptr);

    window->PostDeactivated();
    ExpectNoFrontWindow();
    EXPECT_EQ(changes.Count(kActiveDocumentChanged), 1u);
}

// A closing window is not reported, even before it is deactivated.
TEST_F(OMDisplayMgrTest, AClosingWindowIsNotReported)
{
    QWidget widget;
    auto window = MakeScriptWindow(widget);
    window->PostActivated();
    window->SetClosing(true);
    ExpectNoFrontWindow();
    window->SetClosing(false);
    EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), window.get());
}

// The front window's document going clears the front window, with no
// deactivation first; a window of another document stays.
TEST_F(OMDisplayMgrTest, TheFrontDocumentsDestructionClearsTheFrontWindow)
{
    OVUndoMgr undo;
    auto text = std::make_shared<OVQuireText>(&undo, nullptr);
    auto document = std::make_unique<ScriptMacDocument>();
    QWidget widget;
    PanelWindow window(widget, document.get(), text, [](OMQuireTextViewController* controller) {
        return new OMRTView(controller);
    });
    window.PostActivated();
    ASSERT_EQ(Manager().GetFrontDocument(), &document->SP());

    {
        ScriptMacDocument other;
    }
    EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), &window);

    NotificationRecorder changes({kActiveDocumentChanged}, nullptr);
    document.reset();
    EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), nullptr);
    EXPECT_EQ(changes.Count(kActiveDocumentChanged), 1u);
}

// With a title-page-like window in front (a text pane that is neither a
// script pane nor a rich text), there is no front display pane, yet its
// text display is the front one; a rich-text window gives both.
TEST_F(OMDisplayMgrTest, ASinglePanelWindowGivesItsDisplayPaneOnlyForARichText)
{
    for (const bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich text" : "title page");
        QWidget widget;
        PanelWindow window(widget, mDocument.get(), mDocument->TextPtr(),
                           [this, rich](OMQuireTextViewController* controller) -> OMTextView* {
                               if (rich)
                                   return new OMRTView(controller);
                               return new PlainTextView(controller, mDocument.get());
                           });
        window.PostActivated();
        OVTextDisplay* display = window.GetTextDisplay();
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(Manager().GetFrontDisplayPane(), rich ? display : nullptr);
        EXPECT_EQ(Manager().GetFrontTextPane(), display);
        EXPECT_EQ(Manager().GetFrontDocument(), &mDocument->SP());
        EXPECT_EQ(OMDisplayMgr::GetFrontMacDocument(), mDocument.get());
        EXPECT_FALSE(Manager().IsFrontScriptWindow());
        EXPECT_EQ(OVDrawPrepSource::Instance()->GetActiveDrawPrepMgr(), display);
        EXPECT_FALSE(OVDrawPrepSource::Instance()->ShowsTwoPanes());
    }
    ExpectNoFrontWindow();
}

// Only a document window's sender counts: another sender of "document
// window activated" leaves no front window, and posts nothing.
TEST_F(OMDisplayMgrTest, AnActivationFromAnotherSenderLeavesNoFrontWindow)
{
    QWidget widget;
    auto window = MakeScriptWindow(widget);
    window->PostActivated();
    NotificationRecorder changes({kActiveDocumentChanged}, nullptr);

    mCentre.Center().Post("document window activated", static_cast<const void*>(&widget));
    EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), nullptr);
    mCentre.Center().Post("document window deactivated", static_cast<const void*>(&widget));
    EXPECT_EQ(changes.Count(kActiveDocumentChanged), 0u);
}

// Destroying the front window takes it out of the front.
TEST_F(OMDisplayMgrTest, DestroyingTheFrontWindowClearsIt)
{
    QWidget widget;
    auto window = MakeScriptWindow(widget);
    window->PostActivated();
    NotificationRecorder changes({kActiveDocumentChanged}, nullptr);
    window.reset();
    ExpectNoFrontWindow();
    EXPECT_EQ(changes.Count(kActiveDocumentChanged), 1u);
}

} // namespace
