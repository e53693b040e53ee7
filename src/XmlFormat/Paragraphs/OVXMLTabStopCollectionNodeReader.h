#pragma once

#include "OVTabstop.h"
#include "OVXMLCollectionReader.h"

#include <cstdint>
#include <vector>

// Collects the "Tabstop" elements of a "Tabstops" element; one without a
// position of at least 0 or without a known kind is passed over.
class OVXMLTabStopCollectionNodeReader : public OVXMLCollectionReader
{
public:
    // The vector is borrowed; tab stops are appended to it.
    OVXMLTabStopCollectionNodeReader(OVXML* xml, std::vector<OVTabstop>* tabs);
    ~OVXMLTabStopCollectionNodeReader() override;

protected:
    void ReadElement() override;

    // Whole points; -1 when "Position" is no length or a negative one.
    std::int32_t ReadPosition() const;
    // 1 to 4; 0 when "Type" names no kind exactly.
    std::int32_t ReadType() const;

private:
    std::vector<OVTabstop>* mTabs;
};
