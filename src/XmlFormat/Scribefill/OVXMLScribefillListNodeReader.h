#pragma once

#include "OVBaseListAdapter.h"
#include "OVNameObject.h"
#include "OVXMLCollectionReader.h"

// Appends the name held by each item element of one Scribefill list to the
// end of the list; an item without text adds nothing.
class OVXMLScribefillListNodeReader : public OVXMLCollectionReader
{
public:
    // The list is borrowed.
    OVXMLScribefillListNodeReader(OVXML* xml, OVBaseListAdapter<OVNameObject>* list);
    ~OVXMLScribefillListNodeReader() override;

protected:
    void ReadElement() override;

private:
    OVBaseListAdapter<OVNameObject>* mList;
};
