/*
 * Checks that the user counts as busy while a modal dialog is visible, and not while it is hidden
 * or modeless.
 */
#include "OMUserInterfaceState.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

TEST(OMUserInterfaceStateTest, AModalWindowMakesTheUserBusyUntilItCloses)
{
    EXPECT_FALSE(OMUserInterfaceState::IsBusy());
    {
        QDialog dialog;
        // Set before show, since Qt applies a change of modality when the window is next shown.
        dialog.setModal(true);
        dialog.show();
        EXPECT_TRUE(OMUserInterfaceState::IsBusy());
        dialog.hide();
        EXPECT_FALSE(OMUserInterfaceState::IsBusy());
    }
    // A window that is not modal does not count.
    QDialog modeless;
    modeless.show();
    EXPECT_FALSE(OMUserInterfaceState::IsBusy());
}

} // namespace
