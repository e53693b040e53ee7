/*
 * Compares dialog types by the kind their shared implementation reports, not by pointer, so
 * separately made objects can be equal.
 */
#include "OVDialogType.h"

#include "OVAssert.h"

OVDialogType::OVDialogType(OVDialogTypeImp* imp) : mImp(imp)
{
    OV_ASSERT(mImp);
}

int OVDialogType::GetKind() const
{
    return mImp->GetKind();
}

bool OVDialogType::operator==(const OVDialogType& other) const
{
    return GetKind() == other.GetKind();
}

bool OVDialogType::operator!=(const OVDialogType& other) const
{
    return !(*this == other);
}
