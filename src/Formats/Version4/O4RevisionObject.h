#pragma once

#include "O4PackObject.h"
#include "OVColor.h"

#include <cstdint>

// A revision set: name, text colour, a number kept unused, its ID and its
// style bits.
class O4RevisionObject : public O4PackObject
{
public:
    O4RevisionObject();
    ~O4RevisionObject() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    OVColor mColor;
    std::int16_t mKept = 0;
    std::int16_t mID = 0;
    std::int32_t mStyle = 0;
};
