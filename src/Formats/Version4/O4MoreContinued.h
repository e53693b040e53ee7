#pragma once

#include "O4FontPackObject.h"
#include "O4PackObject.h"

#include <array>
#include <cstdint>
#include <string>

// The MORE and CONT'D settings of a version-4 script: the font, four flags
// and four texts in the order dialogue bottom of page, dialogue top of
// next page, scene bottom of page, scene top of next page, then the
// continued-scene-numbers flag. Each text lives in a 32-byte field and is
// taken whole, a NUL inside included.
class O4MoreContinued : public O4PackObject
{
public:
    static constexpr std::int32_t kTextFieldSize = 32;

    O4MoreContinued();
    ~O4MoreContinued() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    O4FontPackObject mFont;
    std::array<std::int16_t, 4> mFlags{};
    std::array<std::string, 4> mTexts;
    std::int16_t mContinuedNumbers = 0;
};
