#pragma once

#include "OVNameObjectVisitor.h"

// Brings the four MORE and CONT'D texts, read from the other platform's
// character set, into Mac OS Roman.
class OVMoreContinuedVisitor : public OVNameObjectVisitor
{
public:
    ~OVMoreContinuedVisitor() override;

    // Other objects are left alone.
    void Visit(OVStreamObject* object) override;
};
