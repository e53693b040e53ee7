#include "OMChain.h"

#include "OMResponder.h"
#include "OMUndoManager.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QMetaObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace {

// The last menu bar that took the focus, and the widget it took it from.
QPointer<QMenuBar>& FocusTakingBar()
{
    static QPointer<QMenuBar> sBar;
    return sBar;
}

QPointer<QWidget>& FocusBeforeBar()
{
    static QPointer<QWidget> sBefore;
    return sBefore;
}

QWidget* FocusBeforeMenuBar(const QMenuBar& bar)
{
    return FocusTakingBar() == &bar ? FocusBeforeBar().data() : nullptr;
}

const std::string kUndoAction = "undo:";
const std::string kRedoAction = "redo:";

// The signature of the slot that stands for an action on a Qt object:
// "cut:" -> "cut()". Empty when the action has no such form.
QByteArray SlotSignature(const std::string& action)
{
    if (action.size() < 2 || action.back() != ':')
        return {};
    return QByteArray::fromStdString(action.substr(0, action.size() - 1)) + "()";
}

bool HasSlot(const QObject& object, const std::string& action)
{
    // A field that edits part of a document (a card's heading) leaves Undo
    // and Redo to the document.
    if ((action == kUndoAction || action == kRedoAction) &&
        object.property(kDocumentUndoProperty).toBool())
        return false;
    const QByteArray signature = SlotSignature(action);
    if (signature.isEmpty())
        return false;
    const QMetaObject* meta = object.metaObject();
    const int index = meta->indexOfMethod(signature.constData());
    return index >= 0 && meta->method(index).methodType() == QMetaMethod::Slot;
}

// A window with an attached undo manager takes Undo and Redo itself.
OMUndoManager* AttachedUndoManager(const QObject& object, const std::string& action)
{
    if (action != kUndoAction && action != kRedoAction)
        return nullptr;
    return OMUndoManager::AttachedTo(&object);
}

QObject* FindTaker(QObject* first, const std::string& action)
{
    for (QObject* link = first; link; link = link->parent())
        if (LinkTakesAction(*link, action))
            return link;
    return nullptr;
}

} // namespace

bool LinkTakesAction(const QObject& link, const std::string& action)
{
    if (auto* responder = dynamic_cast<const OMResponder*>(&link))
        if (responder->RespondsToAction(action))
            return true;
    return HasSlot(link, action) || AttachedUndoManager(link, action) != nullptr;
}

bool PerformActionAtLink(QObject& link, const std::string& action, QAction* item)
{
    if (auto* responder = dynamic_cast<OMResponder*>(&link))
        if (responder->RespondsToAction(action)) {
            responder->PerformAction(action, item);
            return true;
        }
    if (HasSlot(link, action)) {
        const QByteArray name = QByteArray::fromStdString(action.substr(0, action.size() - 1));
        return QMetaObject::invokeMethod(&link, name.constData());
    }
    if (OMUndoManager* manager = AttachedUndoManager(link, action)) {
        if (action == kUndoAction)
            manager->Undo();
        else
            manager->Redo();
        return true;
    }
    return false;
}

void WatchMenuBarFocus()
{
    static bool sWatching = false;
    if (sWatching || !qApp)
        return;
    sWatching = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        if (auto* bar = qobject_cast<QMenuBar*>(now);
            bar && old && !qobject_cast<QMenuBar*>(old) && !qobject_cast<QMenu*>(old)) {
            FocusTakingBar() = bar;
            FocusBeforeBar() = old;
        }
    });
}

QObject* GetFirstResponder(QWidget* window)
{
    if (!window)
        return nullptr;
    QWidget* focus = window->focusWidget();
    // A menu bar opened from the keyboard holds the focus while its menus
    // show: their items answer to the widget it took the focus from, as
    // when the menu is opened with the mouse.
    if (auto* bar = qobject_cast<QMenuBar*>(focus))
        if (QWidget* before = FocusBeforeMenuBar(*bar); before && before->window() == window)
            return before;
    if (focus)
        return focus;
    return window;
}

bool ChainRespondsToSelector(QObject* first, const std::string& action)
{
    return FindTaker(first, action) != nullptr;
}

bool ValidateThroughChain(QObject* first, QAction* item, const std::string& validator)
{
    QObject* taker = FindTaker(first, validator);
    if (!taker)
        return false;
    if (auto* responder = dynamic_cast<OMResponder*>(taker))
        if (responder->RespondsToAction(validator))
            return responder->PerformAction(validator, item);
    // Qt objects have no validators of these names.
    return false;
}

bool TryToPerform(QObject* first, const std::string& action, QAction* item)
{
    QObject* taker = FindTaker(first, action);
    return taker && PerformActionAtLink(*taker, action, item);
}

OMUndoManager* GetChainUndoManager(QObject* first)
{
    for (QObject* link = first; link; link = link->parent()) {
        if (auto* responder = dynamic_cast<OMResponder*>(link))
            if (OMUndoManager* manager = responder->GetUndoManager())
                return manager;
        if (OMUndoManager* manager = OMUndoManager::AttachedTo(link))
            return manager;
    }
    return nullptr;
}
