/*
 * Writes a header field as one element whose type attribute is the field's text, which
 * OVXMLDynamicLabelNodeReader compares with the known labels on reading.
 */
#include "OVXMLEmbeddedHeaderObjectNodeWriter.h"

#include "OVXML.h"
#include "XMLHeaderFieldNames.h"

OVXMLEmbeddedHeaderObjectNodeWriter::OVXMLEmbeddedHeaderObjectNodeWriter(
    OVXML* xml, const OVEmbeddedHeaderObject& field)
    : OVXMLNodeWriter(xml, kDynamicLabelElement), mField(field)
{}

OVXMLEmbeddedHeaderObjectNodeWriter::~OVXMLEmbeddedHeaderObjectNodeWriter() = default;

void OVXMLEmbeddedHeaderObjectNodeWriter::Write()
{
    GetXML().SetAttribute(kDynamicLabelType, mField.GetText());
}
