#pragma once

#include "OVDeletionRun.h"
#include "OVXMLCollectionReader.h"

#include <vector>

class OVDeletionMgr;

// Reads the "DeletedTextLocation" children of "DeletedText" in document
// order; making the reader empties the manager's places, and Finish hands
// it the places read, in offset order. A place whose "RevisionID" or
// "Offset" is missing or negative, or whose offset lies past the highest
// acceptable offset, is passed over.
class OVXMLDeletedTextCollectionNodeReader : public OVXMLCollectionReader
{
public:
    OVXMLDeletedTextCollectionNodeReader(OVXML* xml, OVDeletionMgr* manager, int maxOffset);
    ~OVXMLDeletedTextCollectionNodeReader() override;

    void Finish();

protected:
    void ReadElement() override;

private:
    OVDeletionMgr* mManager;
    int mMaxOffset;
    std::vector<OVDeletionRun> mRuns;
};
