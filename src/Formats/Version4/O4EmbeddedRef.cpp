/*
 * Packs and reads the kind number that opens an embedded item's data. Derived kinds call these
 * methods first, then handle their own fields.
 */
#include "O4EmbeddedRef.h"

#include "O4Packing.h"
#include "QuirePacking.h"

#include <array>

O4EmbeddedRef::O4EmbeddedRef() = default;

O4EmbeddedRef::~O4EmbeddedRef() = default;

void O4EmbeddedRef::Pack(quire_unpack_walker* walker)
{
    O4PackShort(walker, mKind);
}

void O4EmbeddedRef::Unpack(quire_unpack_walker* walker)
{
    mKind = O4UnpackShort(walker);
}

std::unique_ptr<O4PackObject> O4EmbeddedRef::Clone() const
{
    return std::make_unique<O4EmbeddedRef>();
}

// Derived kinds call this last, since their Unpack stops before these bytes.
void O4EmbeddedRef::PackReserved(quire_unpack_walker* walker)
{
    const std::array<char, kReservedBytes> zeros{};
    quire_pack_bytes(walker, zeros.data(), kReservedBytes);
}
