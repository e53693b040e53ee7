#pragma once

#include "OVXMLCollectionReader.h"

#include <string>
#include <vector>

// Reads a list of strings, one per element; empty elements are passed over,
// duplicates kept.
class OVXMLStringVectorCollectionReader : public OVXMLCollectionReader
{
public:
    using OVXMLCollectionReader::OVXMLCollectionReader;
    ~OVXMLStringVectorCollectionReader() override;

    const std::vector<std::string>& GetStrings() const { return mStrings; }

protected:
    void ReadElement() override;

private:
    std::vector<std::string> mStrings;
};
