#pragma once

#include <memory>
#include <string>

class OVXML;
class OVXMLNewNode;

// Writes one element: made, the writer has already created its element
// under the cursor's node and stands on it; gone, the cursor is back on the
// parent and the element stays. A parent decides whether a child is wanted
// before making its writer.
class OVXMLNodeWriter
{
public:
    OVXMLNodeWriter(OVXML* xml, const std::string& name);
    OVXMLNodeWriter(const OVXMLNodeWriter&) = delete;
    OVXMLNodeWriter& operator=(const OVXMLNodeWriter&) = delete;
    virtual ~OVXMLNodeWriter();

    // Attributes, text and children of the element.
    virtual void Write() = 0;

protected:
    OVXML& GetXML() const { return *mXML; }

private:
    std::shared_ptr<OVXMLNewNode> mNode;
    OVXML* mXML;
};
