#pragma once

#include "OVScriptNotePropertiesUndoObject.h"

#include <string>

// A change of a note's name.
class OVScriptNoteNameUndoObject : public OVScriptNotePropertiesUndoObject
{
public:
    static constexpr int kCommandId = 1019;

    explicit OVScriptNoteNameUndoObject(OVScript& script);
    ~OVScriptNoteNameUndoObject() override;

    // Null when the note is gone.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;
    const std::string& GetSaved() const { return mSaved; }

protected:
    void RecordNote(const OVScriptNote& note) override;

private:
    std::string mSaved;
};
