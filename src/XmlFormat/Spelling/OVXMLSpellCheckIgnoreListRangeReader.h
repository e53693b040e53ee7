#pragma once

#include "OVGenericRange.h"
#include "OVXMLCollectionReader.h"

#include <vector>

// Collects the "Range" elements of an ignored-ranges list: each with a
// "Start" of 0 or more and an "End" beyond it, in document order. The
// others are dropped.
class OVXMLSpellCheckIgnoreListRangeReader : public OVXMLCollectionReader
{
public:
    using OVXMLCollectionReader::OVXMLCollectionReader;
    ~OVXMLSpellCheckIgnoreListRangeReader() override;

    const std::vector<OVGenericRange<int>>& GetRanges() const { return mRanges; }

protected:
    void ReadElement() override;

private:
    std::vector<OVGenericRange<int>> mRanges;
};
