#include "OVToggleDualDialogueCommand.h"

#include "OVCommandUIObject.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVException.h"
#include "OVNotificationCenter.h"
#include "OVQuireUndo.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVScriptNotifications.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "OVUndoable.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

OVToggleDualDialogueCommand::OVToggleDualDialogueCommand(OVTextInterface* text)
    : mText(dynamic_cast<OVSPText*>(text))
{}

OVToggleDualDialogueCommand::~OVToggleDualDialogueCommand() = default;

bool OVToggleDualDialogueCommand::FindDualDialogueAtSelection(OVEmbeddedRef* found) const
{
    if (!mText)
        return false;
    const OVEmbeddedRef item =
        mText->GetEmbeddedRefAt(OVTextPosition(mText->GetSelection().mStart));
    if (found)
        *found = item;
    return item.GetType() == OVEmbeddedRef::kDualDialogue;
}

int OVToggleDualDialogueCommand::Toggle()
{
    if (!mText)
        return kNothingDone;
    const int start = mText->GetSelection().mStart;
    OVEmbeddedRef item(0, 0, 0);
    int result = kRefused;
    if (FindDualDialogueAtSelection(&item)) {
        try {
            OVEmbeddedDualDialogue block(item.GetHandle(), mText);
            result = mText->ExpandDualDialogue(block, OVTextPosition(start));
        } catch (const OVException&) {
            // A block that does not read stays as it is.
            result = kRefused;
        }
    } else {
        result = mText->InsertDualDialogue(OVTextPosition(start));
    }
    if (OVSPTextScript* script = mText->GetScript())
        script->RebuildScenes();
    return result;
}

bool OVToggleDualDialogueCommand::Execute()
{
    PostUsageEvent("Dual Dialogue");
    if (!mText)
        return true;
    // The step records the edits as the toggle makes them, so it stands
    // open around the toggle; a toggle that changed nothing records nothing
    // and leaves no step behind.
    // The script answers the step when the program installed its own undo
    // objects (which replay the toggle); the text's record otherwise.
    OVUndoable* undoable = dynamic_cast<OVUndoable*>(mText->GetScript());
    if (!undoable)
        undoable = mText;
    int result = kNothingDone;
    {
        StUndoGroup group(undoable, kUndoDualDialogue);
        result = Toggle();
        // A replaying step undoes from the range the toggle left selected;
        // the text's record keeps edits only.
        OVUndoMgr* manager = undoable->GetUndoMgr();
        if (result >= 0 && manager && !dynamic_cast<OVQuireUndo*>(manager->GetOpenGroup())) {
            const OVGenericRange<int> selection = mText->GetSelection();
            OVUndoable::TrackEdit(undoable, kUndoDualDialogue,
                                  reinterpret_cast<const OVKey*>(&selection), nullptr);
        }
    }
    if (result == kNothingDone)
        return true;
    if (result == kRefused)
        return false;
    // Under the script's sender, which the windows and the navigator
    // follow.
    OVSPTextScript* script = mText->GetScript();
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(kScriptChangedNotification,
                     script ? script->GetSender()
                            : static_cast<const void*>(static_cast<OVTextInterface*>(mText)));
    return true;
}

bool OVToggleDualDialogueCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(true);
    return true;
}
