/*
 * Accepts a null undoable, so callers need no check: the change is dropped, as it is without a
 * manager.
 */
#include "OVUndoable.h"

#include "OVUndoMgr.h"

OVUndoable::~OVUndoable() = default;

void OVUndoable::TrackEdit(OVUndoable* undoable, int kind, const OVKey* key,
                           const std::string* text)
{
    if (undoable == nullptr)
        return;
    if (OVUndoMgr* manager = undoable->GetUndoMgr())
        manager->TrackEdit(kind, key, text);
}
