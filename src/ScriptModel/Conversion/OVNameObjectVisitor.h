#pragma once

#include "OVStreamObjectVisitor.h"

// Brings the name of a name object read from the other platform's character
// set into Mac OS Roman (ConvertHighCharacters). Subclasses convert the other
// texts of their objects after the name.
class OVNameObjectVisitor : public OVStreamObjectVisitor
{
public:
    ~OVNameObjectVisitor() override;

    // Nothing for null or for an object that is no name object.
    void Visit(OVStreamObject* object) override;
};
