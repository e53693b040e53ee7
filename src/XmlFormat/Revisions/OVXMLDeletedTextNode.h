#pragma once

class OVDeletionMgr;
class OVXML;

// Where text was deleted in revision mode, as the "DeletedText" element
// with one "DeletedTextLocation" per place. Made on the stack for one call;
// the cursor and the deletion manager are borrowed.
class OVXMLDeletedTextNode
{
public:
    OVXMLDeletedTextNode(OVXML* xml, OVDeletionMgr* manager);
    OVXMLDeletedTextNode(const OVXMLDeletedTextNode&) = delete;
    OVXMLDeletedTextNode& operator=(const OVXMLDeletedTextNode&) = delete;

    // Appends "DeletedText" under the cursor's node when there is a place to
    // keep, nothing otherwise. The cursor stays on its node.
    void Write();
    // Reads "DeletedText" when the cursor's node has it: its places replace
    // the manager's, in offset order; places with a missing or negative
    // value, or past maxOffset (the text's length), are dropped. Without
    // the element the manager keeps its places. The cursor stays on its
    // node.
    void Read(int maxOffset);

private:
    OVXML* mXML;
    OVDeletionMgr* mManager;
};
