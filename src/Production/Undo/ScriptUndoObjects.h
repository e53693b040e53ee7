#pragma once

#include "OVUndoObject.h"

#include <memory>

class OVScript;

// The script's own undo steps by command id: deleting a note (1022), adding
// one (1023) and changing its anchoring (1026); null for any other id, which
// the script text then answers. The program installs it as the script's
// undo-object factory at start-up.
std::unique_ptr<OVUndoObject> CreateScriptUndoObject(int commandId, OVScript& script);
