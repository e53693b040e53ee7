#pragma once

#include "OVGenericRange.h"
#include "OVUndoObject.h"

#include <cstdint>
#include <memory>
#include <string>

class OVScript;
class OVScriptNoteMgr;
class OVSPText;

// The undo step of a new script note: undoing removes the note (and the
// text it brought, when any), redoing makes it again under the same id,
// anchored where it was. The script's undo-object factory makes it for its
// kind.
class OVScriptNoteInsertUndoObject : public OVUndoObject
{
public:
    static constexpr int kKind = 1023;

    // The script must have its text; the selection is kept for the redo.
    explicit OVScriptNoteInsertUndoObject(OVScript& script);
    ~OVScriptNoteInsertUndoObject() override;

    // The note must still exist when it is removed.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;
    // kKind: the note id in the key and its anchor paragraph (-1 for none)
    // in the text, as integers. Text edits (kinds 0 to 5) go to a text step
    // of its own, undone and redone with the note.
    void TrackEdit(int kind, const OVKey* key, const std::string* text) override;
    bool IsEmpty() const override;
    bool CanMerge(int commandId, OVUndoObject* candidate) override;
    bool RecordsTextEdits() const override;

    std::int32_t GetNoteId() const { return mNoteId; }
    std::int32_t GetPosition() const { return mPosition; }
    // True while undoing removes the note.
    bool RemovesNote() const { return mRemoves; }

    // The script's undo records this subsystem makes: the note insertion;
    // null for any other id. Installed as the script's undo-object factory.
    static std::unique_ptr<OVUndoObject> CreateScriptUndoObject(int commandId, OVScript& script);

private:
    // The opposite step, without a text step yet.
    std::unique_ptr<OVScriptNoteInsertUndoObject> MakeOpposite();

    OVScript& mScript;
    OVSPText* mText;
    OVScriptNoteMgr* mNotes;
    std::unique_ptr<OVUndoObject> mTextStep;
    bool mRemoves = true;
    OVGenericRange<int> mSelection;
    std::int32_t mNoteId = -1;
    std::int32_t mPosition = -1;
};
