/*
 * Wraps a shared platform implementation and compares by kind or by identity.
 */
#include "OVDialogType.h"

#include "OVAssert.h"

OVDialogType::OVDialogType() = default;

OVDialogType::OVDialogType(OVDialogTypeImp* imp) : mImp(imp)
{
    OV_ASSERT(mImp);
}

int OVDialogType::GetKind() const
{
    // An empty type therefore equals another empty one under ==, since both answer -1.
    return mImp ? mImp->GetKind() : kNoKind;
}

bool OVDialogType::IsSameAs(const OVDialogType& other) const
{
    return mImp == other.mImp;
}

bool OVDialogType::operator==(const OVDialogType& other) const
{
    return GetKind() == other.GetKind();
}

bool OVDialogType::operator!=(const OVDialogType& other) const
{
    return !(*this == other);
}
