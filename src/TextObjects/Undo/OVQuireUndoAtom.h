#pragma once

#include "OVUndoObject.h"
#include "QuireMemoryRef.h"

#include <cstdint>

class OVQuireText;

// One engine undo record of a text, owned.
class OVQuireUndoAtom : public OVUndoObject
{
public:
    OVQuireUndoAtom(OVQuireText* text, quire_memory_ref record);
    ~OVQuireUndoAtom() override;

    // Applies the record; answers an atom holding the engine's redo record.
    std::unique_ptr<OVUndoObject> Undo() override;

    // The text stands as the recorded change left it: the record keeps no
    // more than it needs from here on.
    void Settle();

    quire_memory_ref GetRecord() const { return mRecord; }
    void SetRecord(quire_memory_ref record) { mRecord = record; }
    std::int32_t GetTrackedOffset() const { return mTrackedOffset; }
    void SetTrackedOffset(std::int32_t offset) { mTrackedOffset = offset; }

private:
    OVQuireText* mText;
    quire_memory_ref mRecord;
    // Where the next typed character is expected; -1 not yet known.
    std::int32_t mTrackedOffset;
};
