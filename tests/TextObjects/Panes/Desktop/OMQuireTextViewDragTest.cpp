#include "OMQuireCaretView.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVQuireText.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "QuickClickTestSupport.h"
#include "QuireTextTestSupport.h"
#include "TextViewTestSupport.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TextViewDrag : public QuireTextTest
{
protected:
    // A window of views on a text of its own.
    struct DragWindow
    {
        OVUndoMgr mUndo;
        std::shared_ptr<OVQuireText> mText = std::make_shared<OVQuireText>(&mUndo, nullptr);
        TextViewWindow mWindow;
        explicit DragWindow(int views) : mWindow(views) {}
    };

    std::unique_ptr<DragWindow> Open(const std::string& text, int views = 1)
    {
        auto window = std::make_unique<DragWindow>(views);
        window->mText->ReplaceText(text, OVRangeSpec(0, 0), false, false);
        window->mWindow.Show(window->mText);
        EXPECT_TRUE(window->mWindow.ShowActive());
        return window;
    }

    // The point in the view just before the character at the offset.
    static QPoint PointBefore(const OVQuireText& text, int offset)
    {
        const OVGenericRect<int> r = text.GetCharRect(OVTextPosition(offset));
        return {r.mX + 1, r.mY + r.mHeight / 2};
    }

    // Drags the data over the view to the point and drops it there;
    // answers whether the view took the drop.
    static bool DropAt(OMQuireTextView& view, const QMimeData& data, QPoint point)
    {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QDropEvent drop(point, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &drop);
        return drop.isAccepted();
    }

    static std::string All(const OVQuireText& text)
    {
        return text.GetText(OVDocumentRangeSpec(), false, false);
    }
};

// The drag carries the selection as the private scrap and as UTF-8 text.
TEST_F(TextViewDrag, ADragCarriesTheScrapAndTheTextInUtf8)
{
    const auto window = Open("caf\x8E au lait");
    OMQuireTextView& view = window->mWindow.View();
    window->mWindow.Pane().SetSelection(OVRangeSpec(0, 4), false);
    const std::unique_ptr<QMimeData> data(view.MakeDragData());
    EXPECT_EQ(data->text(), QString::fromUtf8("café"));
    EXPECT_FALSE(data->data(QString::fromLatin1(OMQuireTextView::kScrapDragType)).isEmpty());
    EXPECT_TRUE(view.IsDragging());
    EXPECT_EQ(view.GetDragSelection(), OVGenericRange<int>(0, 4));
    view.DragEnded(Qt::CopyAction);
    EXPECT_FALSE(view.IsDragging());
}

// Within one window a drop moves the text as one undo step, the offset
// corrected for what left before it; into another window it copies.
TEST_F(TextViewDrag, DropsMoveWithinAWindowAndCopyIntoAnother)
{
    const auto source = Open("one two three");
    OVQuireText& text = *source->mText;
    OMQuireTextView& view = source->mWindow.View();
    source->mWindow.Pane().SetSelection(OVRangeSpec(0, 3), false);
    const std::unique_ptr<QMimeData> data(view.MakeDragData());
    const int steps = source->mUndo.GetUndoCount();
    ASSERT_TRUE(DropAt(view, *data, PointBefore(text, 13)));
    view.DragEnded(Qt::MoveAction);
    EXPECT_EQ(All(text), "two three one");
    EXPECT_EQ(source->mUndo.GetUndoCount(), steps + 1);
    source->mUndo.Undo();
    EXPECT_EQ(All(text), "one two three");

    const auto other = Open("four");
    source->mWindow.Pane().SetSelection(OVRangeSpec(4, 7), false);
    const std::unique_ptr<QMimeData> copied(view.MakeDragData());
    ASSERT_TRUE(DropAt(other->mWindow.View(), *copied, PointBefore(*other->mText, 0)));
    view.DragEnded(Qt::CopyAction);
    EXPECT_EQ(All(*other->mText).substr(0, 3), "two");
    EXPECT_EQ(All(text), "one two three");
}

// Between the two panes of one window the drop moves the source pane's
// selection.
TEST_F(TextViewDrag, ADropFromTheOtherPaneMovesThatPanesSelection)
{
    const auto window = Open("alpha beta gamma", 2);
    OVQuireText& text = *window->mText;
    window->mWindow.Pane(0).SetSelection(OVRangeSpec(6, 11), false);
    const std::unique_ptr<QMimeData> data(window->mWindow.View(0).MakeDragData());
    window->mWindow.Pane(1).SetSelection(OVRangeSpec(0), false);
    ASSERT_TRUE(DropAt(window->mWindow.View(1), *data, PointBefore(text, 0)));
    window->mWindow.View(0).DragEnded(Qt::MoveAction);
    EXPECT_EQ(All(text), "beta alpha gamma");
}

// Text from another program comes as UTF-8 and goes in as Mac OS Roman;
// a drag offering neither flavour is refused; unreadable scrap bytes fall
// back to the text beside them, and without one nothing changes.
TEST_F(TextViewDrag, ForeignDropsAreConvertedAndBadOnesChangeNothing)
{
    const auto window = Open("x");
    OVQuireText& text = *window->mText;
    OMQuireTextView& view = window->mWindow.View();
    const QString scrapType = QString::fromLatin1(OMQuireTextView::kScrapDragType);

    QMimeData plain;
    plain.setText(QString::fromUtf8("é"));
    ASSERT_TRUE(DropAt(view, plain, PointBefore(text, 0)));
    EXPECT_EQ(All(text), "\x8Ex");

    QMimeData image;
    image.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
    EXPECT_FALSE(DropAt(view, image, PointBefore(text, 0)));

    QMimeData badWithText;
    badWithText.setData(scrapType, QByteArray("\x00\x00\x00\x30PAG5garbage", 15));
    badWithText.setText(QStringLiteral("ok"));
    ASSERT_TRUE(DropAt(view, badWithText, PointBefore(text, 0)));
    EXPECT_EQ(All(text), "ok\x8Ex");

    QMimeData badAlone;
    badAlone.setData(scrapType, QByteArray("\xFF\xFF\xFF\xFF", 4));
    EXPECT_FALSE(DropAt(view, badAlone, PointBefore(text, 0)));
    EXPECT_EQ(All(text), "ok\x8Ex");
}

// Over its own selection (ends included) the drop caret hides and the drop
// is refused; elsewhere it shows, 2 x scale / 1000 wide and font size x
// scale / 1000 high, its bottom on the character's.
TEST_F(TextViewDrag, TheDropCaretShowsOnlyWhereADropIsTaken)
{
    const auto window = Open("one two three");
    OVQuireText& text = *window->mText;
    OMQuireTextView& view = window->mWindow.View();
    window->mWindow.Pane().SetSelection(OVRangeSpec(4, 7), false);
    const std::unique_ptr<QMimeData> data(view.MakeDragData());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(PointBefore(text, 5), actions, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);

    for (const int inside : {4, 5, 7}) {
        SCOPED_TRACE(inside);
        QDragMoveEvent move(PointBefore(text, inside), actions, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        EXPECT_FALSE(move.isAccepted());
        EXPECT_FALSE(view.GetCaretView().IsShown());
        EXPECT_EQ(view.GetCaretView().parentWidget(), &view);
    }
    QDropEvent refused(PointBefore(text, 5), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(All(text), "one two three");

    text.SetScale(1500);
    QApplication::sendEvent(&view, &enter);
    QDragMoveEvent outside(PointBefore(text, 10), actions, data.get(), Qt::LeftButton,
                           Qt::NoModifier);
    QApplication::sendEvent(&view, &outside);
    EXPECT_TRUE(outside.isAccepted());
    const OMQuireCaretView& caret = view.GetCaretView();
    EXPECT_TRUE(caret.IsShown());
    EXPECT_EQ(caret.GetCaretTimer(), nullptr);
    const OVGenericRect<int> character = text.GetCharRect(OVTextPosition(10));
    const int size = text.GetFontDesc(OVRangeSpec(10, 10)).GetSize();
    EXPECT_EQ(caret.geometry(), QRect(character.mX, character.mY + character.mHeight - size * 3 / 2,
                                      3, size * 3 / 2));

    QDragLeaveEvent leave;
    QApplication::sendEvent(&view, &leave);
    EXPECT_EQ(caret.parentWidget(), nullptr);
    view.DragEnded(Qt::IgnoreAction);
}

// A press and release on the selection, without a drag, place the caret
// as a plain click would.
TEST_F(TextViewDrag, AClickOnTheSelectionPlacesTheCaret)
{
    const auto window = Open("one two three");
    OVQuireText& text = *window->mText;
    OMQuireTextView& view = window->mWindow.View();
    window->mWindow.Pane().SetSelection(OVRangeSpec(4, 7), false);
    const QPoint point = PointBefore(text, 5);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(4, 7));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(5, 5));
}

// Qt delivers a double click as a press followed by a double-click event
// for the same press: together they are the second click, and the word is
// selected, not the line. A third press makes the triple click.
TEST_F(TextViewDrag, APressAndItsDoubleClickEventAreOneClick)
{
    const auto window = Open("one two three\rfour five six");
    OVQuireText& text = *window->mText;
    OMQuireTextView& view = window->mWindow.View();
    const QPoint point = PointBefore(text, 5);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, point);
    FollowClickQuickly();
    // The events of the second click come as late as the program takes
    // them; their stamps are what count.
    QTest::qWait(20);
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, point, 1);
    QTest::qWait(20);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, view.mapToGlobal(point),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    doubleClick.setTimestamp(QTest::lastMouseTimestamp);
    QApplication::sendEvent(&view, &doubleClick);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, point, 1);
    EXPECT_EQ(view.GetClickCount(), 2);
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(4, 7));
}

// A drag that left the view scrolls a line each 0.05 s while the mouse is
// within 15 points below it, and stops beyond.
TEST_F(TextViewDrag, ADragThatLeftScrollsWithinTheBandOnly)
{
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "line\r";
    const auto window = Open(lines);
    OMQuireTextView& view = window->mWindow.View();
    QMimeData plain;
    plain.setText(QStringLiteral("x"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&view, &enter);
    QCursor::setPos(view.mapToGlobal(QPoint(10, view.height() + 10)));
    QDragLeaveEvent leave;
    QApplication::sendEvent(&view, &leave);
    ASSERT_TRUE(view.IsAutoScrolling());
    const int before = window->mWindow.Pane().GetScrollPosition().mY;
    QTest::qWait(180);
    const int after = window->mWindow.Pane().GetScrollPosition().mY;
    EXPECT_GT(after, before);
    // Steps of the timer, not one jump.
    EXPECT_LT(after - before, view.height());

    QCursor::setPos(view.mapToGlobal(QPoint(10, view.height() + 20)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.IsAutoScrolling(); }, 500));
}

// A selection dragged out below the view keeps growing and the text
// scrolling every 0.05 s while the button is held; the release stops it.
TEST_F(TextViewDrag, ASelectionHeldBelowTheViewGrowsAndScrolls)
{
    std::string lines;
    for (int i = 0; i < 200; ++i)
        lines += "line\r";
    const auto window = Open(lines);
    OVQuireText& text = *window->mText;
    OMQuireTextView& view = window->mWindow.View();
    QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, PointBefore(text, 0));
    QMouseEvent below(QEvent::MouseMove, QPointF(10, view.height() + 5),
                      view.mapToGlobal(QPointF(10, view.height() + 5)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The first move makes the selection; with one, held out there, the
    // timer runs.
    QApplication::sendEvent(&view, &below);
    QApplication::sendEvent(&view, &below);
    ASSERT_TRUE(view.IsDragSelectScrolling());
    const int selected = text.GetSelection().mEnd;
    const int scrolled = window->mWindow.Pane().GetScrollPosition().mY;
    // A busy machine may hold the timer's ticks back: wait for a tick that
    // both grew the selection and scrolled, not for a fixed time.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            return text.GetSelection().mEnd > selected &&
                   window->mWindow.Pane().GetScrollPosition().mY > scrolled;
        },
        10000));
    EXPECT_GT(text.GetSelection().mEnd, selected);
    EXPECT_GT(window->mWindow.Pane().GetScrollPosition().mY, scrolled);
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(10, view.height() + 5));
    EXPECT_FALSE(view.IsDragSelectScrolling());
    EXPECT_EQ(text.GetSelection().mStart, 0);
}

// The drop caret: mode 0 shows it at once, toggles after 0.7 s, then every
// 0.5 s, on one timer however often set; mode 1 starts none; leaving its
// parent stops it.
TEST(QuireCaretView, BlinksOnOneTimerAndStopsOutsideItsParent)
{
    QWidget parent;
    parent.resize(100, 100);
    parent.show();
    OMQuireCaretView caret;
    caret.setParent(&parent);
    EXPECT_FALSE(caret.IsShown());

    caret.SetDisplayMode(OMQuireCaretView::kShown);
    caret.SetDisplayMode(OMQuireCaretView::kShown);
    EXPECT_TRUE(caret.IsShown());
    EXPECT_EQ(caret.GetCaretTimer(), nullptr);

    QElapsedTimer clock;
    clock.start();
    caret.SetDisplayMode(OMQuireCaretView::kBlinking);
    const QTimer* timer = caret.GetCaretTimer();
    caret.SetDisplayMode(OMQuireCaretView::kBlinking);
    EXPECT_EQ(caret.GetCaretTimer(), timer);
    EXPECT_TRUE(caret.IsShown());
    // The pace is read from the timer itself: a busy machine delays a
    // toggle, so the wall clock bounds it from below only.
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 700);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !caret.IsShown(); }, 5000));
    const qint64 firstToggle = clock.elapsed();
    EXPECT_GE(firstToggle, 650);
    EXPECT_EQ(timer->interval(), 500);
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return caret.IsShown(); }, 5000));
    const qint64 secondToggle = clock.elapsed() - firstToggle;
    EXPECT_GE(secondToggle, 450);
    EXPECT_EQ(timer->interval(), 500);

    caret.setParent(nullptr);
    EXPECT_EQ(caret.GetCaretTimer(), nullptr);
}
