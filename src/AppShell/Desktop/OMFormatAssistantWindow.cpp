/*
 * Keeps a single assistant window, built from its nib name on first use, and brings it to the
 * front on request.
 */
#include "OMFormatAssistantWindow.h"

#include "OMNibRegistry.h"

#include <QAction>
#include <QWidget>

namespace {

std::unique_ptr<OMFormatAssistantWindow>& Holder()
{
    static std::unique_ptr<OMFormatAssistantWindow> holder;
    return holder;
}

} // namespace

OMFormatAssistantWindow& OMFormatAssistantWindow::GetInstance()
{
    std::unique_ptr<OMFormatAssistantWindow>& holder = Holder();
    // Also true after Destroy, so the next call builds a new window.
    if (!holder)
        holder.reset(new OMFormatAssistantWindow());
    return *holder;
}

void OMFormatAssistantWindow::Destroy()
{
    Holder().reset();
}

OMFormatAssistantWindow::OMFormatAssistantWindow() : mWindow(OMNibRegistry::Instantiate(kNibName))
{}

OMFormatAssistantWindow::~OMFormatAssistantWindow() = default;

void OMFormatAssistantWindow::Show()
{
    if (!mWindow)
        return;
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    // Runs at every Show, even when the window was already open, so each call also triggers the
    // window's next action once; a window without that action is just shown.
    if (QAction* next = mWindow->findChild<QAction*>(QString::fromLatin1(kNextActionName)))
        next->trigger();
}

bool OMFormatAssistantWindow::IsVisible() const
{
    return mWindow && mWindow->isVisible();
}

OVGenericRect<int> OMFormatAssistantWindow::GetFrame() const
{
    // Without a window the caller gets a default rectangle; otherwise the frame includes the
    // window's title bar and borders.
    if (!mWindow)
        return {};
    const QRect frame = mWindow->frameGeometry();
    return OVGenericRect<int>(frame.x(), frame.y(), frame.width(), frame.height());
}

void ShowFormatAssistant()
{
    OMFormatAssistantWindow::GetInstance().Show();
}
