#include "OVIdentityObject.h"

#include <gtest/gtest.h>

namespace {

struct Base
{
    virtual ~Base() = default;
    int mValue = 0;
};

// Like a script: the identity is one of several bases.
struct Item : Base, OVIdentityObject
{
};

TEST(OVIdentityObjectTest, IdentityIsTheSameThroughAnyPathAndUniquePerObject)
{
    Item first;
    Item second;
    const OVIdentityObject& asIdentity = first;
    EXPECT_EQ(first.GetIdentity(), asIdentity.GetIdentity());
    EXPECT_EQ(first.GetIdentity(), static_cast<const void*>(&asIdentity));
    EXPECT_NE(first.GetIdentity(), second.GetIdentity());
    // A copy is another object.
    const Item copy = first;
    EXPECT_NE(copy.GetIdentity(), first.GetIdentity());
}

} // namespace
