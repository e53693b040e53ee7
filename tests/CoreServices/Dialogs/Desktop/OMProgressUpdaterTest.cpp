/*
 * Checks that an OVProgressUpdater shows its progress in a window through OMProgressUpdater. Begin
 * opens the dialog with a caption and a range from 0 to the total, Update moves the bar to an
 * absolute position, and End closes the window. GetDialog is null whenever nothing is shown, so
 * the tests read it to follow the window's life.
 */
#include "OMProgressUpdater.h"

#include "OMCorePlatform.h"
#include "OMProgressDialog.h"
#include "OVProgressUpdater.h"
#include "ProgressTestSupport.h"

#include <QPointer>
#include <QProgressDialog>

#include <gtest/gtest.h>

namespace {

class OMProgressUpdaterTest : public ::testing::Test
{
protected:
    OMProgressUpdaterTest() { OMCorePlatform::Install(); }
    ~OMProgressUpdaterTest() override { OMCorePlatform::Remove(); }

    StProgressClosingDelay mNoClosingDelay;
    StProgressShowingDelay mShowAtOnce;
};

TEST_F(OMProgressUpdaterTest, ShowsAWindowFromZeroToTheTotalWhileBegun)
{
    OVProgressUpdater updater;
    auto* imp = dynamic_cast<OMProgressUpdater*>(updater.GetImp());
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->GetDialog(), nullptr);

    updater.Begin("Saving", true, 1000, false);
    ASSERT_NE(imp->GetDialog(), nullptr);
    QProgressDialog* window = imp->GetDialog()->GetDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->labelText(), QStringLiteral("Saving"));
    EXPECT_EQ(window->minimum(), 0);
    EXPECT_EQ(window->maximum(), 1000);

    struct Case
    {
        int mUpdate;
        int mBar;
    };
    // Update takes a position, not a step. Of 1000, the positions 5 and 9 are too small a move and
    // leave the bar at 0, while 11 moves it to 11. 2000 stops at the total.
    const Case cases[] = {{5, 0}, {9, 0}, {11, 11}, {500, 500}, {2000, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mUpdate);
        updater.Update(c.mUpdate);
        EXPECT_EQ(window->value(), c.mBar);
    }

    QPointer<QProgressDialog> closed(window);
    updater.End();
    EXPECT_EQ(imp->GetDialog(), nullptr);
    EXPECT_TRUE(closed.isNull());
}

TEST_F(OMProgressUpdaterTest, SecondShowCountsFromZeroAgain)
{
    OVProgressUpdater updater;
    auto* imp = static_cast<OMProgressUpdater*>(updater.GetImp());
    updater.Begin("First", true, 100, false);
    updater.Update(90);
    updater.End();

    updater.Begin("Second", true, 100, false);
    // Had the 90 of the first run been kept, 30 would be a step backwards; the bar must read 30.
    updater.Update(30);
    EXPECT_EQ(imp->GetDialog()->GetDialog()->value(), 30);
    updater.End();
}

TEST_F(OMProgressUpdaterTest, FirstEndOfNestedBeginsClosesTheWindow)
{
    OVProgressUpdater updater;
    auto* imp = static_cast<OMProgressUpdater*>(updater.GetImp());
    updater.Begin("Outer", true, 100, false);
    // The inner Begin opens no second window and leaves the outer caption in place.
    updater.Begin("Inner", true, 10, false);
    EXPECT_EQ(imp->GetDialog()->GetDialog()->labelText(), QStringLiteral("Outer"));
    updater.End();
    EXPECT_EQ(imp->GetDialog(), nullptr);
    // Updates find nothing shown.
    updater.Update(50);
    // The second End finds the window already closed and only brings the depth back to 0.
    updater.End();
    EXPECT_EQ(imp->GetDepth(), 0);
    EXPECT_EQ(imp->GetDialog(), nullptr);
}

TEST_F(OMProgressUpdaterTest, DestroyingTheUpdaterClosesAShownWindow)
{
    QPointer<QProgressDialog> window;
    {
        OVProgressUpdater updater;
        // There is no End for this Begin, so the updater's destructor has to close the window.
        updater.Begin("Saving", true, 100, false);
        window = static_cast<OMProgressUpdater*>(updater.GetImp())->GetDialog()->GetDialog();
        ASSERT_TRUE(window);
    }
    EXPECT_TRUE(window.isNull());
}

} // namespace
