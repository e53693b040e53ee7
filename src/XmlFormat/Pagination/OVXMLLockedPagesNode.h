#pragma once

class OVLockedPageMgr;
class OVXML;

// A script's locked pages as the "LockedPages" element, one "LockedPage"
// per page run. Made on the stack for one call; the cursor and the manager
// are borrowed.
class OVXMLLockedPagesNode
{
public:
    OVXMLLockedPagesNode(OVXML* xml, OVLockedPageMgr* manager);
    OVXMLLockedPagesNode(const OVXMLLockedPagesNode&) = delete;
    OVXMLLockedPagesNode& operator=(const OVXMLLockedPagesNode&) = delete;

    // Appends "LockedPages" under the cursor's node, empty when nothing is
    // locked. The cursor stays on its node.
    void Write();
    // Reads "LockedPages" when the cursor's node has it and gives the
    // manager its runs, in position order; runs that start before the text
    // or past maxPosition (the text's length) are dropped. An element
    // without a valid run unlocks the script; without the element the
    // manager keeps its pages. The cursor stays on its node; the caller
    // lays the text out anew.
    void Read(int maxPosition);

private:
    OVXML* mXML;
    OVLockedPageMgr* mManager;
};
