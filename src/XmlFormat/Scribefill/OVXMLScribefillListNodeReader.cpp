#include "OVXMLScribefillListNodeReader.h"

#include "OVXML.h"

#include <string>

OVXMLScribefillListNodeReader::OVXMLScribefillListNodeReader(OVXML* xml,
                                                             OVBaseListAdapter<OVNameObject>* list)
    : OVXMLCollectionReader(xml), mList(list)
{}

OVXMLScribefillListNodeReader::~OVXMLScribefillListNodeReader() = default;

void OVXMLScribefillListNodeReader::ReadElement()
{
    // Blanks are a name like any other; only nothing at all is no entry.
    const std::string name = GetXML().GetText();
    if (name.empty())
        return;
    mList->Insert({mList->GetCount(), 0}, OVNameObject(name));
}
