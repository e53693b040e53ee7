#pragma once

#include "OVXMLCollectionReader.h"

class OVScriptNoteMgr;

// The note kinds of older saved scripts, "ScriptNoteDefinitions" under the
// cursor's node (the root): read, never written. A file that has the
// element replaces the manager's kinds by its own; one without it (every
// file written now) leaves them as they are. Either way the manager ends
// with at least one kind.
class OVXMLScriptNoteDefinitionsNode : public OVXMLCollectionReader
{
public:
    // Both borrowed.
    OVXMLScriptNoteDefinitionsNode(OVXML* xml, OVScriptNoteMgr* notes);
    ~OVXMLScriptNoteDefinitionsNode() override;

    // The cursor ends where it started.
    void Read();

protected:
    // One "ScriptNoteDefinition": one without a usable "ID" is passed over;
    // a later one of the same id takes the earlier one's place.
    void ReadElement() override;

private:
    OVScriptNoteMgr* mNotes;
};
