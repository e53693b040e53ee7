#pragma once

#include "OVNameObjectVisitor.h"

// Brings a macro's name and text, read from the other platform's character
// set, into Mac OS Roman; its other fields are left as they are.
class OVMacroObjectVisitor : public OVNameObjectVisitor
{
public:
    ~OVMacroObjectVisitor() override;

    // Nothing for null or for an object that is no macro.
    void Visit(OVStreamObject* object) override;
};
