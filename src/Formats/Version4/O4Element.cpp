/*
 * Carries an element's record to and from the walker: a nested font, two texts, then ten numbers.
 * No call names its item, so both directions must go through the fields in the same order.
 */
#include "O4Element.h"

#include "O4Packing.h"

O4Element::O4Element() = default;

O4Element::~O4Element() = default;

void O4Element::Pack(quire_unpack_walker* walker)
{
    O4PackNested(walker, mFont);
    O4PackString(walker, mName);
    O4PackString(walker, mReturnKey);
    for (std::int16_t value :
         {mStyleID, mParStyleID, mLeftIndent, mRightIndent, mSpaceBefore, mKeyCode, mNewPage})
        O4PackShort(walker, value);
    O4PackLong(walker, mSpacingCode);
    O4PackShort(walker, mUnused);
    O4PackShort(walker, mPaginateAs);
}

void O4Element::Unpack(quire_unpack_walker* walker)
{
    O4UnpackNested(walker, mFont);
    O4UnpackString(walker, mName);
    O4UnpackString(walker, mReturnKey);
    // The spacing code is packed as a long but read like the others: O4UnpackShort takes the next
    // number and narrows it to 16 bits.
    for (std::int16_t* value : {&mStyleID, &mParStyleID, &mLeftIndent, &mRightIndent, &mSpaceBefore,
                                &mKeyCode, &mNewPage, &mSpacingCode, &mUnused, &mPaginateAs})
        *value = O4UnpackShort(walker);
}

std::unique_ptr<O4PackObject> O4Element::Clone() const
{
    return std::make_unique<O4Element>();
}
