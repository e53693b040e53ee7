#include "OMDocumentWindow.h"

#include "OMDocument.h"
#include "OVGraphics.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// The document windows alive, so that a sender can be recognised.
std::vector<OMDocumentWindow*>& LiveWindows()
{
    static std::vector<OMDocumentWindow*> sWindows;
    return sWindows;
}

} // namespace

OMDocumentWindow::OMDocumentWindow(QWidget* controller, OMDocument* document)
    : OMWindow(controller), mDocument(document)
{
    LiveWindows().push_back(this);
}

OMDocumentWindow::~OMDocumentWindow()
{
    // Whether or not it was ever in front: whoever follows the front window
    // must let go of this one.
    PostDeactivated();
    std::vector<OMDocumentWindow*>& windows = LiveWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

OMDocumentWindow* OMDocumentWindow::FromSender(const void* sender)
{
    if (!sender)
        return nullptr;
    for (OMDocumentWindow* window : LiveWindows())
        if (window->GetSender() == sender)
            return window;
    return nullptr;
}

bool OMDocumentWindow::IsLive(const OMDocumentWindow* window)
{
    const std::vector<OMDocumentWindow*>& windows = LiveWindows();
    return window && std::find(windows.begin(), windows.end(), window) != windows.end();
}

void OMDocumentWindow::SetFrame(const OVGenericRect<int>& frame)
{
    const OVGenericRect<int> screen = OVGraphics::GetScreenRectForRect(frame);
    if (screen.mWidth <= 0 || screen.mHeight <= 0) {
        OMWindow::SetFrame(frame);
        return;
    }
    OVGenericRect<int> clipped = frame.Intersection(screen);
    // A frame wholly off every screen would clip to nothing: it is brought
    // onto the nearest screen instead, and clipped to it.
    if (clipped.mWidth <= 0 || clipped.mHeight <= 0)
        clipped = OVGraphics::PinRectInside(frame, screen).Intersection(screen);
    OMWindow::SetFrame(clipped);
}

void OMDocumentWindow::SetFrameUnclipped(const OVGenericRect<int>& frame)
{
    OMWindow::SetFrame(frame);
}

OVQuireDocument* OMDocumentWindow::GetQuireDocument()
{
    return mDocument ? dynamic_cast<OVQuireDocument*>(mDocument->GetDocument()) : nullptr;
}

OMSplitView* OMDocumentWindow::GetSplitView()
{
    return nullptr;
}

bool OMDocumentWindow::IsRichTextWindow() const
{
    return false;
}

void OMDocumentWindow::PostActivated()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(kActivatedNotification, GetSender());
}

bool OMDocumentWindow::IsFloatingPanelActive()
{
    // Qt makes the new window active before the old one hears that it no
    // longer is.
    const QWidget* active = QApplication::activeWindow();
    return active && active->windowType() == Qt::Tool;
}

bool OMDocumentWindow::IsOwnedWindowActive(const QWidget* documentWindow)
{
    const QWidget* window = QApplication::activeWindow();
    if (!documentWindow || window == documentWindow)
        return false;
    // An alert of the whole program (the question before closing, a save
    // that failed) is asked over the window that was front: no other can
    // come forward while it is up.
    if (window && !window->parentWidget() && window == QApplication::activeModalWidget() &&
        window->windowModality() == Qt::ApplicationModal)
        return true;
    while (window && window->parentWidget()) {
        window = window->parentWidget()->window();
        if (window == documentWindow)
            return true;
    }
    return false;
}

void OMDocumentWindow::PostDeactivated()
{
    // Never builds a centre at exit: without one nobody listens.
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(kDeactivatedNotification, GetSender());
}
