#pragma once

#include "QuireMemoryGlobals.h"
#include "QuireMemoryRef.h"
#include "QuirePacking.h"
#include "QuirePictureRecords.h"

#include <cstdint>

// The packed forms of embedded pictures, as key-20 records carry them.
// Readers never go past the packed data and allocate no more than it can
// stand for; a picture that does not fit reads as none.

// Byte count, then the picture; 0 alone for none or an empty picture.
void quire_pack_line_picture(quire_unpack_walker* walker, quire_memory_ref picture);
quire_memory_ref quire_unpack_line_picture(quire_unpack_walker* walker,
                                           quire_memory_globals* globals, std::int32_t id);
void quire_pack_element_picture(quire_unpack_walker* walker, quire_memory_ref picture);
quire_memory_ref quire_unpack_element_picture(quire_unpack_walker* walker,
                                              quire_memory_globals* globals, std::int32_t id);
// The record's byte count and bytes, then the colour data's.
void quire_pack_bitmap(quire_unpack_walker* walker, quire_memory_ref bitmap,
                       quire_memory_ref color);
quire_memory_ref quire_unpack_bitmap(quire_unpack_walker* walker, quire_memory_globals* globals,
                                     std::int32_t id, quire_memory_ref* color);
// The picture fields; reading takes as many as the record level has.
void quire_pack_picture_fields(quire_unpack_walker* walker, const quire_picture_fields* fields);
void quire_unpack_picture_fields(quire_unpack_walker* walker, std::int16_t level,
                                 quire_picture_fields* fields);
