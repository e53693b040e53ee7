#pragma once

#include "OVScriptUndo.h"

#include <cstdint>
#include <functional>
#include <memory>

class OVScriptNote;

// The steps of one script note: which note (by id), where it was anchored
// (-1 for nowhere) and when it was last modified, so that undoing never
// counts as a change of the note.
class OVScriptNotePropertiesUndoObject : public OVScriptUndo
{
public:
    OVScriptNotePropertiesUndoObject(int commandId, OVScript& script);
    ~OVScriptNotePropertiesUndoObject() override;

    // Only the step's own command id counts: the note id travels in the key
    // and the anchor position in the text, as integers. The note is looked
    // up in the script's note manager; nothing is recorded without it.
    void TrackEdit(int kind, const OVKey* key, const std::string* text) override;

    std::int32_t GetNoteId() const { return mNoteId; }
    std::int32_t GetPosition() const { return mPosition; }
    std::int64_t GetSavedModificationTime() const { return mModified; }

    // The integers of TrackEdit as its pointer arguments.
    static const OVKey* IdAsKey(std::int32_t id);
    static const std::string* PositionAsText(std::int32_t position);

protected:
    // The recorded note in the script's manager; null when it is gone.
    std::shared_ptr<OVScriptNote> FindNote() const;
    // Puts the saved modification time back on the note.
    void RestoreModificationTime(OVScriptNote& note) const;
    // "Doc Modified" (from the script), "Script Note Data Updated" with the
    // note's id (from the script text), "General Refresh Navigator" (from
    // the script).
    void PostNoteChanged() const;
    // Records the note itself; the base keeps id, position and time.
    virtual void RecordNote(const OVScriptNote& note);
    // Runs the action (which anchors at the selection's start) with the
    // script text's caret at the position, then puts the writer's selection
    // back.
    void AtPosition(std::int32_t position, const std::function<void()>& action) const;
    // The undo of a property: the opposite records the note's present
    // value, the restore puts the saved one back, the modification time
    // goes back too and the change is posted. Null when the note is gone.
    std::unique_ptr<OVUndoObject>
    UndoProperty(std::unique_ptr<OVScriptNotePropertiesUndoObject> opposite,
                 const std::function<void(OVScriptNote&)>& restore);

private:
    std::int32_t mNoteId = -1;
    std::int32_t mPosition = -1;
    std::int64_t mModified;
};
