/*
 * Keeps an unread element by copying it into the collection. Read replaces the base class's whole
 * reading sequence, which is why the content, attribute and apply steps are empty.
 */
#include "OVXMLUserDataNodeReader.h"

#include "OVXML.h"
#include "OVXMLUserDataCollection.h"
#include "UserDataItems.h"

#include <utility>

OVXMLUserDataNodeReader::OVXMLUserDataNodeReader(OVXMLText* factory, OVXML* xml,
                                                 OVXMLUserDataCollection* collection,
                                                 std::string name)
    : OVXMLNodeReader(factory, xml), mCollection(collection), mName(std::move(name))
{}

OVXMLUserDataNodeReader::~OVXMLUserDataNodeReader() = default;

void OVXMLUserDataNodeReader::Read()
{
    // Compared exactly, case included.
    if (GetXML().GetNodeName() == mName)
        mCollection->Add(MakeUserDataItem(GetXML()));
}
