/*
 * Finds who judges and who runs a menu item, starting from a window's first responder.
 * RoutingChainOf builds the path afresh for each call: the Qt parents up to the top-level window,
 * then the window's document, the application and the delegate. ValidateMenuItem and
 * PerformMenuItem walk it in that same order, so keep them in step when the chain changes.
 * ConnectMenuItem leads an item's trigger to PerformMenuItem, at once or after the current event.
 * The application and delegate are shared raw pointers that are not owned here.
 */
#include "OMCommandRouting.h"

#include "CommandItemValidation.h"
#include "OMChain.h"
#include "OMCommandValidator.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMResponder.h"
#include "OMUndoManager.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace {

constexpr const char* kMenuItemActionProperty = "orvaneAction";

OMResponder*& ApplicationLink()
{
    static OMResponder* sApplication = nullptr;
    return sApplication;
}

OMResponder*& DelegateLink()
{
    static OMResponder* sDelegate = nullptr;
    return sDelegate;
}

// One link of a window's chain: a Qt object of the window, or one of the
// program's responders beyond it.
struct RoutingLink
{
    // One of the two is set, never both: the walks test mObject first and otherwise use mResponder
    // without a null check.
    QObject* mObject = nullptr;
    OMResponder* mResponder = nullptr;
};

OMNSDocument* DocumentOfWindow(const QWidget* window)
{
    const OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller || !window)
        return nullptr;
    // A closed document may still be listed, so it is passed over.
    for (OMNSDocument* document : controller->GetDocuments())
        if (!document->IsClosed() && document->GetWindowWidget() == window)
            return document;
    return nullptr;
}

std::vector<RoutingLink> RoutingChainOf(QWidget* window)
{
    std::vector<RoutingLink> links;
    // Without a window the chain holds just the application and the delegate, as far as they are
    // set.
    QWidget* topLevel = window ? window->window() : nullptr;
    for (QObject* link = GetFirstResponder(topLevel); link; link = link->parent()) {
        links.push_back({link, nullptr});
        // The top-level window ends the walk even if it has a parent: a dialog's parent may be
        // another window, whose links must not take the dialog's actions.
        if (link == topLevel)
            break;
    }
    if (OMNSDocument* document = DocumentOfWindow(topLevel))
        links.push_back({nullptr, document});
    if (OMResponder* application = ApplicationLink())
        links.push_back({nullptr, application});
    if (OMResponder* delegate = DelegateLink())
        links.push_back({nullptr, delegate});
    return links;
}

OMCommandValidator* ValidatorOf(const RoutingLink& link)
{
    if (link.mObject)
        return dynamic_cast<OMCommandValidator*>(link.mObject);
    return dynamic_cast<OMCommandValidator*>(link.mResponder);
}

// One action may stand for several items (the navigator's tabs, the
// commands of a pane's factory): a responder that also validates items
// tells which of them it carries out.
bool ResponderValidates(OMResponder& responder, QAction& item)
{
    // A responder that does not validate items counts as agreeing, since it already takes the
    // action.
    if (!responder.RespondsToAction(kValidateMenuItemAction))
        return true;
    return responder.PerformAction(kValidateMenuItemAction, &item);
}

// Set on a menu while it closes for a choice, until the event loop is back:
// the item it triggers in that event is run after the event.
constexpr const char* kMenuClosingProperty = "orvaneMenuClosing";
constexpr const char* kMenuWatchedProperty = "orvaneMenuClosingWatched";

void WatchMenuClosing(QMenu& menu)
{
    // Several items share a menu and each one asks for the watch; the property keeps the menu to a
    // single connection.
    if (menu.property(kMenuWatchedProperty).toBool())
        return;
    menu.setProperty(kMenuWatchedProperty, true);
    QObject::connect(&menu, &QMenu::aboutToHide, &menu, [menu = &menu] {
        menu->setProperty(kMenuClosingProperty, true);
        // The menu is the context of the queued call, so Qt drops the reset if the menu is
        // destroyed first.
        QMetaObject::invokeMethod(
            menu, [menu] { menu->setProperty(kMenuClosingProperty, false); }, Qt::QueuedConnection);
    });
}

bool IsChosenInClosingMenu(const QAction& item)
{
    // An item can sit in several menus; one that is closing is enough. Triggered by a shortcut
    // with no menu closing, it finds none and runs at once.
    for (QObject* object : item.associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object);
            menu && menu->property(kMenuClosingProperty).toBool())
            return true;
    return false;
}

bool IsUndoOrRedo(const std::string& action)
{
    return action == "undo:" || action == "redo:";
}

} // namespace

void SetApplicationResponder(OMResponder* application)
{
    ApplicationLink() = application;
}

OMResponder* GetApplicationResponder()
{
    return ApplicationLink();
}

void SetDelegateResponder(OMResponder* delegate)
{
    DelegateLink() = delegate;
}

OMResponder* GetDelegateResponder()
{
    return DelegateLink();
}

void SetMenuItemAction(QAction& item, const std::string& action)
{
    item.setProperty(kMenuItemActionProperty, QString::fromStdString(action));
}

std::string GetMenuItemAction(const QAction& item)
{
    // An item that was never given an action reads as the empty string, and UpdateMenu leaves the
    // state of such an item alone.
    return item.property(kMenuItemActionProperty).toString().toStdString();
}

bool ValidateMenuItem(QAction& item, QWidget* window)
{
    const std::string action = GetMenuItemAction(item);
    // These two stay enabled whatever the chain holds, even without a window.
    if (action == kCloseAction || action == kTerminateAction)
        return true;
    for (const RoutingLink& link : RoutingChainOf(window)) {
        if (OMCommandValidator* validator = ValidatorOf(link)) {
            bool known = false;
            // Only a validator that knows the item settles it. Otherwise the same link is still
            // asked about the action, and then the walk goes on.
            const bool enabled = ValidateCommandUIItem(&item, *validator, &known);
            if (known)
                return enabled;
        }
        // An item without an action can be settled by a validator alone, so the rest of the loop
        // is skipped for it.
        if (action.empty())
            continue;
        if (link.mObject) {
            // A window whose own responder does not take the action still
            // answers for its undo manager, with its history's state.
            auto* responder = dynamic_cast<OMResponder*>(link.mObject);
            // This has to come before LinkTakesAction, which also says yes to an attached manager
            // and would enable Undo with nothing to undo.
            if (IsUndoOrRedo(action) && (!responder || !responder->RespondsToAction(action)))
                if (const OMUndoManager* manager = OMUndoManager::AttachedTo(link.mObject)) {
                    if (action == "undo:")
                        manager->UpdateUndoAction(item);
                    else
                        manager->UpdateRedoAction(item);
                    // The manager has set the item itself; the state is read back so that
                    // UpdateMenu sets the same one again.
                    return item.isEnabled();
                }
            if (LinkTakesAction(*link.mObject, action)) {
                if (responder && responder->RespondsToAction(action))
                    return ResponderValidates(*responder, item);
                // A plain Qt slot has nobody to ask about the item's state, so having the slot is
                // enough.
                return true;
            }
        } else if (link.mResponder->RespondsToAction(action)) {
            return ResponderValidates(*link.mResponder, item);
        }
    }
    return false;
}

void UpdateMenu(QMenu& menu, QWidget* window)
{
    for (QAction* item : menu.actions()) {
        if (item->isSeparator() || item->menu())
            continue;
        if (GetMenuItemAction(*item).empty())
            continue;
        // The menu may go while an item is validated (a window closing).
        QPointer<QAction> guard(item);
        const bool enabled = ValidateMenuItem(*item, window);
        if (guard)
            guard->setEnabled(enabled);
    }
}

bool PerformMenuItem(QAction& item, QWidget* window)
{
    const std::string action = GetMenuItemAction(item);
    if (action.empty()) {
        item.trigger();
        return true;
    }
    // Close skips the chain and goes to the top-level window around the given widget.
    if (action == kCloseAction) {
        QWidget* topLevel = window ? window->window() : nullptr;
        if (!topLevel)
            return false;
        topLevel->close();
        return true;
    }
    for (const RoutingLink& link : RoutingChainOf(window)) {
        // The first link that takes the action runs it. One of the program's
        // responders tells whether the command was carried out: a command
        // its factory does not know must not pass for one that ran.
        if (link.mObject) {
            // A responder is called here and not through PerformActionAtLink, which answers true
            // whatever the responder's PerformAction returned. Its false ends the walk too; no
            // later link is tried.
            if (auto* responder = dynamic_cast<OMResponder*>(link.mObject);
                responder && responder->RespondsToAction(action))
                return responder->PerformAction(action, &item);
            if (PerformActionAtLink(*link.mObject, action, &item))
                return true;
        } else if (link.mResponder->RespondsToAction(action)) {
            return link.mResponder->PerformAction(action, &item);
        }
    }
    return false;
}

void ConnectMenuItem(QAction& item, QWidget& window)
{
    // The parent menu and the associated ones may be the same menu; the second call then does
    // nothing.
    if (auto* menu = qobject_cast<QMenu*>(item.parent()))
        WatchMenuClosing(*menu);
    for (QObject* object : item.associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(object))
            WatchMenuClosing(*menu);
    // The item may outlive the window, so the handler holds a guarded pointer that turns null when
    // the window is destroyed.
    QPointer<QWidget> target(&window);
    QObject::connect(&item, &QAction::triggered, &item, [item = &item, target] {
        if (!target)
            return;
        if (!IsChosenInClosingMenu(*item)) {
            PerformMenuItem(*item, target);
            return;
        }
        // The item is the context, so the call is dropped if the item goes first. The window is
        // checked again inside, as it may go before the queue is served.
        QMetaObject::invokeMethod(
            item,
            [item, target] {
                if (target)
                    PerformMenuItem(*item, target);
            },
            Qt::QueuedConnection);
    });
}
