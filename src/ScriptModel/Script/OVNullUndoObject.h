#pragma once

#include "OVUndoObject.h"

#include <memory>
#include <string>

// The undo step that changes nothing: an undo group that made only this one
// is dropped, and it never takes another group's changes.
class OVNullUndoObject : public OVUndoObject
{
public:
    OVNullUndoObject() = default;
    ~OVNullUndoObject() override;

    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;
    void TrackEdit(int kind, const OVKey* key, const std::string* text) override;
    bool IsEmpty() const override;
    bool CanMerge(int commandId, OVUndoObject* candidate) override;
};
