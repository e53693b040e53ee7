#pragma once

#include "O4PackObject.h"
#include "OVColor.h"

#include <cstdint>
#include <string>

class OVFontSpec;

// A font as the version-4 records nest it: name, size in points, style
// bits, text colour and a paragraph alignment code (elements use it).
class O4FontPackObject : public O4PackObject
{
public:
    O4FontPackObject();
    ~O4FontPackObject() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    // The program's default font at 12 points, plain, black on white, with
    // the record's name, size, style bits and colour over it.
    OVFontSpec MakeFontSpec() const;

    std::string mFontName;
    std::int16_t mSize = 0;
    std::int32_t mStyle = 0;
    OVColor mColor;
    std::int16_t mAlignment = 0;
};
