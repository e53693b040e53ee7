#pragma once

#include "OVXMLCollectionReader.h"

class OVRevisionMgr;

// Reads the "Revision" children of "Revisions" into the manager's sets, in
// document order; making the reader empties the sets. A set whose "ID" is
// not above 0, or repeats one already read, is passed over.
class OVXMLRevisionDefinitionCollectionNodeReader : public OVXMLCollectionReader
{
public:
    OVXMLRevisionDefinitionCollectionNodeReader(OVXML* xml, OVRevisionMgr* manager);
    ~OVXMLRevisionDefinitionCollectionNodeReader() override;

protected:
    void ReadElement() override;

private:
    OVRevisionMgr* mManager;
};
