#pragma once

class OVRevisionMgr;
class OVXML;

// A script's revision sets and how revisions are shown, as the "Revisions"
// element with one "Revision" per set. Made on the stack for one call; the
// cursor and the manager are borrowed.
class OVXMLRevisionsNode
{
public:
    OVXMLRevisionsNode(OVXML* xml, OVRevisionMgr* manager);
    OVXMLRevisionsNode(const OVXMLRevisionsNode&) = delete;
    OVXMLRevisionsNode& operator=(const OVXMLRevisionsNode&) = delete;

    // Appends "Revisions" under the cursor's node. Asking for the active set
    // gives a manager without sets its default set first, so the set is
    // saved and kept. The cursor stays on its node.
    void Write();
    // Reads "Revisions" when the cursor's node has it: the file's sets
    // replace the manager's (sets with a bad or repeated id are passed over,
    // so none may be left), then the display settings, each with its
    // default where the file lacks it. Without the element the manager keeps
    // everything. The cursor stays on its node.
    void Read();

private:
    void ReadSettings();

    OVXML* mXML;
    OVRevisionMgr* mManager;
};
