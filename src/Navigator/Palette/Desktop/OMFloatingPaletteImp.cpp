/*
 * Wraps one Qt window for a palette: it passes frame, visibility and activation calls to the
 * window and watches its events. A close request goes to the owner palette instead of closing the
 * window.
 */
#include "OMFloatingPaletteImp.h"

#include "OVFloatingPalette.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>

OMFloatingPaletteImp::OMFloatingPaletteImp(OVFloatingPalette* owner, QWidget* window)
    : mOwner(owner), mWindow(window)
{
    mWindow->setWindowFlag(Qt::Tool, true);
    mWindow->installEventFilter(this);
    // The geometry is kept as it was at construction; SetFrame does not change it, so GetNibFrame
    // keeps giving the starting frame.
    const QRect frame = mWindow->geometry();
    mNibFrame = OVGenericRect<int>(frame.x(), frame.y(), frame.width(), frame.height());
}

OMFloatingPaletteImp::~OMFloatingPaletteImp()
{
    // The filter comes off first, so that events sent during the window's destruction no longer
    // reach this object.
    mWindow->removeEventFilter(this);
    delete mWindow;
}

bool OMFloatingPaletteImp::IsVisible() const
{
    return mWindow->isVisible();
}

OVGenericRect<int> OMFloatingPaletteImp::GetFrame() const
{
    const QRect frame = mWindow->geometry();
    return OVGenericRect<int>(frame.x(), frame.y(), frame.width(), frame.height());
}

void OMFloatingPaletteImp::SetFrame(const OVGenericRect<int>& frame)
{
    mWindow->setGeometry(frame.mX, frame.mY, frame.mWidth, frame.mHeight);
    mWindow->update();
}

OVGenericRect<int> OMFloatingPaletteImp::GetNibFrame() const
{
    return mNibFrame;
}

void OMFloatingPaletteImp::Show()
{
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
}

void OMFloatingPaletteImp::Hide()
{
    // A close event that arrives during this hide takes the default path and does not call the
    // owner again.
    mHiding = true;
    mWindow->hide();
    mHiding = false;
}

void OMFloatingPaletteImp::Activate()
{
    mWindow->activateWindow();
}

bool OMFloatingPaletteImp::IsActive() const
{
    return mWindow->isActiveWindow();
}

bool OMFloatingPaletteImp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWindow && event->type() == QEvent::Close && !mHiding) {
        // The close button: hide through the palette, which saves its state.
        event->ignore();
        mOwner->Hide();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
