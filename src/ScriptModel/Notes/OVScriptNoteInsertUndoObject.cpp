/*
 * Reverses and repeats the making of one script note. TrackEdit stores the note's id and anchor
 * and passes text edits made during the same step to a nested text step. Undo then deletes or
 * remakes the note together with that text and returns an opposite step with mRemoves flipped, so
 * undo and redo alternate through the same method.
 */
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

// The text edit kinds (typing to an embedded insertion) whose records go to
// the nested text step.
constexpr int kFirstTextKind = 0;
constexpr int kLastTextKind = 5;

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
    // Replaces the selection the constructor has just read with the stored one, so that a redo
    // anchors the note in the same paragraph wherever the selection has gone since.
    opposite->mSelection = mSelection;
    opposite->mNoteId = mNoteId;
    opposite->mPosition = mPosition;
    return opposite;
}

std::unique_ptr<OVUndoObject> OVScriptNoteInsertUndoObject::Undo()
{
    if (!mNotes)
        return nullptr;
    // The text changed inside the step (upkeep the new note set off) came
    // after the note: it goes back before the note goes, and comes again
    // after the note is made afresh. Its opposite is kept for the next turn.
    std::unique_ptr<OVUndoObject> textOpposite;
    if (mRemoves) {
        if (mTextStep)
            textOpposite = mTextStep->Undo();
        if (const std::shared_ptr<OVScriptNote> note = mNotes->FindScriptNote(mNoteId))
            mNotes->DeleteScriptNote(note);
    } else {
        // The selection comes first because NewScriptNote anchors at the selection's paragraph.
        // With mNoteId 7 and mPosition 120 the call below is NewScriptNote(true, 7); with
        // mPosition -1 the note comes back unanchored.
        mText->SetSelection(OVRangeSpec(mSelection.mStart, mSelection.mEnd), false);
        mNoteId = mNotes->NewScriptNote(mPosition >= 0, mNoteId);
        if (mTextStep)
            textOpposite = mTextStep->Undo();
    }
    OVNotificationCenter::Instance()->Post(kScriptChangedNotification, mScript.GetSender());
    std::unique_ptr<OVScriptNoteInsertUndoObject> opposite = MakeOpposite();
    opposite->mTextStep = std::move(textOpposite);
    return opposite;
}

std::string OVScriptNoteInsertUndoObject::GetName() const
{
    return GetResourceString(kOrvaneScriptNoteInsertUndoStr);
}

void OVScriptNoteInsertUndoObject::TrackEdit(int kind, const OVKey* key, const std::string* text)
{
    if (kind == kKind) {
        // For this kind both pointers carry plain integers and must not be dereferenced.
        mNoteId = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(key));
        mPosition = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(text));
        mRemoves = true;
    } else if (kind >= kFirstTextKind && kind <= kLastTextKind) {
        // The first text edit creates the nested step and later ones join it, so that one undo
        // reverts them together.
        if (!mTextStep)
            mTextStep = mText->CreateUndoObject(kind);
        mTextStep->TrackEdit(kind, key, text);
    }
}

bool OVScriptNoteInsertUndoObject::IsEmpty() const
{
    return false;
}

bool OVScriptNoteInsertUndoObject::CanMerge(int, OVUndoObject*)
{
    // Merging is refused, so each inserted note stays an undo step of its own.
    return false;
}

bool OVScriptNoteInsertUndoObject::RecordsTextEdits() const
{
    return true;
}
