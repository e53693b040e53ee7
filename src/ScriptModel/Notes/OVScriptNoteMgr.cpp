#include "OVScriptNoteMgr.h"

#include "OVNamedValue.h"
#include "OVStreamObjectVector.h"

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
