#pragma once

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

// Keeps the Format menu's Change Element item (52000) enabled exactly when
// some link of the window's chain takes performChangeElement:, each time the
// menu opens, and gives the item's submenu its delegate.
class OMFormatMenuDelegate : public QObject
{
public:
    // The menu's delegate, made on the first call; it belongs to the menu.
    static OMFormatMenuDelegate* AttachTo(QMenu& formatMenu, QWidget* window);

    void MenuNeedsUpdate();

private:
    OMFormatMenuDelegate(QMenu& formatMenu, QWidget* window);

    QPointer<QMenu> mMenu;
    QPointer<QWidget> mWindow;
};
