#include "OVXMLUserDataNodeWriter.h"

#include "OVXMLUserDataCollection.h"
#include "UserDataItems.h"

OVXMLUserDataNodeWriter::~OVXMLUserDataNodeWriter() = default;

void OVXMLUserDataNodeWriter::Write(OVXML& xml, const OVXMLUserDataCollection& collection)
{
    // A copy of the list: the items stay whatever the collection does.
    const OVXMLUserDataCollection items = collection;
    for (const OVXMLUserDataCollection::Item& item : items)
        WriteUserDataItem(item, xml);
}
