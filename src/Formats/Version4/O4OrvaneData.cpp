/*
 * Packs and reads two colours, a rectangle and two numbers, in the same order both ways. The
 * foreground comes first; both colours are the same kind of item, so a swap in one method would go
 * unnoticed.
 */
#include "O4OrvaneData.h"

#include "O4Packing.h"

O4OrvaneData::O4OrvaneData() = default;

O4OrvaneData::~O4OrvaneData() = default;

void O4OrvaneData::Pack(quire_unpack_walker* walker)
{
    O4PackColor(walker, mForeground);
    O4PackColor(walker, mBackground);
    O4PackRect(walker, mRect);
    O4PackShort(walker, mShort);
    O4PackLong(walker, mLong);
}

void O4OrvaneData::Unpack(quire_unpack_walker* walker)
{
    mForeground = O4UnpackColor(walker);
    mBackground = O4UnpackColor(walker);
    mRect = O4UnpackRect(walker);
    mShort = O4UnpackShort(walker);
    mLong = O4UnpackLong(walker);
}

std::unique_ptr<O4PackObject> O4OrvaneData::Clone() const
{
    return std::make_unique<O4OrvaneData>();
}
