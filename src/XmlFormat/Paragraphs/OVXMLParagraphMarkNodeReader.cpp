/*
 * Reads font attributes into a description and passes it to the factory only when some field is
 * valid, so a bare mark sets no format.
 */
#include "OVXMLParagraphMarkNodeReader.h"

#include "OVXMLText.h"
#include "XMLFontAttributes.h"

OVXMLParagraphMarkNodeReader::OVXMLParagraphMarkNodeReader(OVXMLText* factory, OVXML* xml)
    : OVXMLNodeReader(factory, xml)
{}

OVXMLParagraphMarkNodeReader::~OVXMLParagraphMarkNodeReader() = default;

void OVXMLParagraphMarkNodeReader::ReadAttributes()
{
    ReadFontAttributes(GetXML(), mFormat);
}

void OVXMLParagraphMarkNodeReader::Apply()
{
    if (GetFactory() && mFormat.HasAnyValid())
        GetFactory()->SetMarkFormat(mFormat);
}
