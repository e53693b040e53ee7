/*
 * Declares the record that holds the text's foreground and background colours, with the rectangle
 * and two numbers that follow them.
 */
#pragma once

#include "O4PackObject.h"
#include "OVColor.h"
#include "OVGenericRect.h"

#include <cstdint>

// The script text's colours, and three values kept unused.
class O4OrvaneData : public O4PackObject
{
public:
    O4OrvaneData();
    ~O4OrvaneData() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    OVColor mForeground;
    OVColor mBackground;
    // Kept as origin and size, while the packed item holds four edges; O4UnpackRect and O4PackRect
    // convert.
    OVGenericRect<int> mRect;
    std::int16_t mShort = 0;
    std::int32_t mLong = 0;
};
