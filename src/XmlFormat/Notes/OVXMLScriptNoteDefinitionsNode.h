#pragma once

#include "OVXMLCollectionReader.h"

class OVScriptNoteMgr;

// The note kinds of a saved script, "ScriptNoteDefinitions" under the
// cursor's node (the root). A file that has the element replaces the
// manager's kinds by its own; one without it (files written before the kinds
// were saved) leaves them as they are. Either way the manager ends with at
// least one kind.
class OVXMLScriptNoteDefinitionsNode : public OVXMLCollectionReader
{
public:
    // Both borrowed.
    OVXMLScriptNoteDefinitionsNode(OVXML* xml, OVScriptNoteMgr* notes);
    ~OVXMLScriptNoteDefinitionsNode() override;

    // The cursor ends where it started.
    void Read();
    // Every kind in the manager's order and the current one's id. A kind
    // whose id another one before it has, or that is negative, is left out:
    // it could not be read back as itself.
    void Write();

protected:
    // One "ScriptNoteDefinition": one without a usable "ID" is passed over;
    // a later one of the same id takes the earlier one's place.
    void ReadElement() override;

private:
    OVScriptNoteMgr* mNotes;
};
