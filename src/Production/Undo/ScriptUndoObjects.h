#pragma once

#include "OVUndoObject.h"

#include <memory>

class OVScript;

// The script's own undo steps by command id: dual dialogue (1006), a scene's
// title, summary, colour and cast list (1013 to 1016), a note's text, name,
// colour and type (1018 to 1021), deleting a note (1022), adding one (1023),
// a scene's arc beats (1024), a change inside a dual-dialogue block (1025)
// and a note's anchoring (1026); null for any other id, which the script
// text then answers. The program installs it as the script's undo-object
// factory at start-up.
std::unique_ptr<OVUndoObject> CreateScriptUndoObject(int commandId, OVScript& script);
