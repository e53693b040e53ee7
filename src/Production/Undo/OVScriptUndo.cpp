/*
 * Supplies the defaults of script steps and their way from the script to its text and note
 * manager, looked up on each call and not cached.
 */
#include "OVScriptUndo.h"

#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextInterface.h"

OVScriptUndo::OVScriptUndo(int commandId, OVScript& script) : mCommandId(commandId), mScript(script)
{}

OVScriptUndo::~OVScriptUndo() = default;

bool OVScriptUndo::IsEmpty() const
{
    return false;
}

bool OVScriptUndo::CanMerge(int /*commandId*/, OVUndoObject* /*candidate*/)
{
    return false;
}

OVSPText* OVScriptUndo::GetText() const
{
    return mScript.GetText();
}

OVScriptNoteMgr* OVScriptUndo::GetNoteMgr() const
{
    OVSPText* text = GetText();
    return text ? text->GetScriptNoteMgr() : nullptr;
}

const void* OVScriptUndo::GetTextSender() const
{
    // The cast to OVTextInterface comes before void* because a base part may have a different
    // address from the whole object.
    return static_cast<const void*>(static_cast<OVTextInterface*>(GetText()));
}
