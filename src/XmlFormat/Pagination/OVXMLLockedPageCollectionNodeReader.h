#pragma once

#include "OVPageRun.h"
#include "OVXMLCollectionReader.h"

#include <vector>

// Reads the "LockedPage" children of "LockedPages" into page runs, in
// document order. A page whose "Position" is missing, not a number, negative
// or past the highest acceptable position is passed over.
class OVXMLLockedPageCollectionNodeReader : public OVXMLCollectionReader
{
public:
    OVXMLLockedPageCollectionNodeReader(OVXML* xml, int maxPosition);
    ~OVXMLLockedPageCollectionNodeReader() override;

    const std::vector<OVPageRun>& GetRuns() const { return mRuns; }

protected:
    void ReadElement() override;

private:
    std::vector<OVPageRun> mRuns;
    int mMaxPosition;
};
