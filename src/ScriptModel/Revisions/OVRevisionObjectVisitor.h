#pragma once

#include "OVNameObjectVisitor.h"

// Brings a revision set's name and mark, read from the other platform's
// character set, into Mac OS Roman.
class OVRevisionObjectVisitor : public OVNameObjectVisitor
{
public:
    ~OVRevisionObjectVisitor() override;

    void Visit(OVStreamObject* object) override;
};
