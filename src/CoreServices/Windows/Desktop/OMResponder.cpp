/*
 * Gives responders the default of no undo manager; subclasses override it.
 */
#include "OMResponder.h"

OMResponder::~OMResponder() = default;

OMUndoManager* OMResponder::GetUndoManager() const
{
    return nullptr;
}
