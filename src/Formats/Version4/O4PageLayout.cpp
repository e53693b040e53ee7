/*
 * Packs and unpacks the page layout as a nested font followed by fourteen shorts. The two brace
 * lists name the same fields in the same order, and that order is the record format, so they can
 * only change together.
 */
#include "O4PageLayout.h"

#include "O4Packing.h"

#include <initializer_list>

O4PageLayout::O4PageLayout() = default;

O4PageLayout::~O4PageLayout() = default;

void O4PageLayout::Pack(quire_unpack_walker* walker)
{
    O4PackNested(walker, mFont);
    for (std::int16_t value :
         {mHeaderOnFirstPage, mHeaderShown, mFirstPageNumber, mLeftNumbers, mRightNumbers,
          mLeftNumberIndent, mRightNumberIndent, mTopMargin, mBottomMargin, mRevisionPosition,
          mUnused, mLeading, mHeaderMargin, mFooterMargin})
        O4PackShort(walker, value);
}

void O4PageLayout::Unpack(quire_unpack_walker* walker)
{
    O4UnpackNested(walker, mFont);
    for (std::int16_t* value :
         {&mHeaderOnFirstPage, &mHeaderShown, &mFirstPageNumber, &mLeftNumbers, &mRightNumbers,
          &mLeftNumberIndent, &mRightNumberIndent, &mTopMargin, &mBottomMargin, &mRevisionPosition,
          &mUnused, &mLeading, &mHeaderMargin, &mFooterMargin})
        *value = O4UnpackShort(walker);
    // Only a pair of zeros is replaced: 0 and 0 become 36 and 36, while 0 and 20 stay.
    if (mHeaderMargin == 0 && mFooterMargin == 0) {
        mHeaderMargin = kDefaultHeaderMargin;
        mFooterMargin = kDefaultHeaderMargin;
    }
}

std::unique_ptr<O4PackObject> O4PageLayout::Clone() const
{
    return std::make_unique<O4PageLayout>();
}
