#pragma once

class OVScript;
class OVXML;

// The script's cast-list settings as the "CastList" element: the sort order
// as "SortOption" and the custom order of character names under
// "CustomOrder", written whatever the sort order. Made on the stack for one
// call; the cursor and the script are borrowed.
class OVXMLCastListNode
{
public:
    OVXMLCastListNode(OVXML* xml, OVScript* script);
    OVXMLCastListNode(const OVXMLCastListNode&) = delete;
    OVXMLCastListNode& operator=(const OVXMLCastListNode&) = delete;

    // Appends "CastList" under the cursor's node; the cursor stays on its
    // node.
    void Write();
    // Reads the cursor's child "CastList" when there is one, else keeps the
    // settings. A "SortOption" other than the two exact texts of the other
    // orders is alphabetical; a missing "CustomOrder" empties the custom
    // order. The cursor stays on its node.
    void Read();

private:
    OVXML* mXML;
    OVScript* mScript;
};
