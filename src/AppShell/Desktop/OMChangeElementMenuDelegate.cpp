/*
 * Refills a menu from the front script whenever the menu is about to show, so its items follow the
 * script's current elements and caret. AttachTo gives a menu one delegate, which connects itself
 * to the signal and dies with the menu as its QObject child. An item carries its element's name
 * apart from its title.
 */
#include "OMChangeElementMenuDelegate.h"

#include "FormatMenu.h"
#include "FrontScript.h"
#include "OMCommandRouting.h"
#include "OMStringConversion.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpecStartOrEnd.h"
#include "OVScript.h"
#include "OVTextPosition.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

#include <string>

namespace {

constexpr const char* kChangeElementDelegateName = "OrvaneChangeElementMenuDelegate";

} // namespace

OMChangeElementMenuDelegate* OMChangeElementMenuDelegate::AttachTo(QMenu& menu)
{
    // The class declares no Q_OBJECT, so findChild tells it from other children by object name
    // alone; the constructor must set this same name, or each call would add another delegate.
    if (auto* existing = menu.findChild<OMChangeElementMenuDelegate*>(
            QString::fromLatin1(kChangeElementDelegateName), Qt::FindDirectChildrenOnly))
        return existing;
    return new OMChangeElementMenuDelegate(menu);
}

OMChangeElementMenuDelegate::OMChangeElementMenuDelegate(QMenu& menu) : QObject(&menu), mMenu(&menu)
{
    setObjectName(QString::fromLatin1(kChangeElementDelegateName));
    QObject::connect(&menu, &QMenu::aboutToShow, this, [this] { BuildElementsMenu(); });
}

void OMChangeElementMenuDelegate::BuildElementsMenu()
{
    if (!mMenu)
        return;
    mMenu->clear();
    OVScript* script = GetFrontScript();
    if (!script)
        return;
    const OVElement* current =
        script->GetElementAt(OVTextPosition(OVRangeSpecStartOrEnd(0, kSelectionRangeSpec)));
    const std::string currentName = current ? current->GetName() : std::string();
    for (const OVElement& element : script->GetElementList().GetElements()) {
        const std::string name = element.GetName();
        QAction* item = mMenu->addAction(StdStringToQString(EscapedMenuTitle(name)));
        item->setData(kChangeElementMenuTag);
        // The title has its ampersands doubled, so the property keeps the plain name: "A&B" is
        // titled "A&&B".
        item->setProperty(kElementNameProperty, StdStringToQString(name));
        SetMenuItemAction(*item, kChangeElementAction);
        item->setCheckable(true);
        item->setChecked(current && name == currentName);
    }
}
