#include "ScriptUndoObjects.h"

#include "OVScript.h"
#include "OVScriptNoteAnchorUndoObject.h"
#include "OVScriptNoteDeleteUndoObject.h"
#include "OVScriptNoteInsertUndoObject.h"

std::unique_ptr<OVUndoObject> CreateScriptUndoObject(int commandId, OVScript& script)
{
    switch (commandId) {
    case OVScriptNoteDeleteUndoObject::kCommandId:
        return std::make_unique<OVScriptNoteDeleteUndoObject>(script);
    case OVScriptNoteAnchorUndoObject::kCommandId:
        return std::make_unique<OVScriptNoteAnchorUndoObject>(script);
    default:
        return OVScriptNoteInsertUndoObject::CreateScriptUndoObject(commandId, script);
    }
}
