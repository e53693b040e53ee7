#pragma once

#include "O4FontPackObject.h"
#include "O4PackObject.h"
#include "OVGenericRect.h"

#include <cstdint>

// The navigator's settings nested in a version-4 script's preferences;
// read to step over them, never applied.
class O4NavigatorPrefPack : public O4PackObject
{
public:
    O4NavigatorPrefPack();
    ~O4NavigatorPrefPack() override;

    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    O4FontPackObject mFont;
    std::int16_t mFirst = 0;
    std::int16_t mSecond = 0;
    std::int16_t mThird = 0;
    OVGenericRect<int> mRect;
    std::int16_t mFourth = 0;
};
