#pragma once

#include "OVXMLQuireTextNodeWriter.h"

class OVSPText;

// Writes a "Text" run of a script: without attributes when the run looks
// exactly like the font of its paragraph's element, with every attribute
// that is the same over the run as soon as one differs.
class OVXMLSPTextNodeWriter : public OVXMLQuireTextNodeWriter
{
public:
    // The script text is borrowed.
    OVXMLSPTextNodeWriter(OVSPText* text, const OVGenericRange<int>& range, OVXML* xml);
    ~OVXMLSPTextNodeWriter() override;

protected:
    void WriteAttributes() override;

private:
    OVSPText* mText;
};
