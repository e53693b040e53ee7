#pragma once

#include "O4FontPackObject.h"
#include "O4PackObject.h"

#include <cstdint>
#include <string>

// An element of a version-4 script: its font, name, the element that
// follows on Return, style ids, indents, space before, shortcut key code,
// the new-page flag, a line-spacing code and the list position of the
// element whose pagination it follows (0 for none).
class O4Element : public O4PackObject
{
public:
    O4Element();
    ~O4Element() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    O4FontPackObject mFont;
    std::string mReturnKey;
    std::int16_t mStyleID = 0;
    std::int16_t mParStyleID = 0;
    std::int16_t mLeftIndent = 0;
    std::int16_t mRightIndent = 0;
    std::int16_t mSpaceBefore = 0;
    std::int16_t mKeyCode = 0;
    std::int16_t mNewPage = 0;
    std::int16_t mSpacingCode = 0;
    std::int16_t mUnused = 0;
    std::int16_t mPaginateAs = 0;
};
