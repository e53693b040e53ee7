/*
 * Turns a command id into a new, still unfilled undo step bound to the given script. The caller
 * owns the step, and for the note steps TrackEdit must then record a note before Undo can do
 * anything. Each case uses the class's own constant, so two classes sharing an id here would not
 * compile.
 */
#include "ScriptUndoObjects.h"

#include "OVArcBeatUndoObject.h"
#include "OVDualDialogueScriptNoteUndoObject.h"
#include "OVDualDialogueUndoObject.h"
#include "OVSceneCastListUndoObject.h"
#include "OVSceneColorUndoObject.h"
#include "OVSceneSummaryUndoObject.h"
#include "OVSceneTitleUndoObject.h"
#include "OVScript.h"
#include "OVScriptNoteAnchorUndoObject.h"
#include "OVScriptNoteColorUndoObject.h"
#include "OVScriptNoteDeleteUndoObject.h"
#include "OVScriptNoteEditUndoObject.h"
#include "OVScriptNoteInsertUndoObject.h"
#include "OVScriptNoteNameUndoObject.h"
#include "OVScriptNoteTypeUndoObject.h"

std::unique_ptr<OVUndoObject> CreateScriptUndoObject(int commandId, OVScript& script)
{
    // Most cases build the step without looking at the script's text. A note step made for a
    // script without one finds no note manager, so TrackEdit records nothing and Undo returns
    // null.
    switch (commandId) {
    case OVDualDialogueUndoObject::kCommandId:
        // The replaying steps need the script's text.
        if (!script.GetText())
            return nullptr;
        return std::make_unique<OVDualDialogueUndoObject>(script);
    case OVSceneTitleUndoObject::kCommandId:
        return std::make_unique<OVSceneTitleUndoObject>(script);
    case OVSceneSummaryUndoObject::kCommandId:
        return std::make_unique<OVSceneSummaryUndoObject>(script);
    case OVSceneColorUndoObject::kCommandId:
        return std::make_unique<OVSceneColorUndoObject>(script);
    case OVSceneCastListUndoObject::kCommandId:
        return std::make_unique<OVSceneCastListUndoObject>(script);
    case OVScriptNoteEditUndoObject::kCommandId:
        return std::make_unique<OVScriptNoteEditUndoObject>(script);
    case OVScriptNoteNameUndoObject::kCommandId:
        return std::make_unique<OVScriptNoteNameUndoObject>(script);
    case OVScriptNoteColorUndoObject::kCommandId:
        return std::make_unique<OVScriptNoteColorUndoObject>(script);
    case OVScriptNoteTypeUndoObject::kCommandId:
        return std::make_unique<OVScriptNoteTypeUndoObject>(script);
    case OVScriptNoteDeleteUndoObject::kCommandId:
        return std::make_unique<OVScriptNoteDeleteUndoObject>(script);
    case OVArcBeatUndoObject::kCommandId:
        return std::make_unique<OVArcBeatUndoObject>(script);
    case OVDualDialogueScriptNoteUndoObject::kCommandId:
        // As with the other dual-dialogue step, a script without a text gets null here.
        if (!script.GetText())
            return nullptr;
        return std::make_unique<OVDualDialogueScriptNoteUndoObject>(script);
    case OVScriptNoteAnchorUndoObject::kCommandId:
        return std::make_unique<OVScriptNoteAnchorUndoObject>(script);
    default:
        // The insert step has no case above, so its id arrives here together with unknown ones,
        // and its own factory decides between a step and null.
        return OVScriptNoteInsertUndoObject::CreateScriptUndoObject(commandId, script);
    }
}
