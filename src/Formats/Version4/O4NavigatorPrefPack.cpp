/*
 * Reads the nested navigator settings item by item; Pack stays the base's, which writes nothing.
 * The fourth number stands behind the rectangle, so it cannot be read together with the first
 * three.
 */
#include "O4NavigatorPrefPack.h"

#include "O4Packing.h"

O4NavigatorPrefPack::O4NavigatorPrefPack() = default;

O4NavigatorPrefPack::~O4NavigatorPrefPack() = default;

void O4NavigatorPrefPack::Unpack(quire_unpack_walker* walker)
{
    O4UnpackNested(walker, mFont);
    mFirst = O4UnpackShort(walker);
    mSecond = O4UnpackShort(walker);
    mThird = O4UnpackShort(walker);
    mRect = O4UnpackRect(walker);
    mFourth = O4UnpackShort(walker);
}

std::unique_ptr<O4PackObject> O4NavigatorPrefPack::Clone() const
{
    return std::make_unique<O4NavigatorPrefPack>();
}
