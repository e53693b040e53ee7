#include "OMFormatAssistantWindow.h"

#include "OMNibRegistry.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Registers a builder of the nib that counts the windows it builds and the
// times the assistant is moved on; removes it and the window at the end.
class OMFormatAssistantWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OMNibRegistry::Register(OMFormatAssistantWindow::kNibName, [this] {
            ++mBuilt;
            auto window = std::make_unique<QWidget>();
            auto* next = new QAction(window.get());
            next->setObjectName(OMFormatAssistantWindow::kNextActionName);
            // The slot captures the fixture, so the window that owns this action must be gone
            // before the fixture is; TearDown's Destroy sees to that.
            QObject::connect(next, &QAction::triggered, [this] {
                // Sampled inside the trigger, because a check after ShowFormatAssistant returns
                // could not tell whether the window was shown before or after the action ran.
                mVisibleAtNext = OMFormatAssistantWindow::GetInstance().IsVisible();
                ++mNexts;
            });
            window->addAction(next);
            return window;
        });
    }
    void TearDown() override
    {
        OMFormatAssistantWindow::Destroy();
        OMNibRegistry::Remove(OMFormatAssistantWindow::kNibName);
    }

    int mBuilt = 0;
    int mNexts = 0;
    bool mVisibleAtNext = false;
};

TEST_F(OMFormatAssistantWindowTest, ShowingTwiceUsesOneWindowAndMovesOnEachTime)
{
    ShowFormatAssistant();
    EXPECT_EQ(mNexts, 1);
    EXPECT_TRUE(mVisibleAtNext);
    QWidget* first = OMFormatAssistantWindow::GetInstance().GetWindow();
    ShowFormatAssistant();
    EXPECT_EQ(mBuilt, 1);
    EXPECT_EQ(mNexts, 2);
    EXPECT_EQ(OMFormatAssistantWindow::GetInstance().GetWindow(), first);
    EXPECT_TRUE(OMFormatAssistantWindow::GetInstance().IsVisible());
}

TEST_F(OMFormatAssistantWindowTest, AskingBeforeAnyShowBuildsTheWindowAndAnswersHidden)
{
    // GetInstance alone builds the window, so one build is counted although nothing was shown and
    // the action never ran.
    EXPECT_FALSE(OMFormatAssistantWindow::GetInstance().IsVisible());
    EXPECT_EQ(mBuilt, 1);
    EXPECT_EQ(mNexts, 0);
}

TEST_F(OMFormatAssistantWindowTest, TheFrameFollowsTheWindowsPlacement)
{
    OMFormatAssistantWindow& assistant = OMFormatAssistantWindow::GetInstance();
    assistant.GetWindow()->setGeometry(40, 60, 300, 200);
    assistant.Show();
    const OVGenericRect<int> frame = assistant.GetFrame();
    // The frame holds the window's area and whatever decorations it has.
    EXPECT_LE(frame.mX, 40);
    EXPECT_LE(frame.mY, 60);
    EXPECT_GE(frame.mWidth, 300);
    EXPECT_GE(frame.mHeight, 200);
}

TEST(OMFormatAssistantWindowWithoutNibTest, WithoutABuilderNothingIsShown)
{
    OMNibRegistry::Remove(OMFormatAssistantWindow::kNibName);
    EXPECT_NO_THROW(ShowFormatAssistant());
    EXPECT_FALSE(OMFormatAssistantWindow::GetInstance().IsVisible());
    EXPECT_EQ(OMFormatAssistantWindow::GetInstance().GetFrame(), OVGenericRect<int>());
    // No fixture tears down here, so the instance made without a builder has to be destroyed by
    // hand.
    OMFormatAssistantWindow::Destroy();
}

} // namespace
