/*
 * Answers the object's own address, meant for comparing, not for following.
 */
#include "OVIdentityObject.h"

OVIdentityObject::~OVIdentityObject() = default;

const void* OVIdentityObject::GetIdentity() const
{
    return this;
}
