#pragma once

#include "O4FontPackObject.h"
#include "O4PackObject.h"

#include <cstdint>

// The page layout of a version-4 script: the scene-number font, then
// fourteen numbers, the header and footer margins last. Margins of 0 and 0
// stand for half an inch each.
class O4PageLayout : public O4PackObject
{
public:
    static constexpr std::int16_t kDefaultHeaderMargin = 36;

    O4PageLayout();
    ~O4PageLayout() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    O4FontPackObject mFont;
    std::int16_t mHeaderOnFirstPage = 0;
    std::int16_t mHeaderShown = 0;
    std::int16_t mFirstPageNumber = 0;
    std::int16_t mLeftNumbers = 0;
    std::int16_t mRightNumbers = 0;
    std::int16_t mLeftNumberIndent = 0;
    std::int16_t mRightNumberIndent = 0;
    std::int16_t mTopMargin = 0;
    std::int16_t mBottomMargin = 0;
    std::int16_t mRevisionPosition = 0;
    std::int16_t mUnused = 0;
    std::int16_t mLeading = 0;
    std::int16_t mHeaderMargin = 0;
    std::int16_t mFooterMargin = 0;
};
