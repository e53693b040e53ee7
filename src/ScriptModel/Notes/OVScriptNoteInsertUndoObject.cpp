#include "OVScriptNoteInsertUndoObject.h"

#include "OVAssert.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "OVStringResourceMgr.h"

#include <cstdint>
#include <utility>

namespace {

// The text-deletion kind whose records go to the nested text step.
constexpr int kDeleteKind = 3;

} // namespace

OVScriptNoteInsertUndoObject::OVScriptNoteInsertUndoObject(OVScript& script)
    : mScript(script), mText(script.GetText()), mNotes(mText ? mText->GetScriptNoteMgr() : nullptr)
{
    OV_ASSERT(mText != nullptr);
    mSelection = mText->GetSelection();
}

OVScriptNoteInsertUndoObject::~OVScriptNoteInsertUndoObject() = default;

std::unique_ptr<OVUndoObject> OVScriptNoteInsertUndoObject::CreateScriptUndoObject(int commandId,
                                                                                   OVScript& script)
{
    if (commandId == kKind && script.GetText())
        return std::make_unique<OVScriptNoteInsertUndoObject>(script);
    return nullptr;
}

std::unique_ptr<OVScriptNoteInsertUndoObject> OVScriptNoteInsertUndoObject::MakeOpposite()
{
    auto opposite = std::make_unique<OVScriptNoteInsertUndoObject>(mScript);
    opposite->mRemoves = !mRemoves;
    opposite->mSelection = mSelection;
    opposite->mNoteId = mNoteId;
    opposite->mPosition = mPosition;
    opposite->mTextStep = std::move(mTextStep);
    return opposite;
}

std::unique_ptr<OVUndoObject> OVScriptNoteInsertUndoObject::Undo()
{
    if (!mNotes)
        return nullptr;
    if (mRemoves) {
        const std::shared_ptr<OVScriptNote> note = mNotes->FindScriptNote(mNoteId);
        OV_ASSERT(note != nullptr);
        mNotes->DeleteScriptNote(note);
        // The text the note brought goes with it; its own opposite is not
        // kept, the redo makes the note afresh.
        if (mTextStep)
            mTextStep->Undo();
    } else {
        mText->SetSelection(OVRangeSpec(mSelection.mStart, mSelection.mEnd), false);
        mNoteId = mNotes->NewScriptNote(mPosition >= 0, mNoteId);
    }
    OVNotificationCenter::Instance()->Post(kScriptChangedNotification, mScript.GetSender());
    return MakeOpposite();
}

std::string OVScriptNoteInsertUndoObject::GetName() const
{
    return GetResourceString(kOrvaneScriptNoteInsertUndoStr);
}

void OVScriptNoteInsertUndoObject::TrackEdit(int kind, const OVKey* key, const std::string* text)
{
    if (kind == kKind) {
        mNoteId = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(key));
        mPosition = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(text));
        mRemoves = true;
    } else if (kind == kDeleteKind) {
        if (!mTextStep)
            mTextStep = mText->CreateUndoObject(kDeleteKind);
        mTextStep->TrackEdit(kind, key, text);
    }
}

bool OVScriptNoteInsertUndoObject::IsEmpty() const
{
    return false;
}

bool OVScriptNoteInsertUndoObject::CanMerge(int, OVUndoObject*)
{
    return false;
}
