/*
 * Answers for an empty specification itself and otherwise forwards to the shared implementation.
 */
#include "OVDirectorySpec.h"

#include "OVDirectorySpecImp.h"

OVDirectorySpec::OVDirectorySpec(OVDirectorySpecImp* imp) : mImp(imp) {}

bool OVDirectorySpec::Exists() const
{
    return mImp && mImp->Exists();
}

std::string OVDirectorySpec::GetPath() const
{
    return mImp ? mImp->GetPath() : std::string();
}

bool OVDirectorySpec::operator==(const OVDirectorySpec& other) const
{
    // Two empty specifications are unequal too, so comparing with an empty one is no test for
    // emptiness.
    if (!mImp || !other.mImp)
        return false;
    if (mImp == other.mImp)
        return true;
    return mImp->IsEqual(*other.mImp);
}
