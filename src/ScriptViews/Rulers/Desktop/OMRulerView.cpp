/*
 * Hosts the ruler in a Qt widget, translating Qt's paint and mouse events into the program's
 * graphics and mouse events. The ruler keeps a plain pointer back to this widget, which it asks
 * for its bounds and for repaints. SetupWithClient has to run before anything is drawn or dragged;
 * until then the handlers find no ruler.
 */
#include "OMRulerView.h"

#include "OMGraphicsImp.h"
#include "OMRuler.h"
#include "OVGraphics.h"
#include "OVTickClock.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

OMRulerView::OMRulerView(QWidget* parent) : QWidget(parent)
{
    setObjectName("rulerView");
    setFixedHeight(kRulerHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without focus of its own, a click on the ruler leaves the keyboard with the text being
    // edited.
    setFocusPolicy(Qt::NoFocus);
    setVisible(true);
}

// Defined here, where OMRuler is a complete type, as the unique_ptr needs that to delete it.
OMRulerView::~OMRulerView() = default;

void OMRulerView::SetupWithClient(OVRulerClient* client, bool tabsEnabled)
{
    // The ruler is made once and then kept: a later call only binds the same ruler to another
    // client.
    if (!mRuler)
        mRuler = std::make_unique<OMRuler>(this);
    mRuler->SetClient(client, tabsEnabled);
}

OVGenericRect<int> OMRulerView::RulerRect() const
{
    return OVGenericRect<int>(0, 0, width(), height());
}

OVMouseEvent OMRulerView::CreateOVMouseEvent(MouseKind kind, const QPoint& position,
                                             Qt::MouseButton button,
                                             Qt::KeyboardModifiers modifiers, int clickCount) const
{
    int y = position.y();
    if (kind == MouseKind::kExited) {
        const OVGenericRect<int> rect = RulerRect();
        // In a strip 26 high an exit at 0 becomes -1 and one at 26 or 40 becomes 27, while one at
        // 12, out through a side, keeps its height.
        if (y <= rect.mY)
            y = rect.mY - 1;
        else if (y >= rect.mY + rect.mHeight)
            y = rect.mY + rect.mHeight + 1;
    }
    const bool pressOrRelease = kind == MouseKind::kDown || kind == MouseKind::kUp;
    // The button counts only for a press or release, but Meta marks any kind of event. On macOS Qt
    // by default reports the Control key as Meta, so a Control-click is a context click there.
    const bool context =
        (pressOrRelease && button == Qt::RightButton) || modifiers.testFlag(Qt::MetaModifier);
    return OVMouseEvent(modifiers.testFlag(Qt::ControlModifier),
                        modifiers.testFlag(Qt::AltModifier), modifiers.testFlag(Qt::ShiftModifier),
                        OVTickClock::GetTicks(), pressOrRelease ? clickCount : 0,
                        OVGenericPoint<int>(position.x(), y), context);
}

void OMRulerView::paintEvent(QPaintEvent* event)
{
    if (isHidden() || !mRuler)
        return;
    // The painter is declared before the graphics that draw through it, so that it is destroyed
    // after them.
    QPainter painter(this);
    OVGraphics graphics(new OMGraphicsImp(&painter, QRectF(rect())));
    const QRect dirty = event->rect();
    mRuler->Draw(graphics, OVGenericRect<int>(dirty.x(), dirty.y(), dirty.width(), dirty.height()));
}

void OMRulerView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (mRuler)
        mRuler->MouseDown(CreateOVMouseEvent(MouseKind::kDown, event->position().toPoint(),
                                             event->button(), event->modifiers(), 1));
}

void OMRulerView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (mRuler)
        mRuler->MouseDown(CreateOVMouseEvent(MouseKind::kDown, event->position().toPoint(),
                                             event->button(), event->modifiers(), 2));
}

void OMRulerView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    // Mouse tracking is not turned on for this widget, so Qt sends movements only while a button
    // is held.
    if (mRuler)
        mRuler->MouseDragged(CreateOVMouseEvent(MouseKind::kDragged, event->position().toPoint(),
                                                Qt::NoButton, event->modifiers(), 0));
}

void OMRulerView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (mRuler)
        mRuler->MouseUp(CreateOVMouseEvent(MouseKind::kUp, event->position().toPoint(),
                                           event->button(), event->modifiers(), 1));
}

void OMRulerView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Qt's plain leave event carries no position, so the cursor's is read and mapped into the
    // widget; CreateOVMouseEvent then pushes an exit at the top or bottom edge outside.
    if (mRuler)
        mRuler->MouseExited(CreateOVMouseEvent(MouseKind::kExited, mapFromGlobal(QCursor::pos()),
                                               Qt::NoButton, Qt::NoModifier, 0));
}
