#include "FormatMenu.h"

#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"
#include "OMFontMenu.h"
#include "OMFormatMenuDelegate.h"
#include "OMMenuLookup.h"
#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

QString FormatMenuText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

QMenu* AddFormatSubmenu(QMenu& format, const char* titleKey, int tag, QWidget& window)
{
    QMenu* submenu = format.addMenu(FormatMenuText(titleKey));
    submenu->menuAction()->setData(tag);
    QPointer<QWidget> target(&window);
    // The items are made afresh; one connection serves them all.
    QObject::connect(submenu, &QMenu::triggered, submenu, [target](QAction* item) {
        if (item && target)
            PerformMenuItem(*item, target);
    });
    return submenu;
}

QMenu* FontSubmenuOf(QMenu& formatMenu)
{
    for (QAction* item : formatMenu.actions())
        if (item->menu() && item->data().toInt() == kFontMenuTag)
            return item->menu();
    return nullptr;
}

} // namespace

std::string EscapedMenuTitle(const std::string& name)
{
    std::string title;
    title.reserve(name.size());
    for (const char c : name) {
        title += c;
        if (c == '&')
            title += '&';
    }
    return title;
}

QMenu* AddFormatMenu(QMenuBar& bar, QWidget& window)
{
    QMenu* format = bar.addMenu(FormatMenuText("kMenuFormat"));
    format->menuAction()->setData(kFormatMenuTag);
    QMenu* fonts = AddFormatSubmenu(*format, "kMenuFont", kFontMenuTag, window);
    // The action the refill gives every family's item.
    QAction* first = fonts->addAction(QString());
    first->setData(kFontMenuItemTag);
    SetMenuItemAction(*first, kSetFontAction);
    QMenu* elements =
        AddFormatSubmenu(*format, "kMenuChangeElement", kChangeElementMenuTag, window);
    InitFontMenu(*format);
    OMFormatMenuDelegate::AttachTo(*format, &window);
    // After the rebuild, each item is enabled as the chain answers for it.
    QPointer<QWidget> target(&window);
    for (QMenu* submenu : {fonts, elements})
        QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, target] {
            if (target)
                UpdateMenu(*submenu, target);
        });
    return format;
}

void InitFontMenu()
{
    QMenuBar* bar = GetMainMenu();
    if (!bar)
        return;
    if (QMenu* format = MenuWithTag(kFormatMenuTag))
        InitFontMenu(*format);
}

void InitFontMenu(QMenu& formatMenu)
{
    QMenu* fonts = FontSubmenuOf(formatMenu);
    if (!fonts)
        return;
    std::string action = kSetFontAction;
    if (!fonts->actions().isEmpty()) {
        const std::string remembered = GetMenuItemAction(*fonts->actions().first());
        if (!remembered.empty())
            action = remembered;
    }
    FillFontMenu(*fonts, kFontMenuItemTag);
    for (QAction* item : fonts->actions()) {
        SetMenuItemAction(*item, action);
        item->setShortcut(QKeySequence());
    }
}
