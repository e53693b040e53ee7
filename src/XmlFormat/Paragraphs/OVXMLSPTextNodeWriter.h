#pragma once

#include "OVXMLQuireTextNodeWriter.h"

class OVSPText;

// Writes a "Text" run of a script: without attributes when the run looks
// exactly like the font of its paragraph's element, with every attribute
// that is the same over the run as soon as one differs.
class OVXMLSPTextNodeWriter : public OVXMLQuireTextNodeWriter
{
public:
    // The script text is borrowed, and so is the font of the run's
    // paragraph's element when the paragraph's writer has it (null: the run
    // looks its element up).
    OVXMLSPTextNodeWriter(OVSPText* text, const OVGenericRange<int>& range, OVXML* xml,
                          const OVFontDesc* elementFont = nullptr);
    ~OVXMLSPTextNodeWriter() override;

protected:
    void WriteAttributes() override;

private:
    OVSPText* mText;
    const OVFontDesc* mElementFont;
};
