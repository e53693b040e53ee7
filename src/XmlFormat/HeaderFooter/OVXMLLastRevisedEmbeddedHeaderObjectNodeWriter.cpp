/*
 * Marks the field by a single attribute, its type; the element that carries it is named to the
 * base class on construction.
 */
#include "OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter.h"

#include "OVXML.h"
#include "XMLHeaderFieldNames.h"

OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter::OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter(
    OVXML* xml)
    : OVXMLNodeWriter(xml, kDynamicLabelElement)
{}

OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter::~OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter() =
    default;

void OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter::Write()
{
    GetXML().SetAttribute(kDynamicLabelType, kLastRevisedLabel);
}
