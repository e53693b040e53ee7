/*
 * Carries out Undo and Redo on the document's undo manager and sets the matching menu items from
 * that same manager. The manager is fetched and checked for null on each call, so none is kept
 * between calls.
 */
#include "OVUndoCmdHandler.h"

#include "OVApp.h"
#include "OVCommandUIObject.h"
#include "OVCoreStrings.h"
#include "OVStringResourceMgr.h"
#include "OVTextInterface.h"
#include "OVUndoMgr.h"

OVUndoCmdHandler::~OVUndoCmdHandler() = default;

void OVUndoCmdHandler::Undo()
{
    if (OVUndoMgr* manager = GetUndoMgr())
        manager->Undo();
}

void OVUndoCmdHandler::Redo()
{
    if (OVUndoMgr* manager = GetUndoMgr())
        manager->Redo();
}

bool OVUndoCmdHandler::UpdateCommand(OVCommandUIObject& item)
{
    switch (item.GetTag()) {
    case kUndoCommandId:
        UpdateUndo(item);
        return true;
    case kRedoCommandId:
        UpdateRedo(item);
        return true;
    default:
        return false;
    }
}

void OVUndoCmdHandler::UpdateUndo(OVCommandUIObject& item)
{
    OVUndoMgr* manager = GetUndoMgr();
    OVTextInterface* text = GetTextInterface();
    // A missing text does not hold Undo back, only a secure one does. With mEnabled off the item
    // looks just as it does for an empty history.
    if (manager != nullptr && mEnabled && (text == nullptr || !text->IsSecure()) &&
        manager->CanUndo())
        SetState(item, true, manager->GetUndoTitle());
    else
        SetState(item, false, GetResourceString(kCoreUndoNothingStr));
}

void OVUndoCmdHandler::UpdateRedo(OVCommandUIObject& item)
{
    OVUndoMgr* manager = GetUndoMgr();
    if (manager != nullptr && mEnabled && manager->CanRedo())
        SetState(item, true, manager->GetRedoTitle());
    else
        SetState(item, false, GetResourceString(kCoreRedoNothingStr));
}

void OVUndoCmdHandler::SetState(OVCommandUIObject& item, bool enabled, const std::string& title)
{
    const OVApp* app = OVApp::GetApp();
    // An application that keeps its command titles gets only the enabled state; without an
    // application the title is set.
    if (app == nullptr || !app->KeepsCommandTitles())
        item.SetText(title);
    item.SetEnabled(enabled);
}
