#pragma once

#include "OVXMLNodeReader.h"

class OVQuireText;

// Reads a paragraph's "Tabstops" and sets them on the paragraph being read,
// the last of the text.
class OVXMLTabStopsNodeReader : public OVXMLNodeReader
{
public:
    // The text is borrowed from the factory.
    OVXMLTabStopsNodeReader(OVXMLText* factory, OVXML* xml, OVQuireText* text);
    ~OVXMLTabStopsNodeReader() override;

protected:
    // Collects the "Tabstop" children, then sets them in document order.
    void ReadContent() override;
    void ReadAttributes() override {}
    void Apply() override {}

private:
    OVQuireText* mText;
};
