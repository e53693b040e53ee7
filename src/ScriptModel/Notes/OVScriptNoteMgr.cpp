#include "OVScriptNoteMgr.h"

#include "OVAssert.h"
#include "OVNamedValue.h"
#include "OVNotificationCenter.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVStreamObjectVector.h"
#include "OVTextLocker.h"

#include <algorithm>

namespace {

// Shared by every manager, so that ids are unique across the open scripts.
std::int32_t gNextNoteId = 1;

} // namespace

OVScriptNoteMgr::OVScriptNoteMgr(OVQuireText* text)
    : mLastId(-1), mText(text), mScriptNotesHidden(false), mOmittedScenesHidden(false),
      mCurrentNoteMarker(0), mDirty(true), mNotified(false), mNoteTypes{"None"},
      mNewNoteColor(kColorBlack)
{}

OVScriptNoteMgr::~OVScriptNoteMgr() = default;

void OVScriptNoteMgr::Read(OVIStream& stream)
{
    OVStreamObjectVector<OVNoteMarker> markers(&mNoteMarkers);
    ReadNamedObject(stream, "NoteMarkers", markers);
    ReadNamedValue(stream, "CurrentNoteMarker", mCurrentNoteMarker);
    ReadNamedValue(stream, "ScriptNotesHidden", mScriptNotesHidden);
}

void OVScriptNoteMgr::Write(OVOStream& stream)
{
    OVStreamObjectVector<OVNoteMarker> markers(&mNoteMarkers);
    WriteNamedObject(stream, "NoteMarkers", markers);
    WriteNamedValue(stream, "CurrentNoteMarker", mCurrentNoteMarker);
    WriteNamedValue(stream, "ScriptNotesHidden", mScriptNotesHidden);
}

std::shared_ptr<OVScriptNote> OVScriptNoteMgr::FindScriptNote(std::int32_t id) const
{
    if (id == -1)
        return nullptr;
    const auto found = mNotes.find(id);
    return found == mNotes.end() ? nullptr : found->second;
}

void OVScriptNoteMgr::SetNoteMap(const NoteMap& notes)
{
    mNotes = notes;
    mDirty = true;
}

void OVScriptNoteMgr::SetCurrentNoteMarker(std::int32_t index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < mNoteMarkers.size())
        mCurrentNoteMarker = index;
}

std::int32_t OVScriptNoteMgr::TakeId()
{
    mLastId = gNextNoteId++;
    return mLastId;
}

OVSPParagraphDataMgr* OVScriptNoteMgr::GetRuns() const
{
    return mText ? dynamic_cast<OVSPParagraphDataMgr*>(mText->GetParagraphDataMgr()) : nullptr;
}

void OVScriptNoteMgr::AnchorScriptNote(const std::shared_ptr<OVScriptNote>& note)
{
    OV_ASSERT(note != nullptr);
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!runs)
        return;
    OVTextLocker locker(mText, true);
    const std::int32_t start = mText->GetParagraphRange(mText->GetSelection().mStart).mStart;
    OVSPParagraphRun* run = runs->FindRunAt(start);
    if (!run) {
        run = runs->InsertRunAt(start);
        runs->UpdateRunRange(*run, false, 0, start);
    }
    if (note->GetId() <= 0)
        note->SetId(TakeId());
    run->AddScriptNoteID(note->GetId());
    UpdateNoteIndexes();
}

void OVScriptNoteMgr::UnanchorScriptNote(const std::shared_ptr<OVScriptNote>& note)
{
    OV_ASSERT(note != nullptr);
    if (!mText)
        return;
    OVTextLocker locker(mText, true);
    if (GetRuns() && DetachNoteFromRun(note->GetId())) {
        note->SetIndex(-1);
        UpdateNoteIndexes();
        mDirty = true;
    }
}

bool OVScriptNoteMgr::DetachNoteFromRun(std::int32_t id)
{
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!runs)
        return false;
    for (int i = 0; OVSPParagraphRun* run = runs->GetRun(i); ++i) {
        const std::vector<int> ids = run->GetScriptNoteIDs();
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
            run->RemoveScriptNoteID(id);
            return true;
        }
    }
    return false;
}

void OVScriptNoteMgr::DeleteScriptNote(const std::shared_ptr<OVScriptNote>& note)
{
    OV_ASSERT(note != nullptr);
    const std::int32_t id = note->GetId();
    DetachNoteFromRun(id);
    mNotes.erase(id);
    UpdateNoteIndexes();
}

void OVScriptNoteMgr::UpdateNoteIndexes()
{
    OVSPParagraphDataMgr* runs = GetRuns();
    if (!runs)
        return;
    for (const auto& [id, note] : mNotes) {
        note->SetIndex(-1);
        note->SetPageLabel("");
        note->SetSceneNumber("");
    }
    auto* script = dynamic_cast<OVSPText*>(mText);
    std::int32_t index = 1;
    for (int i = 0; const OVSPParagraphRun* run = runs->GetRun(i); ++i) {
        const std::int32_t start = run->GetRange().mStart;
        for (const int id : run->GetScriptNoteIDs()) {
            const std::shared_ptr<OVScriptNote> note = FindScriptNote(id);
            if (!note)
                continue;
            note->SetIndex(index++);
            note->SetPageLabel(mText->GetPageLabel(start, true));
            if (script)
                note->SetSceneNumber(script->GetTextData().mSceneNumberMgr.GetSceneNumber(start));
        }
    }
    if (!mNotified) {
        const OVSPTextScript* owner = script ? script->GetScript() : nullptr;
        OVNotificationCenter::Instance()->Post(kAllNoteDataUpdatedNotification,
                                               owner ? owner->GetSender() : nullptr);
    }
    mDirty = false;
    mNotified = true;
}
