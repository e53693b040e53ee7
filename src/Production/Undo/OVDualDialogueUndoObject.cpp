/*
 * Undoes by repetition: it stores a range and no content, selects that range and runs the
 * dual-dialogue toggle again. The selection the toggle leaves becomes the range of the opposite
 * step, so redo works the same way.
 */
#include "OVDualDialogueUndoObject.h"

#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVStringResourceMgr.h"
#include "OVToggleDualDialogueCommand.h"
#include "StSuspendUndoGroups.h"

#include <cstdint>

// Without a text the range keeps its negative start, which makes Undo answer null.
OVDualDialogueUndoObject::OVDualDialogueUndoObject(OVScript& script)
    : OVScenePropertyUndoObject(kCommandId, script), mText(script.GetText()), mRange(-1, -1)
{
    if (mText)
        mRange = mText->GetSelection();
}

OVDualDialogueUndoObject::~OVDualDialogueUndoObject() = default;

// Passes the address of the caller's range, which must stay alive until TrackEdit has copied it.
const OVKey* OVDualDialogueUndoObject::RangeAsKey(const OVGenericRange<int>& range)
{
    return reinterpret_cast<const OVKey*>(&range);
}

void OVDualDialogueUndoObject::TrackEdit(int kind, const OVKey* key, const std::string* /*text*/)
{
    // The value -1 is a marker and not an address, so it has to be caught before the key is
    // dereferenced.
    if (kind != kCommandId || !key ||
        reinterpret_cast<std::intptr_t>(key) == static_cast<std::intptr_t>(-1))
        return;
    mRange = *reinterpret_cast<const OVGenericRange<int>*>(key);
}

std::unique_ptr<OVUndoObject> OVDualDialogueUndoObject::Undo()
{
    if (!mText || mRange.mStart < 0)
        return nullptr;
    auto opposite = std::make_unique<OVDualDialogueUndoObject>(GetScript());
    mText->SetSelection(OVRangeSpec(mRange.mStart, mRange.mEnd), true);
    int result = OVToggleDualDialogueCommand::kNothingDone;
    {
        // The toggle's own edits are this step's, not new ones.
        StSuspendUndoGroups suspendedText(mText->GetUndoMgr());
        // Both undo managers are suspended only within this block, so recording is back on before
        // the notification goes out.
        StSuspendUndoGroups suspendedScript(GetScript().GetUndoMgr());
        result = OVToggleDualDialogueCommand(mText).Toggle();
    }
    if (result < 0)
        return nullptr;
    // Replaces the selection the constructor recorded before the toggle ran, since the toggle may
    // have changed what that range covered.
    opposite->mRange = mText->GetSelection();
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(kScriptChangedNotification, GetTextSender());
    return opposite;
}

std::string OVDualDialogueUndoObject::GetName() const
{
    return GetResourceString(kOrvaneDualDialogueUndoStr);
}
