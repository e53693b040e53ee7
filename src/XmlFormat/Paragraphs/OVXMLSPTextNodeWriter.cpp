#include "OVXMLSPTextNodeWriter.h"

#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVSPText.h"
#include "OVTextPosition.h"
#include "XMLFontAttributes.h"

OVXMLSPTextNodeWriter::OVXMLSPTextNodeWriter(OVSPText* text, const OVGenericRange<int>& range,
                                             OVXML* xml)
    : OVXMLQuireTextNodeWriter(text, range, xml), mText(text)
{}

OVXMLSPTextNodeWriter::~OVXMLSPTextNodeWriter() = default;

void OVXMLSPTextNodeWriter::WriteAttributes()
{
    const OVGenericRange<int> range = GetRange();
    const OVElement element = mText->GetElementCopyAt(OVTextPosition(range.mStart));
    const OVFontDesc run = GetFontDesc(range);
    // One attribute of difference and the run is described whole, so that
    // reading it back does not depend on the element.
    if (run != OVFontDesc(element.GetFontSpec()))
        WriteFontAttributes(GetXML(), run);
}
