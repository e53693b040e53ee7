/*
 * Checks how Qt mouse events become OVMouseEvents: which clicks count as context clicks, how
 * fields and modifiers carry over, and how Qt's double-click interval reaches OVClickCounter. The
 * click count is passed in by the caller and is not worked out from the Qt event. The last test
 * changes settings shared by the whole process, so it puts the Qt interval back and removes the
 * platform hooks at its end.
 */
#include "OMMouseTranslator.h"
#include "OMCorePlatform.h"
#include "OVClickCounter.h"

#include "StFakeTickClock.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <gtest/gtest.h>

namespace {

// The global position is kept 100 away from the local one, so a test comparing locations notices
// if the wrong one is used.
QMouseEvent MakeQtEvent(QEvent::Type type, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                        QPointF where = {12.4, 30.6})
{
    // On a release Qt no longer lists the button among those held, though button() still names it.
    // The right release row relies on this.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    return QMouseEvent(type, where, where + QPointF(100, 100), button, buttons, modifiers);
}

TEST(OMMouseTranslatorTest, ContextClicks)
{
    struct Case
    {
        const char* mWhat;
        QEvent::Type mType;
        Qt::MouseButton mButton;
        Qt::KeyboardModifiers mModifiers;
        bool mContext;
    };
    // Either the right button or a held Control key, which is Qt's MetaModifier, makes a context
    // click, and Control does so even for a move with no button. Qt's ControlModifier is Command
    // and does not.
    const Case cases[] = {
        {"right press", QEvent::MouseButtonPress, Qt::RightButton, Qt::NoModifier, true},
        {"right release", QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoModifier, true},
        {"left press with Control", QEvent::MouseButtonPress, Qt::LeftButton, Qt::MetaModifier,
         true},
        {"left press with Command", QEvent::MouseButtonPress, Qt::LeftButton, Qt::ControlModifier,
         false},
        {"left press", QEvent::MouseButtonPress, Qt::LeftButton, Qt::NoModifier, false},
        {"move with Control", QEvent::MouseMove, Qt::NoButton, Qt::MetaModifier, true},
        {"plain move", QEvent::MouseMove, Qt::NoButton, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        const QMouseEvent event = MakeQtEvent(c.mType, c.mButton, c.mModifiers);
        EXPECT_EQ(OMMouseTranslator::IsContextClick(event), c.mContext);
        EXPECT_EQ(OMMouseTranslator::MakeMouseEvent(event, 1).IsContextClick(), c.mContext);
    }
}

TEST(OMMouseTranslatorTest, MouseEventFields)
{
    StFakeTickClock clock;
    const QMouseEvent event =
        MakeQtEvent(QEvent::MouseButtonPress, Qt::LeftButton,
                    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const OVMouseEvent mouse = OMMouseTranslator::MakeMouseEvent(event, 3);
    EXPECT_TRUE(mouse.IsCommandDown());
    EXPECT_TRUE(mouse.IsOptionDown());
    EXPECT_TRUE(mouse.IsShiftDown());
    EXPECT_EQ(mouse.GetClickCount(), 3);
    // The default point (12.4, 30.6) is rounded to the nearest integers, not cut off, which would
    // give 30.
    EXPECT_EQ(mouse.GetLocation(), OVGenericPoint<int>(12, 31)); // the receiving widget's point
    EXPECT_EQ(mouse.GetTime(), clock.Now());
    EXPECT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindMouse);
}

TEST(OMMouseTranslatorTest, DoubleClickTimeInHundredsOfMicroseconds)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const int before = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(400);
    // 400 ms is 4000 units of 100 microseconds.
    EXPECT_EQ(OMMouseTranslator::GetPlatformDoubleClickTime(), 4000u);

    // From here OVClickCounter takes its time from the Qt hint, until Remove brings back its
    // default.
    OMCorePlatform::Install();
    ASSERT_EQ(OVClickCounter::GetDoubleClickTime(), 4000u);
    {
        // 400 ms is 400000 ticks.
        OVClickCounter counter;
        counter.RegisterClick({5, 5}, 1000);
        // A gap of exactly 400000 ticks still counts as a double click; the next press comes
        // 400001 after this one and starts again at 1.
        counter.RegisterClick({5, 5}, 1000 + 400000);
        EXPECT_EQ(counter.GetCount(), 2);
        counter.RegisterClick({5, 5}, 1000 + 400000 + 400001);
        EXPECT_EQ(counter.GetCount(), 1);
    }
    OMCorePlatform::Remove();
    EXPECT_EQ(OVClickCounter::GetDoubleClickTime(), OVClickCounter::kDefaultDoubleClickTime);
    hints->setMouseDoubleClickInterval(before);
}

} // namespace
