#include "OVOmitSceneUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVStringResourceMgr.h"

OVOmitSceneUndoObject::OVOmitSceneUndoObject(OVSPText* text)
    : OVOrvaneQuireUndo(kKind, text), mSPText(text)
{}

OVOmitSceneUndoObject::~OVOmitSceneUndoObject() = default;

std::unique_ptr<OVUndoObject> OVOmitSceneUndoObject::Undo()
{
    // The step made for the redo is of this class too, so that redoing
    // rebuilds the list as well.
    std::unique_ptr<OVUndoObject> redo = OVOrvaneQuireUndo::Undo();
    if (OVSPTextScript* script = mSPText->GetScript())
        script->RebuildScenes();
    return redo;
}

std::string OVOmitSceneUndoObject::GetName() const
{
    return GetResourceString(kOrvaneOmitSceneUndoStr);
}
