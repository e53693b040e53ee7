#pragma once

#include "OVScriptNotePropertiesUndoObject.h"

#include "OVColor.h"

// A change of a note's colour.
class OVScriptNoteColorUndoObject : public OVScriptNotePropertiesUndoObject
{
public:
    static constexpr int kCommandId = 1020;

    explicit OVScriptNoteColorUndoObject(OVScript& script);
    ~OVScriptNoteColorUndoObject() override;

    // Null when the note is gone.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;
    const OVColor& GetSaved() const { return mSaved; }

protected:
    void RecordNote(const OVScriptNote& note) override;

private:
    OVColor mSaved;
};
