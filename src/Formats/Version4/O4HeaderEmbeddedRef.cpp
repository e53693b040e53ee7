/*
 * Packs and reads a header field's record: the base's kind first, then the field's text. The
 * reserved bytes Pack adds stay unread at the end, so Unpack needs no step for them.
 */
#include "O4HeaderEmbeddedRef.h"

#include "O4Packing.h"

O4HeaderEmbeddedRef::O4HeaderEmbeddedRef() = default;

O4HeaderEmbeddedRef::~O4HeaderEmbeddedRef() = default;

void O4HeaderEmbeddedRef::Pack(quire_unpack_walker* walker)
{
    O4EmbeddedRef::Pack(walker);
    O4PackString(walker, mFieldText);
    PackReserved(walker);
}

void O4HeaderEmbeddedRef::Unpack(quire_unpack_walker* walker)
{
    O4EmbeddedRef::Unpack(walker);
    O4UnpackString(walker, mFieldText);
}

std::unique_ptr<O4PackObject> O4HeaderEmbeddedRef::Clone() const
{
    return std::make_unique<O4HeaderEmbeddedRef>();
}
