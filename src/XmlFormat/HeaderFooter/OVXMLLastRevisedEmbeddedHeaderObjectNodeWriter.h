#pragma once

#include "OVXMLNodeWriter.h"

// Writes the collated-revisions field, which the file names "Last Revised".
class OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter : public OVXMLNodeWriter
{
public:
    explicit OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter(OVXML* xml);
    ~OVXMLLastRevisedEmbeddedHeaderObjectNodeWriter() override;

    void Write() override;
};
