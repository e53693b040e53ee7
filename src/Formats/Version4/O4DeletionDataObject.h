#pragma once

#include "O4PackObject.h"

#include <cstdint>

// A run of deleted text: its position and the revision it was deleted in.
class O4DeletionDataObject : public O4PackObject
{
public:
    O4DeletionDataObject();
    ~O4DeletionDataObject() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    std::int32_t mPosition = 0;
    std::int16_t mRevisionID = 0;
};
