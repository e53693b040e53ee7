/*
 * Lets the base command settle the item's state first, then only ever disables it, judged by the
 * first responder's undo manager.
 */
#include "OMUndoRedoCocoaCommand.h"

#include "OMChain.h"
#include "OMUndoManager.h"
#include "OVCommandUIObject.h"

bool OMUndoRedoCocoaCommand::UpdateUI(OVCommandUIObject& item)
{
    OMCocoaCommand::UpdateUI(item);
    const OMUndoManager* manager = GetChainUndoManager(GetFirstResponder());
    if (!manager || (GetAction() == "undo:" && !manager->CanUndo()) ||
        (GetAction() == "redo:" && !manager->CanRedo()))
        item.SetEnabled(false);
    return true;
}
