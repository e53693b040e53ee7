#pragma once

#include "OVScriptNotePropertiesUndoObject.h"

#include <string>

// An edit of a note's text: the whole text as it was.
class OVScriptNoteEditUndoObject : public OVScriptNotePropertiesUndoObject
{
public:
    static constexpr int kCommandId = 1018;

    explicit OVScriptNoteEditUndoObject(OVScript& script);
    ~OVScriptNoteEditUndoObject() override;

    // Null when the note is gone.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;
    const std::string& GetSaved() const { return mSaved; }

protected:
    void RecordNote(const OVScriptNote& note) override;

private:
    std::string mSaved;
};
