/*
 * Picks the undo object by its kind: omitting a scene has its own class, and every other kind gets
 * an OVOrvaneQuireUndo.
 */
#include "OVOmitSceneUndoObject.h"
#include "OVOrvaneQuireUndo.h"
#include "OVSPText.h"

std::unique_ptr<OVUndoObject> OVSPText::CreateUndoObject(int kind)
{
    if (kind == OVOmitSceneUndoObject::kKind)
        return std::make_unique<OVOmitSceneUndoObject>(this);
    return std::make_unique<OVOrvaneQuireUndo>(kind, this);
}
