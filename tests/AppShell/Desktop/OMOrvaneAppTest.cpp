#include "OMOrvaneApp.h"

#include "OMApp.h"
#include "OVFileSpec.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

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

} // namespace
