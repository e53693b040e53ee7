/*
 * Checks what the Qt drag adds to the base class, a copy drag decided by the keyboard, and that
 * the base drag state still works through it. The first test sends key events to an exposed window
 * and asks IsCopyDrag after each change, so the answer follows the key during a drag and is not
 * fixed at BeginDrag. The second walks one drag from start to end.
 */
#include "OMDragAndDropSingleton.h"
#include "OVDragSource.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

class TextSource : public OVDragSource
{
public:
    std::vector<std::string> GetFlavors() const override { return {GetTextFlavor()}; }
    void SourceHook() override {}
    bool SourceQuery() const override { return true; }
};

TEST(OMDragAndDropSingletonTest, CopiesWhileTheOptionKeyIsHeld)
{
    // Other platforms ask the real keyboard, which test key events leave alone.
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        GTEST_SKIP() << "needs the offscreen platform";
    QWindow window;
    window.resize(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    OMDragAndDropSingleton drag;
    TextSource source;
    drag.BeginDrag(source, {100, 100});
    EXPECT_FALSE(drag.IsCopyDrag());

    QTest::keyPress(&window, Qt::Key_Alt, Qt::AltModifier);
    // Makes sure the platform reports the key at all, so that a failure below points to
    // IsCopyDrag.
    ASSERT_TRUE(QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier));
    EXPECT_TRUE(drag.IsCopyDrag());
    QTest::keyRelease(&window, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_FALSE(drag.IsCopyDrag());

    // The other modifiers do not make a copy.
    QTest::keyPress(&window, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_FALSE(drag.IsCopyDrag());
    QTest::keyRelease(&window, Qt::Key_Control, Qt::NoModifier);
}

TEST(OMDragAndDropSingletonTest, KeepsTheBaseDragStart)
{
    OMDragAndDropSingleton drag;
    TextSource source;
    drag.BeginDrag(source, {100, 100});
    EXPECT_TRUE(drag.IsDragging());
    EXPECT_EQ(&drag.GetSource(), &source);
    EXPECT_EQ(drag.GetStartPoint(), OVGenericPoint<int>(100, 100));
    // The slop reaches three points to the left but only two to the right, so 97 is inside and 103
    // is outside.
    EXPECT_TRUE(drag.IsOutsideSlop({103, 100}));
    EXPECT_FALSE(drag.IsOutsideSlop({97, 100}));
    drag.EndDrag();
    EXPECT_FALSE(drag.IsDragging());
}

} // namespace
