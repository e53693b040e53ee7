/*
 * Takes the text of each element the base class stops at, in reading order.
 */
#include "OVXMLStringVectorCollectionReader.h"

#include "OVXML.h"

OVXMLStringVectorCollectionReader::~OVXMLStringVectorCollectionReader() = default;

void OVXMLStringVectorCollectionReader::ReadElement()
{
    std::string text = GetXML().GetText();
    if (!text.empty())
        mStrings.push_back(std::move(text));
}
