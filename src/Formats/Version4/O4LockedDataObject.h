#pragma once

#include "O4PackObject.h"

#include <cstdint>

// A locked page: the text offset where it starts, its level index and its
// lock level (0 an ordinary page, above 0 an "A" page level).
class O4LockedDataObject : public O4PackObject
{
public:
    O4LockedDataObject();
    ~O4LockedDataObject() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    std::int32_t mPosition = 0;
    std::int16_t mLevelIndex = 0;
    std::int16_t mLockLevel = 0;
};
