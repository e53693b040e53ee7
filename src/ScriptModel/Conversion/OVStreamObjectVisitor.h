#pragma once

class OVStreamObject;

// Visits the objects of a stored collection one at a time; null entries are
// passed on as they are.
class OVStreamObjectVisitor
{
public:
    OVStreamObjectVisitor() = default;
    OVStreamObjectVisitor(const OVStreamObjectVisitor&) = default;
    OVStreamObjectVisitor& operator=(const OVStreamObjectVisitor&) = default;
    virtual ~OVStreamObjectVisitor() = default;

    virtual void Visit(OVStreamObject* object) = 0;
};
