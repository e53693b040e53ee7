#pragma once

#include "OVXMLNodeReader.h"

#include <string>

class OVXMLUserDataCollection;

// Keeps an element the program does not read: a copy of it, with its whole
// subtree, joins the collection when it has the reader's element name.
// Adds nothing to the reading progress.
class OVXMLUserDataNodeReader : public OVXMLNodeReader
{
public:
    // The collection is borrowed.
    OVXMLUserDataNodeReader(OVXMLText* factory, OVXML* xml, OVXMLUserDataCollection* collection,
                            std::string name);
    ~OVXMLUserDataNodeReader() override;

    void Read() override;

protected:
    void ReadContent() override {}
    void ReadAttributes() override {}
    void Apply() override {}

private:
    OVXMLUserDataCollection* mCollection;
    std::string mName;
};
