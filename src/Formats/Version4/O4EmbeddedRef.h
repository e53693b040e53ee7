#pragma once

#include "O4PackObject.h"

#include <cstdint>

// The data of an embedded item of a version-4 text: first its kind (1 a
// script note); the kinds that derive add their own items.
class O4EmbeddedRef : public O4PackObject
{
public:
    static constexpr std::int16_t kScriptNoteKind = 1;
    // The zero bytes a writer puts after an item's own fields; never read.
    static constexpr std::int32_t kReservedBytes = 44;

    O4EmbeddedRef();
    ~O4EmbeddedRef() override;

    void Pack(quire_unpack_walker* walker) override;
    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    std::int16_t mKind = 0;

protected:
    static void PackReserved(quire_unpack_walker* walker);
};
