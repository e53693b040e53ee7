#include "OMWindowController.h"

#include "OMNoContextMenuFields.h"

#include <QGuiApplication>
#include <QScreen>

OMWindowController::OMWindowController(QWidget* parent) : QDialog(parent)
{
    // A child of the window: it follows fields added later and goes with it.
    new OMNoContextMenuFields(this);
}

OMWindowController::~OMWindowController() = default;

void OMWindowController::ShowWindow()
{
    show();
    if (isActiveWindow())
        return;
    raise();
    activateWindow();
}

void OMWindowController::CentreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    adjustSize();
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
