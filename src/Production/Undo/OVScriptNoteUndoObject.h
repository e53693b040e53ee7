#pragma once

#include "OVScriptNotePropertiesUndoObject.h"

#include <memory>

class OVScriptNote;

// A note step that keeps a whole copy of the note (sharing its body), so
// that the note can be put back as it was.
class OVScriptNoteUndoObject : public OVScriptNotePropertiesUndoObject
{
public:
    OVScriptNoteUndoObject(int commandId, OVScript& script);
    ~OVScriptNoteUndoObject() override;

    // Null until a note was recorded.
    const OVScriptNote* GetSavedNote() const { return mSaved.get(); }

protected:
    void RecordNote(const OVScriptNote& note) override;

private:
    std::unique_ptr<OVScriptNote> mSaved;
};
