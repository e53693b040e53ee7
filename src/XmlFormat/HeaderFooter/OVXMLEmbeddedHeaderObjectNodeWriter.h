#pragma once

#include "OVEmbeddedHeaderObject.h"
#include "OVXMLNodeWriter.h"

// Writes a header or footer field as "DynamicLabel", named by its label.
class OVXMLEmbeddedHeaderObjectNodeWriter : public OVXMLNodeWriter
{
public:
    // Keeps a copy of the field.
    OVXMLEmbeddedHeaderObjectNodeWriter(OVXML* xml, const OVEmbeddedHeaderObject& field);
    ~OVXMLEmbeddedHeaderObjectNodeWriter() override;

    void Write() override;

private:
    OVEmbeddedHeaderObject mField;
};
