/*
 * Visits like-named siblings in turn; ReadElement must leave the cursor on its element, where the
 * search for the next one starts.
 */
#include "OVXMLCollectionReader.h"

#include "OVXML.h"

OVXMLCollectionReader::~OVXMLCollectionReader() = default;

void OVXMLCollectionReader::ReadAll(const std::string& name)
{
    if (!mXML->GoToChild(name))
        return;
    do
        ReadElement();
    while (mXML->GoToNextNamedSibling(name));
    mXML->GoToParent();
}
