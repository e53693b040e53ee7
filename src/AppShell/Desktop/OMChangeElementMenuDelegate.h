#pragma once

#include <QObject>
#include <QPointer>

class QMenu;

// Rebuilds the Change Element submenu each time it opens: one item per
// element of the front script, in list order, titled with the element's
// name, tagged 52000 and sending performChangeElement:; the items named as
// the caret paragraph's element are checked. Without a front script the menu
// is empty.
class OMChangeElementMenuDelegate : public QObject
{
public:
    // The menu's delegate, made on the first call; it belongs to the menu.
    static OMChangeElementMenuDelegate* AttachTo(QMenu& menu);

    void BuildElementsMenu();

private:
    explicit OMChangeElementMenuDelegate(QMenu& menu);

    QPointer<QMenu> mMenu;
};
