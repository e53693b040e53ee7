#pragma once

#include <string>

class OVHeaderMgr;
class OVQuireText;
class OVXML;

// A paged text's header and footer as the "HeaderAndFooter" element: the
// four show flags, the number the pages start from, and the two texts with
// their fields. Made on the stack for one call; the cursor and the header
// manager are borrowed.
class OVXMLHeaderAndFooterNode
{
public:
    OVXMLHeaderAndFooterNode(OVXML* xml, OVHeaderMgr* headers);
    OVXMLHeaderAndFooterNode(const OVXMLHeaderAndFooterNode&) = delete;
    OVXMLHeaderAndFooterNode& operator=(const OVXMLHeaderAndFooterNode&) = delete;

    // Appends "HeaderAndFooter" under the cursor's node; the cursor stays
    // there.
    void Write();
    // Empties the header and the footer, then reads the cursor's child
    // "HeaderAndFooter" into the manager, if there is one. Flags and the
    // first page number stay as they were where the file does not say. The
    // cursor stays on its node.
    void Read();

private:
    void WriteAttributes();
    void WriteHeader();
    void WriteFooter();
    void ReadAttributes();
    void ReadHeader();
    void ReadFooter();
    void Clear();

    // Written from a copy laid out as the manager lays its texts out.
    void WriteText(OVQuireText& copy, const std::string& name);
    // Reads the section into a copy of the manager's text, then takes the
    // whole copy over: the manager never holds a half-read text.
    void ReadText(OVQuireText& copy, OVQuireText& target, const std::string& name);

    OVXML* mXML;
    OVHeaderMgr* mHeaders;
};
