#include "OMFontMenu.h"

#include <QAction>
#include <QFontDatabase>
#include <QMenu>

void FillFontMenu(QMenu& menu, int tag)
{
    menu.clear();
    for (const QString& family : QFontDatabase::families()) {
        // Family names may hold "&", which Qt would read as a mnemonic marker.
        QString title = family;
        title.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = menu.addAction(title);
        action->setData(tag);
    }
}
