#include "OVXMLSPTextNodeWriter.h"

#include "OVSPText.h"

// unbuilt

OVXMLSPTextNodeWriter::OVXMLSPTextNodeWriter(OVSPText* text, const OVGenericRange<int>& range,
                                             OVXML* xml)
    : OVXMLQuireTextNodeWriter(text, range, xml), mText(text)
{}

OVXMLSPTextNodeWriter::~OVXMLSPTextNodeWriter() = default;

void OVXMLSPTextNodeWriter::WriteAttributes()
{
    OVXMLQuireTextNodeWriter::WriteAttributes(); // unbuilt
}
