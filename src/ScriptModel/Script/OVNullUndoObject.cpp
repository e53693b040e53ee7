/*
 * Stands in where there is nothing to undo: edits are ignored, and undoing hands back another such
 * object, so the caller gets no null.
 */
#include "OVNullUndoObject.h"

OVNullUndoObject::~OVNullUndoObject() = default;

std::unique_ptr<OVUndoObject> OVNullUndoObject::Undo()
{
    return std::make_unique<OVNullUndoObject>();
}

std::string OVNullUndoObject::GetName() const
{
    return std::string();
}

void OVNullUndoObject::TrackEdit(int, const OVKey*, const std::string*) {}

bool OVNullUndoObject::IsEmpty() const
{
    return true;
}

bool OVNullUndoObject::CanMerge(int, OVUndoObject*)
{
    return false;
}
