#pragma once

#include "OVXMLNodeReader.h"

// Reads nothing of its element and counts nothing: it only walks the
// children. The reader of every element the factory does not know and of
// the sections that only group others.
class OVNullXMLNodeReader : public OVXMLNodeReader
{
public:
    using OVXMLNodeReader::OVXMLNodeReader;
    ~OVNullXMLNodeReader() override;

protected:
    void ReadContent() override {}
    void ReadAttributes() override {}
    void Apply() override {}
    void Tick() override {}
};
