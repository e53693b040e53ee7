/*
 * Packs and unpacks a title page block as a nested font, a string and a rectangle.
 */
#include "O4TitlePageObject.h"

#include "O4Packing.h"

O4TitlePageObject::O4TitlePageObject() = default;

O4TitlePageObject::~O4TitlePageObject() = default;

void O4TitlePageObject::Pack(quire_unpack_walker* walker)
{
    O4PackNested(walker, mFont);
    O4PackString(walker, mText);
    O4PackRect(walker, mFrame);
}

void O4TitlePageObject::Unpack(quire_unpack_walker* walker)
{
    O4UnpackNested(walker, mFont);
    // O4UnpackString leaves the text alone when no byte run is next, so an earlier text would
    // otherwise stay.
    mText.clear();
    O4UnpackString(walker, mText);
    mFrame = O4UnpackRect(walker);
}

std::unique_ptr<O4PackObject> O4TitlePageObject::Clone() const
{
    return std::make_unique<O4TitlePageObject>();
}
