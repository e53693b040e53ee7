#pragma once

#include "OVScriptNoteUndoObject.h"

#include <string>

// A change of a note's type; the whole note is kept beside it.
class OVScriptNoteTypeUndoObject : public OVScriptNoteUndoObject
{
public:
    static constexpr int kCommandId = 1021;

    explicit OVScriptNoteTypeUndoObject(OVScript& script);
    ~OVScriptNoteTypeUndoObject() override;

    // Null when the note is gone.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;
    const std::string& GetSaved() const { return mSaved; }

protected:
    void RecordNote(const OVScriptNote& note) override;

private:
    std::string mSaved;
};
