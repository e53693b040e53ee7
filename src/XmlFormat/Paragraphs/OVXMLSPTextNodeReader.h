#pragma once

#include "OVFontDesc.h"
#include "OVXMLTextNodeReader.h"

class OVSPText;

// Reads a "Text" run of a script. A run without attributes was written so
// because it looked like its paragraph's element: it takes the element's
// font, not the format a described run before it left at the end of the
// text.
class OVXMLSPTextNodeReader : public OVXMLTextNodeReader
{
public:
    // The script text is borrowed from the factory.
    OVXMLSPTextNodeReader(OVXMLText* factory, OVXML* xml, OVSPText* text);
    ~OVXMLSPTextNodeReader() override;

protected:
    void ReadAttributes() override;
    void Apply() override;

private:
    OVSPText* mText;
    bool mDescribed = false;
};
