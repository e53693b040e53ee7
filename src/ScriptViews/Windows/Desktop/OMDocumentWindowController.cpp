#include "OMDocumentWindowController.h"

#include "OMDocumentWindow.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

OMDocumentWindowController::OMDocumentWindowController(QWidget* parent)
    : QWidget(parent, Qt::Window)
{}

OMDocumentWindowController::~OMDocumentWindowController() = default;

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

void OMDocumentWindowController::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        mPresentingFullScreen = (windowState() & Qt::WindowFullScreen) != 0;
        return;
    }
    if (event->type() != QEvent::ActivationChange || !mDocumentWindow)
        return;
    if (isActiveWindow())
        mDocumentWindow->PostActivated();
    else if (!OMDocumentWindow::IsFloatingPanelActive())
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
