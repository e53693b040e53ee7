/*
 * Answers undo and redo questions from a document's history and keeps one process-wide list of
 * which manager belongs to which window. Titles and enabled states are worked out from the history
 * at each call, so menu items must be updated again after it changes. AttachToWindow fills the
 * list, ForObject searches it while climbing an object's parents, and the destructor takes the
 * manager out.
 */
#include "OMUndoManager.h"

#include "OMCommandUIObject.h"
#include "OVCommandUIObject.h"
#include "OVCoreStrings.h"
#include "OVStringResourceMgr.h"
#include "OVUndoMgr.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Which undo manager each window has. Entries of windows that are gone are
// skipped and dropped as they are met. Never destroyed: documents closed by
// another static's exit handler (the document controller's, when the display
// goes away under the program) still detach their managers from it.
std::vector<std::pair<QPointer<QWidget>, OMUndoManager*>>& Attachments()
{
    static auto* sAttachments = new std::vector<std::pair<QPointer<QWidget>, OMUndoManager*>>;
    return *sAttachments;
}

void DropStaleAttachments()
{
    auto& attachments = Attachments();
    // A QPointer becomes null when its widget is destroyed, which is how the entry of a vanished
    // window is recognised.
    attachments.erase(std::remove_if(attachments.begin(), attachments.end(),
                                     [](const auto& entry) { return entry.first.isNull(); }),
                      attachments.end());
}

void UpdateAction(QAction& action, bool enabled, const std::string& title)
{
    OVCommandUIObject item(new OMCommandUIObject(&action));
    item.SetText(title);
    item.SetEnabled(enabled);
}

} // namespace

OMUndoManager::OMUndoManager(OVUndoMgr* undoMgr) : mUndoMgr(undoMgr) {}

OMUndoManager::~OMUndoManager()
{
    auto& attachments = Attachments();
    // The list holds plain manager pointers, so an entry left behind would let AttachedTo hand out
    // a destroyed manager. One manager may serve several windows, hence all its entries go.
    attachments.erase(std::remove_if(attachments.begin(), attachments.end(),
                                     [this](const auto& entry) { return entry.second == this; }),
                      attachments.end());
}

bool OMUndoManager::CanUndo() const
{
    return mUndoMgr && mUndoMgr->CanUndo();
}

bool OMUndoManager::CanRedo() const
{
    return mUndoMgr && mUndoMgr->CanRedo();
}

void OMUndoManager::Undo()
{
    if (mUndoMgr)
        mUndoMgr->Undo();
}

void OMUndoManager::Redo()
{
    if (mUndoMgr)
        mUndoMgr->Redo();
}

std::string OMUndoManager::GetUndoMenuItemTitle() const
{
    // CanUndo is true only with a history, so mUndoMgr needs no null check of its own here.
    return CanUndo() ? mUndoMgr->GetUndoTitle() : GetResourceString(kCoreUndoNothingStr);
}

std::string OMUndoManager::GetRedoMenuItemTitle() const
{
    return CanRedo() ? mUndoMgr->GetRedoTitle() : GetResourceString(kCoreRedoNothingStr);
}

void OMUndoManager::UpdateUndoAction(QAction& action) const
{
    // With no step to undo, the item is disabled and shows the "nothing to undo" text.
    UpdateAction(action, CanUndo(), GetUndoMenuItemTitle());
}

void OMUndoManager::UpdateRedoAction(QAction& action) const
{
    UpdateAction(action, CanRedo(), GetRedoMenuItemTitle());
}

void OMUndoManager::AttachToWindow(QWidget* window)
{
    if (!window)
        return;
    DropStaleAttachments();
    auto& attachments = Attachments();
    // Overwriting a found entry keeps one manager per window; the replaced manager stays attached
    // to its other windows.
    const auto found = std::find_if(attachments.begin(), attachments.end(),
                                    [window](const auto& entry) { return entry.first == window; });
    if (found != attachments.end())
        found->second = this;
    else
        attachments.emplace_back(window, this);
}

OMUndoManager* OMUndoManager::ForObject(const QObject* object)
{
    // The object itself is tried first, so the nearest attachment wins: a button in a dialog with
    // its own manager gets that one, not the manager of the dialog's parent window.
    for (; object; object = object->parent())
        if (OMUndoManager* manager = AttachedTo(object))
            return manager;
    return nullptr;
}

OMUndoManager* OMUndoManager::AttachedTo(const QObject* object)
{
    if (!object)
        return nullptr;
    DropStaleAttachments();
    for (const auto& entry : Attachments())
        if (entry.first.data() == object)
            return entry.second;
    return nullptr;
}
