#include "OVXMLSPTextNodeWriter.h"

#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVSPText.h"
#include "OVTextPosition.h"
#include "XMLFontAttributes.h"

OVXMLSPTextNodeWriter::OVXMLSPTextNodeWriter(OVSPText* text, const OVGenericRange<int>& range,
                                             OVXML* xml, const OVFontDesc* elementFont)
    : OVXMLQuireTextNodeWriter(text, range, xml), mText(text), mElementFont(elementFont)
{}

OVXMLSPTextNodeWriter::~OVXMLSPTextNodeWriter() = default;

void OVXMLSPTextNodeWriter::WriteAttributes()
{
    const OVGenericRange<int> range = GetRange();
    const OVFontDesc run = GetFontDesc(range);
    // One attribute of difference and the run is described whole, so that
    // reading it back does not depend on the element.
    const bool differs =
        mElementFont
            ? run != *mElementFont
            : run !=
                  OVFontDesc(mText->GetElementCopyAt(OVTextPosition(range.mStart)).GetFontSpec());
    if (differs)
        WriteFontAttributes(GetXML(), run);
}
