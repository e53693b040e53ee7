#include "OVOrvaneQuireUndo.h"
#include "OVSPText.h"

std::unique_ptr<OVUndoObject> OVSPText::CreateUndoObject(int kind)
{
    return std::make_unique<OVOrvaneQuireUndo>(kind, this);
}
