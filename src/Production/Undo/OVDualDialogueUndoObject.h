#pragma once

#include "OVGenericRange.h"
#include "OVScenePropertyUndoObject.h"

#include <string>

class OVSPText;

// Making or expanding a dual-dialogue block: undoing selects the recorded
// range and runs the toggle again, which expands the block made there or
// makes the one expanded there again.
class OVDualDialogueUndoObject : public OVScenePropertyUndoObject
{
public:
    static constexpr int kCommandId = 1006;

    // Records the script text's selection; the script must have a text.
    explicit OVDualDialogueUndoObject(OVScript& script);
    ~OVDualDialogueUndoObject() override;

    // Kind 1006 with the key a const OVGenericRange<int>* replaces the
    // recorded range; the key -1 leaves it.
    void TrackEdit(int kind, const OVKey* key, const std::string* text) override;
    // Null when the toggle did nothing.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;

    OVGenericRange<int> GetRange() const { return mRange; }
    static const OVKey* RangeAsKey(const OVGenericRange<int>& range);

private:
    OVSPText* mText;
    OVGenericRange<int> mRange;
};
