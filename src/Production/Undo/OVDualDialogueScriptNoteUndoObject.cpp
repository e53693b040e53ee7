/*
 * Keeps a copy of one dual-dialogue block with its text offset, and on undo writes the copy into
 * the block found at that offset. TrackEdit takes the copy and must run before the block is
 * changed. Undo uses the same method on the opposite step, so undo and redo swap the two contents.
 */
#include "OVDualDialogueScriptNoteUndoObject.h"

#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVException.h"
#include "OVNotificationCenter.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVTextPosition.h"

#include <cstdint>

namespace {

const char kDualDialogueBlockUndoName[] = "Delete";

} // namespace

OVDualDialogueScriptNoteUndoObject::OVDualDialogueScriptNoteUndoObject(OVScript& script)
    : OVScenePropertyUndoObject(kCommandId, script), mText(script.GetText())
{}

OVDualDialogueScriptNoteUndoObject::~OVDualDialogueScriptNoteUndoObject() = default;

const OVKey* OVDualDialogueScriptNoteUndoObject::PositionAsKey(std::int32_t position)
{
    // The offset travels in the pointer's own value and is never dereferenced: offset 120 becomes
    // a pointer of value 120. Offset 0 becomes null, which is why TrackEdit does not reject a null
    // key.
    return reinterpret_cast<const OVKey*>(static_cast<std::intptr_t>(position));
}

void OVDualDialogueScriptNoteUndoObject::TrackEdit(int kind, const OVKey* key,
                                                   const std::string* /*text*/)
{
    if (kind != kCommandId || !mText)
        return;
    const auto position = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(key));
    // In a text of length 50 the offsets 0 to 49 pass.
    if (position < 0 || position >= mText->GetTextLength())
        return;
    const OVEmbeddedRef item = mText->GetEmbeddedRefAt(OVTextPosition(position));
    if (item.GetType() != OVEmbeddedRef::kDualDialogue || !item.GetHandle())
        return;
    try {
        mSaved = std::make_unique<OVEmbeddedDualDialogue>(item.GetHandle(), mText);
        mPosition = position;
    } catch (const OVException&) {
        // A block that does not read cannot be put back.
        mSaved.reset();
    }
}

std::unique_ptr<OVUndoObject> OVDualDialogueScriptNoteUndoObject::Undo()
{
    // A saved block implies a position that was not negative, so only the upper bound is tested,
    // against the text's present length.
    if (!mText || !mSaved || mPosition >= mText->GetTextLength())
        return nullptr;
    OVEmbeddedRef item = mText->GetEmbeddedRefAt(OVTextPosition(mPosition));
    if (item.GetType() != OVEmbeddedRef::kDualDialogue || !item.GetHandle())
        return nullptr;
    auto opposite = std::make_unique<OVDualDialogueScriptNoteUndoObject>(GetScript());
    // The opposite must copy the present block before SaveToHandle overwrites it.
    opposite->TrackEdit(kCommandId, PositionAsKey(mPosition), nullptr);
    item.SaveToHandle(*mSaved);
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(kScriptChangedNotification, GetTextSender());
    return opposite;
}

std::string OVDualDialogueScriptNoteUndoObject::GetName() const
{
    return kDualDialogueBlockUndoName;
}
