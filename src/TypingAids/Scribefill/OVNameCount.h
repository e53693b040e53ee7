#pragma once

#include "OVNameObject.h"

// A list entry with the number of times it was met, while a list is rebuilt.
class OVNameCount : public OVNameObject
{
public:
    OVNameCount(const std::string& name, int count) : OVNameObject(name), mCount(count) {}

    int GetCount() const { return mCount; }
    void AddOne() { ++mCount; }

private:
    int mCount;
};
