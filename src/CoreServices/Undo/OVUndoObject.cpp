/*
 * Defaults for a step without a name that never merges. They report it empty, so a kind that
 * records must override IsEmpty or EndUndoGroup drops it.
 */
#include "OVUndoObject.h"

OVUndoObject::~OVUndoObject() = default;

std::string OVUndoObject::GetName() const
{
    return std::string();
}

void OVUndoObject::TrackEdit(int /*kind*/, const OVKey* /*key*/, const std::string* /*text*/) {}

bool OVUndoObject::IsEmpty() const
{
    return true;
}

bool OVUndoObject::CanMerge(int /*commandId*/, OVUndoObject* /*candidate*/)
{
    return false;
}

bool OVUndoObject::RecordsTextEdits() const
{
    return false;
}

void OVUndoObject::GroupClosed() {}
