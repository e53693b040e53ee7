#include "OMOrvaneApp.h"

#include "OMApp.h"
#include "OMDisplayMgr.h"
#include "OMDocumentWindow.h"
#include "OVFileSpec.h"
#include "StTestNotificationCenter.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A document window that shows nothing.
class EmptyDocumentWindow : public OMDocumentWindow
{
public:
    explicit EmptyDocumentWindow(QWidget& widget) : OMDocumentWindow(&widget, nullptr) {}
    OVDisplayPane* GetDisplayPane() override { return nullptr; }
    OVTextDisplay* GetTextDisplay() override { return nullptr; }
    OMView* GetTextView() override { return nullptr; }
    OVMultiPageText* GetMultiPageText() override { return nullptr; }
    std::shared_ptr<OVMultiPageText> GetQuireText() override { return nullptr; }
};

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
    EXPECT_EQ(app.GetActiveDocument(), nullptr);
    EXPECT_FALSE(app.OpenFileSpec(OVFileSpec()));
}

TEST(OMOrvaneAppTest, LaunchStartsAndDestructionStops)
{
    auto app = std::make_unique<OMOrvaneApp>();
    EXPECT_FALSE(app->IsStarted());
    app->Launch();
    EXPECT_TRUE(app->IsStarted());
    app->Launch();
    EXPECT_TRUE(app->IsStarted());
    app->DidFinishLaunching();
    // A started application that was not stopped would throw here.
    EXPECT_NO_THROW(app.reset());
}

// From start-up on, the display manager follows the document windows; it
// goes with the application.
TEST(OMOrvaneAppTest, LaunchStartsTheDisplayManager)
{
    StTestNotificationCenter centre;
    auto app = std::make_unique<OMOrvaneApp>();
    EXPECT_EQ(OMDisplayMgr::GetInstance(), nullptr);
    app->Launch();
    ASSERT_NE(OMDisplayMgr::GetInstance(), nullptr);
    {
        QWidget widget;
        EmptyDocumentWindow window(widget);
        window.PostActivated();
        EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), &window);
    }
    EXPECT_EQ(OMDisplayMgr::GetFrontDocumentWindow(), nullptr);
    app.reset();
    EXPECT_EQ(OMDisplayMgr::GetInstance(), nullptr);
}

} // namespace
