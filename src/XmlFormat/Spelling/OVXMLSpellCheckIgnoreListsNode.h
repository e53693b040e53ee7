#pragma once

class OVSpellCheckDocData;
class OVXML;

// The spelling decisions kept with a text, as the "SpellCheckIgnoreLists"
// element: the ranges where one occurrence is left alone, as offsets into
// the text, and the words left alone everywhere. Made on the stack for one
// call; the cursor and the lists are borrowed.
class OVXMLSpellCheckIgnoreListsNode
{
public:
    OVXMLSpellCheckIgnoreListsNode(OVXML* xml, OVSpellCheckDocData* data);
    OVXMLSpellCheckIgnoreListsNode(const OVXMLSpellCheckIgnoreListsNode&) = delete;
    OVXMLSpellCheckIgnoreListsNode& operator=(const OVXMLSpellCheckIgnoreListsNode&) = delete;

    // Appends "SpellCheckIgnoreLists" under the cursor's node with its
    // "IgnoredRanges" and "IgnoredWords", both also when empty; the cursor
    // stays on its node.
    void Write();
    // Reads the cursor's child "SpellCheckIgnoreLists". Each list present in
    // the file replaces the text's list, also when empty; a list the file
    // does not have, or the whole element missing, leaves the text's as it
    // was. Offsets are taken as read, not checked against the text. The
    // cursor stays on its node.
    void Read();

private:
    void ReadRanges();
    void ReadWords();

    OVXML* mXML;
    OVSpellCheckDocData* mData;
};
