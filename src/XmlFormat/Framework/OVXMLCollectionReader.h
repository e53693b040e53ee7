#pragma once

#include <string>

class OVXML;

// Reads a run of like elements: every child of the cursor's node with one
// name, in document order.
class OVXMLCollectionReader
{
public:
    explicit OVXMLCollectionReader(OVXML* xml) : mXML(xml) {}
    OVXMLCollectionReader(const OVXMLCollectionReader&) = delete;
    OVXMLCollectionReader& operator=(const OVXMLCollectionReader&) = delete;
    virtual ~OVXMLCollectionReader();

    // ReadElement on each child of that name; children of other names are
    // passed over. The cursor ends where it started.
    void ReadAll(const std::string& name);

protected:
    // Reads the element the cursor stands on.
    virtual void ReadElement() = 0;

    OVXML& GetXML() const { return *mXML; }

private:
    OVXML* mXML;
};
