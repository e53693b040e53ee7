#include "OMDocumentWindowController.h"

#include "OMDocumentWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QMetaObject>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace {

// The margins the window manager's frame adds around a shown window; none
// known without one.
QMargins FrameMarginsOf(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// The document window that was active last; a dialog or message box in
// front (the Open panel, the question how to open a text file) leaves it
// the front one.
const OMDocumentWindowController*& LastActiveWindow()
{
    static const OMDocumentWindowController* sLastActive = nullptr;
    return sLastActive;
}

bool IsShownOther(const OMDocumentWindowController* other, const QWidget* self)
{
    return other && other != self && other->isVisible() && !other->IsClosing();
}

// The front document window other than this one: the active one, else the
// one active last, else any shown one.
const OMDocumentWindowController* FrontOtherWindow(const QWidget* self)
{
    const OMDocumentWindowController* shown = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* other = dynamic_cast<const OMDocumentWindowController*>(widget);
        if (!IsShownOther(other, self))
            continue;
        if (other->isActiveWindow())
            return other;
        shown = other;
    }
    if (IsShownOther(LastActiveWindow(), self))
        return LastActiveWindow();
    return shown;
}

} // namespace

OMDocumentWindowController::OMDocumentWindowController(QWidget* parent)
    : QWidget(parent, Qt::Window)
{}

OMDocumentWindowController::~OMDocumentWindowController()
{
    if (LastActiveWindow() == this)
        LastActiveWindow() = nullptr;
}

void OMDocumentWindowController::Close()
{
    MarkClosing();
    close();
}

void OMDocumentWindowController::SetToDefaultFrame()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = screen->geometry();
    setGeometry(kDefaultFrameLeft, frame.top() + kMenuBarHeight, kDefaultFrameWidth,
                frame.height() - kMenuBarHeight);
}

void OMDocumentWindowController::PlaceWhenShownAsNew()
{
    mPlaceAsNew = true;
    // Not moved: the window manager chooses the place.
    setAttribute(Qt::WA_Moved, false);
}

void OMDocumentWindowController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (mPlaceAsNew) {
        mPlaceAsNew = false;
        PlaceAsNew();
    }
    if (mShownOnce)
        return;
    mShownOnce = true;
    // Fitted once it has shown (a caller may still set its frame), with
    // room for a frame of the usual size; fitted again to the window manager's own frame once the
    // window manager has framed it (by the window's first exposure), since a thicker frame would
    // push it past the area.
    QMetaObject::invokeMethod(
        this, [this] { FitToScreen(); }, Qt::QueuedConnection);
    mFitWhenFramed = true;
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
    QMetaObject::invokeMethod(
        this, [this] { FitWhenFramed(); }, Qt::QueuedConnection);
}

bool OMDocumentWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (mFitWhenFramed && watched == windowHandle() && event->type() == QEvent::Expose)
        QMetaObject::invokeMethod(
            this, [this] { FitWhenFramed(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void OMDocumentWindowController::FitWhenFramed()
{
    if (!mFitWhenFramed || !isVisible() || FrameMarginsOf(*this).top() <= 0)
        return;
    mFitWhenFramed = false;
    if (QWindow* handle = windowHandle())
        handle->removeEventFilter(this);
    FitToScreen();
}

void OMDocumentWindowController::FitToScreen()
{
    if (!isVisible() || mClosing || (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QMargins frame = FrameMarginsOf(*this);
    if (frame.top() <= 0)
        frame = QMargins(kFrameAllowanceSide, kFrameAllowanceTop, kFrameAllowanceSide,
                         kFrameAllowanceSide);
    // The inside the area leaves once the window manager's frame is round it.
    const QRect room = area.marginsRemoved(frame);
    if (room.width() <= 0 || room.height() <= 0)
        return;
    QRect inside = geometry();
    inside.setWidth(std::min(inside.width(), room.width()));
    inside.setHeight(std::min(inside.height(), room.height()));
    if (const int missing = WidthMissingForPage(); missing > 0)
        inside.setWidth(std::min(inside.width() + missing, room.width()));
    // A window the window manager placed keeps its place: the window
    // manager chose it for the area, and before its frame is there the
    // place is not known. Its size is fitted all the same.
    if (testAttribute(Qt::WA_Moved)) {
        inside.moveLeft(std::clamp(inside.left(), room.left(), room.right() + 1 - inside.width()));
        inside.moveTop(std::clamp(inside.top(), room.top(), room.bottom() + 1 - inside.height()));
    }
    if (inside.topLeft() != geometry().topLeft())
        setGeometry(inside);
    else if (inside.size() != size())
        resize(inside.size());
    if (WidthMissingForPage() > 0)
        ZoomPageToFit();
}

void OMDocumentWindowController::PlaceAsNew()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const OMDocumentWindowController* front = FrontOtherWindow(this);
    QMargins frame(kFrameAllowanceSide, kFrameAllowanceTop, kFrameAllowanceSide,
                   kFrameAllowanceSide);
    if (front) {
        const QMargins shown = FrameMarginsOf(*front);
        if (shown.top() > 0)
            frame = shown;
    }
    // The frame's corner: a cascade step from the front window, back to the
    // area's corner when the step leaves too little of the area.
    QPoint corner = area.topLeft();
    if (front) {
        corner = front->frameGeometry().topLeft() + QPoint(kCascadeStep, kCascadeStep);
        if (corner.y() > area.top() + area.height() / 3 ||
            corner.x() > area.left() + area.width() / 3)
            corner = area.topLeft();
    }
    // The window fits the area from that corner, frame and all.
    const int widest = std::max(1, area.right() + 1 - corner.x() - frame.left() - frame.right());
    const int tallest = std::max(1, area.bottom() + 1 - corner.y() - frame.top() - frame.bottom());
    resize(std::min(width(), widest), tallest);
    if (const int missing = WidthMissingForPage(); missing > 0) {
        resize(std::min(width() + missing, widest), height());
        if (WidthMissingForPage() > 0)
            ZoomPageToFit();
    }
    // The new window's own frame is not known before the window manager has
    // framed it, so a frame position would be taken short of its title bar:
    // the window goes by its inside, in the front window's frame.
    if (front)
        setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), size()));
}

void OMDocumentWindowController::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        mPresentingFullScreen = (windowState() & Qt::WindowFullScreen) != 0;
        return;
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        LastActiveWindow() = this;
    if (event->type() != QEvent::ActivationChange || !mDocumentWindow)
        return;
    if (isActiveWindow())
        mDocumentWindow->PostActivated();
    else if (!OMDocumentWindow::IsFloatingPanelActive() &&
             !OMDocumentWindow::IsOwnedWindowActive(this))
        mDocumentWindow->PostDeactivated();
}

void OMDocumentWindowController::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        MarkClosing();
}

void OMDocumentWindowController::MarkClosing()
{
    mClosing = true;
    if (mDocumentWindow)
        mDocumentWindow->SetClosing(true);
}
