#pragma once

// A mix-in that lets an object be recognised later by its identity alone,
// without keeping a pointer that could be used to reach it.
class OVIdentityObject
{
public:
    virtual ~OVIdentityObject();

    // The address of this part of the object: unique among the objects alive
    // at the same time.
    virtual const void* GetIdentity() const;
};
