#pragma once

#include "O4PackObject.h"

#include <cstdint>

// Where a recorded dual-dialogue block stands in the text.
class O4DualDialogObject : public O4PackObject
{
public:
    O4DualDialogObject();
    ~O4DualDialogObject() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    std::int32_t mPosition = 0;
};
