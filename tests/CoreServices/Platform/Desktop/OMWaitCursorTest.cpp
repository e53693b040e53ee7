/*
 * Checks that an OVWaitCursor shows the wait shape through Qt's application-wide override cursor
 * for as long as it lives, provided a platform implementation is installed.
 */
#include "OMWaitCursor.h"
#include "OMCorePlatform.h"
#include "OVWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Having no override cursor is reported as the blank shape, so a comparison with the expected
// shape fails instead of dereferencing null.
Qt::CursorShape OverrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::BlankCursor;
}

TEST(OMWaitCursorTest, WaitCursorsOverrideTheCursorWhileTheyLive)
{
    OMCorePlatform::Install();
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        OVWaitCursor outer;
        EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
        {
            OVWaitCursor inner;
            EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
        }
        // The inner one gone, the outer still shows.
        EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    OMCorePlatform::Remove();

    // Removed, wait cursors show nothing.
    OVWaitCursor cursor;
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Qt keeps override cursors on a stack. The wait cursor must take off just the entry it put on, so
// that the text cursor underneath shows again.
TEST(OMWaitCursorTest, KeepsACursorSetAroundIt)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::IBeamCursor));
    OMWaitCursor::Install();
    {
        OVWaitCursor cursor;
        EXPECT_EQ(OverrideShape(), Qt::WaitCursor);
    }
    EXPECT_EQ(OverrideShape(), Qt::IBeamCursor);
    OMWaitCursor::Remove();
    // Takes off the cursor set at the start; left in place, it would break the other test's check
    // that no override exists.
    QGuiApplication::restoreOverrideCursor();
}

} // namespace
