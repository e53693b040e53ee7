#pragma once

#include "OVScenePropertyUndoObject.h"

#include <cstdint>
#include <memory>
#include <string>

class OVEmbeddedDualDialogue;
class OVSPText;

// A change inside a dual-dialogue block: a copy of the block as it was,
// written back into the block at the recorded position on undo.
class OVDualDialogueScriptNoteUndoObject : public OVScenePropertyUndoObject
{
public:
    static constexpr int kCommandId = 1025;

    // The script must have a text.
    explicit OVDualDialogueScriptNoteUndoObject(OVScript& script);
    ~OVDualDialogueScriptNoteUndoObject() override;

    // Kind 1025 with the block's offset as the key (an integer): copies the
    // block found there; nothing when there is none.
    void TrackEdit(int kind, const OVKey* key, const std::string* text) override;
    // Null when no block was recorded or none stands at the position now.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;

    std::int32_t GetPosition() const { return mPosition; }
    const OVEmbeddedDualDialogue* GetSavedBlock() const { return mSaved.get(); }
    static const OVKey* PositionAsKey(std::int32_t position);

private:
    OVSPText* mText;
    std::int32_t mPosition = -1;
    std::unique_ptr<OVEmbeddedDualDialogue> mSaved;
};
