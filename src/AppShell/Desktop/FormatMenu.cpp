/*
 * Builds a window's Format menu from tables of item specs and refills its font list. AddFormatItem
 * turns each spec into a menu item whose tag and action name decide what a choice does, and
 * UpdateMenu enables the items of a submenu as it opens. The font and element submenus differ:
 * their items are replaced while the window lives, so they are connected as whole menus.
 * AddFormatMenu must put a first item into the font submenu before InitFontMenu runs, because the
 * refill takes its action from there.
 */
#include "FormatMenu.h"

#include "ColorMenuColors.h"
#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"
#include "OMFontMenu.h"
#include "OMFormatMenuDelegate.h"
#include "OMMenuLookup.h"
#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace {

// One item of a Format submenu: the key of its text in the bundle tables,
// or a title as it stands (a size, a count, a colour's name), its tag and
// its action; no key and no title makes a separator.
struct FormatItemSpec
{
    const char* mTextKey;
    std::string mTitle;
    // Kept as the item's data. Several items may share a tag, and a separator ignores it.
    int mTag;
    const char* mAction;
    QKeySequence mShortcut = QKeySequence();
};

QString FormatMenuText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// For submenus whose items come and go. The connection sits on the menu, so items added later need
// none of their own, whereas AddFormatItem connects every item singly.
QMenu* AddFormatSubmenu(QMenu& format, const char* titleKey, int tag, QWidget& window)
{
    QMenu* submenu = format.addMenu(FormatMenuText(titleKey));
    submenu->menuAction()->setData(tag);
    // Turns null when the window is destroyed, so a late choice does nothing instead of reaching a
    // dead window.
    QPointer<QWidget> target(&window);
    // The items are made afresh; one connection serves them all.
    QObject::connect(submenu, &QMenu::triggered, submenu, [target](QAction* item) {
        if (item && target)
            PerformMenuItem(*item, target);
    });
    return submenu;
}

// Searches only the direct items of the Format menu, by the tag AddFormatSubmenu stored. Items
// without a submenu are passed over, and null means there is no font submenu.
QMenu* FontSubmenuOf(QMenu& formatMenu)
{
    for (QAction* item : formatMenu.actions())
        if (item->menu() && item->data().toInt() == kFontMenuTag)
            return item->menu();
    return nullptr;
}

QAction* AddFormatItem(QMenu& menu, QWidget& window, const FormatItemSpec& spec)
{
    // The title counts as well as the key: a spec with no key and an empty title ends up here
    // whatever its tag or action.
    if (!spec.mTextKey && spec.mTitle.empty()) {
        menu.addSeparator();
        return nullptr;
    }
    // A bundle text goes in as it stands, so a single ampersand in it marks a mnemonic. A plain
    // title is escaped, so that a name with an ampersand shows it.
    const QString title = spec.mTextKey ? FormatMenuText(spec.mTextKey)
                                        : StdStringToQString(EscapedMenuTitle(spec.mTitle));
    QAction* item = menu.addAction(title);
    item->setData(spec.mTag);
    SetMenuItemAction(*item, spec.mAction);
    if (!spec.mShortcut.isEmpty()) {
        item->setShortcut(spec.mShortcut);
        // Ties the keys to the window that holds the menu, so the same item in two open windows
        // does not make them ambiguous.
        item->setShortcutContext(Qt::WindowShortcut);
    }
    ConnectMenuItem(*item, window);
    return item;
}

// Items of the Format menu itself; the menu validates them as it opens.
void AddFormatItemsValidated(QMenu& format, QWidget& window,
                             const std::vector<FormatItemSpec>& items)
{
    for (const FormatItemSpec& spec : items)
        AddFormatItem(format, window, spec);
}

// A submenu of fixed items, validated each time it opens; a choice goes
// along the window's chain.
QMenu* AddFixedFormatSubmenu(QMenu& format, const char* titleKey, QWidget& window,
                             const std::vector<FormatItemSpec>& items)
{
    QMenu* submenu = format.addMenu(FormatMenuText(titleKey));
    for (const FormatItemSpec& spec : items)
        AddFormatItem(*submenu, window, spec);
    QPointer<QWidget> target(&window);
    // The submenu is also the connection's receiver, so the raw pointer cannot outlive it; only
    // the window needs the guard.
    QObject::connect(submenu, &QMenu::aboutToShow, submenu, [submenu, target] {
        if (target)
            UpdateMenu(*submenu, target);
    });
    return submenu;
}

// All the colours get the same tag and action, so only an item's title and place tell one from
// another.
std::vector<FormatItemSpec> PaletteItems(int tag, const char* action)
{
    std::vector<FormatItemSpec> items;
    for (int index = 0; index < kPaletteSize; ++index)
        items.push_back({nullptr, GetPaletteColorName(index), tag, action});
    return items;
}

// The text view's formatting: styles, sizes, alignment, spacing, leading,
// space before, page breaks, invisibles, case, colours, the highlighter and
// Dual Dialogue.
void AddTextFormatItems(QMenu& format, QWidget& window)
{
    // One action serves every style, so the tag carries the choice: 402 is bold, 403 italic.
    const char* setStyle = "setStyle:";
    AddFixedFormatSubmenu(format, "kMenuStyle", window,
                          {
                              {"kMenuPlain", {}, 401, setStyle},
                              {"kMenuBold", {}, 402, setStyle},
                              {"kMenuItalic", {}, 403, setStyle},
                              {"kMenuUnderline", {}, 404, setStyle},
                              {nullptr, {}, 0, nullptr},
                              {"kMenuStrikethrough", {}, 1903, setStyle},
                              {"kMenuAllCaps", {}, 1906, setStyle},
                              {"kMenuLowerCase", {}, 1907, setStyle},
                          });
    // The reverse of the styles: the fixed sizes share tag 50011 and one action, so the title
    // itself, such as "12", carries the size.
    std::vector<FormatItemSpec> sizes;
    for (const char* size : {"9", "10", "11", "12", "14", "18", "24", "36"})
        sizes.push_back({nullptr, size, 50011, "setSize:"});
    sizes.push_back({nullptr, {}, 0, nullptr});
    sizes.push_back({"kMenuOtherSize", {}, 0, "setOtherSize:"});
    // Tagged, so that the font dialog lists the same sizes.
    AddFixedFormatSubmenu(format, "kMenuSize", window, sizes)->menuAction()->setData(kSizeMenuTag);
    AddFixedFormatSubmenu(format, "kMenuAlignment", window,
                          {
                              {"kMenuAlignLeft", {}, 412, "alignLeft:"},
                              {"kMenuAlignCenter", {}, 413, "alignCenter:"},
                              {"kMenuAlignRight", {}, 414, "alignRight:"},
                              {"kMenuJustify", {}, 415, "alignFull:"},
                          });
    AddFixedFormatSubmenu(format, "kMenuLineSpacing", window,
                          {
                              {"kMenuSingleSpace", {}, 2000, "singleSpace:"},
                              {"kMenuOneAndHalfSpace", {}, 2003, "oneAndOneHalfSpace:"},
                              {"kMenuDoubleSpace", {}, 2001, "doubleSpace:"},
                          });
    AddFixedFormatSubmenu(format, "kMenuLeading", window,
                          {
                              {"kMenuLeadingVeryTight", {}, 2615, "veryTightLeading:"},
                              {"kMenuLeadingTight", {}, 2616, "tightLeading:"},
                              {"kMenuLeadingRegular", {}, 2617, "regularLeading:"},
                              {"kMenuLeadingLoose", {}, 2618, "looseLeading:"},
                          });
    // The counts work as the sizes do, with the number in the title; the item for another value
    // has its own tag and action.
    std::vector<FormatItemSpec> spaceBefore;
    for (const char* lines : {"0", "1", "2", "3"})
        spaceBefore.push_back({nullptr, lines, 50051, "spaceBefore:"});
    spaceBefore.push_back({nullptr, {}, 0, nullptr});
    spaceBefore.push_back({"kMenuOtherSpaceBefore", {}, 2101, "spaceBeforeOther:"});
    AddFixedFormatSubmenu(format, "kMenuSpaceBefore", window, spaceBefore);

    std::vector<FormatItemSpec> textColors = PaletteItems(50061, "setColor:");
    textColors.push_back({nullptr, {}, 0, nullptr});
    textColors.push_back({"kMenuOtherColor", {}, 50062, "setCustomColor:"});
    AddFixedFormatSubmenu(format, "kMenuTextColor", window, textColors);
    std::vector<FormatItemSpec> backColors = PaletteItems(50101, "textBackgroundColor:");
    backColors.push_back({nullptr, {}, 0, nullptr});
    backColors.push_back({"kMenuOtherColor", {}, 50103, "textCustomBackgroundColor:"});
    AddFixedFormatSubmenu(format, "kMenuBackgroundColor", window, backColors);
    // Made with a plain addMenu because FillHighlighterMenu connects the validation itself;
    // AddFixedFormatSubmenu would connect it twice.
    QMenu* highlighter = format.addMenu(FormatMenuText("kMenuHighlighter"));
    FillHighlighterMenu(*highlighter, window);

    AddFormatItemsValidated(format, window,
                            {
                                {nullptr, {}, 0, nullptr},
                                {"kMenuPageBreakBefore", {}, 1413, "insertPageBreak:"},
                                {"kMenuShowInvisibles", {}, 1102, "toggleTextInvisibles:"},
                                {"kMenuToggleCase", {}, 5012, "toggleCase:"},
                                {nullptr, {}, 0, nullptr},
                                {"kMenuDualDialogue", {}, 5009, "processCommandFactoryCommand:"},
                            });
}

} // namespace

// Appends without clearing and adds a connection at each call, so call it once per menu; a second
// call would double the items.
void FillHighlighterMenu(QMenu& menu, QWidget& window)
{
    const char* highlight = "highlightText:";
    // A 0 stands for a separator: it gives an empty title and no action, which AddFormatItem turns
    // into a line. An id whose title came back empty would become a line too.
    const std::vector<int> ids{kHighlightNoneCommand,
                               0,
                               kHighlightBrightYellowCommand,
                               1453,
                               1454,
                               1455,
                               1456,
                               0,
                               1457,
                               1458,
                               1459,
                               1460,
                               1461,
                               1462,
                               1463};
    for (const int id : ids)
        AddFormatItem(
            menu, window,
            {nullptr, id ? GetHighlightTitle(id) : std::string(), id, id ? highlight : nullptr});
    menu.addSeparator();
    AddFormatItem(menu, window, {"kMenuCustomColor", {}, kHighlightCustomCommand, highlight});
    QPointer<QWidget> target(&window);
    QPointer<QMenu> guard(&menu);
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [guard, target] {
        if (guard && target)
            UpdateMenu(*guard, target);
    });
}

// Qt reads a single ampersand in a menu title as a mnemonic mark and a doubled one as the
// character, so "A&B" becomes "A&&B". Escape a name only once: a second pass would make four of
// them.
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
    // Needs the tagged font submenu and its first item in place, since it finds the one by tag and
    // reads the action from the other.
    InitFontMenu(*format);
    AddTextFormatItems(*format, window);
    // Qt runs the slots of a signal in the order they were connected, so the delegate is attached
    // before the validation below is connected.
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

// Refills the fonts in the main menu bar; without a bar, or without a Format menu in it, nothing
// happens.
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
    // The action is copied out before the refill, as the item that holds it may not survive. An
    // empty submenu, or a first item without an action, falls back to the usual font action.
    std::string action = kSetFontAction;
    if (!fonts->actions().isEmpty()) {
        const std::string remembered = GetMenuItemAction(*fonts->actions().first());
        if (!remembered.empty())
            action = remembered;
    }
    FillFontMenu(*fonts, kFontMenuItemTag);
    // Every item gets the action, so whichever comes first can hand it to the next refill.
    for (QAction* item : fonts->actions()) {
        SetMenuItemAction(*item, action);
        item->setShortcut(QKeySequence());
    }
}
