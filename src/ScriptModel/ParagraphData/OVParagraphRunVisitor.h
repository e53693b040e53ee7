#pragma once

#include "OVStreamObjectVisitor.h"

// Brings a script paragraph run's bookmark, number and label, read from the
// other platform's character set, into Mac OS Roman.
class OVParagraphRunVisitor : public OVStreamObjectVisitor
{
public:
    ~OVParagraphRunVisitor() override;

    // Nothing for null or for an object that is no script paragraph run.
    void Visit(OVStreamObject* object) override;
};
