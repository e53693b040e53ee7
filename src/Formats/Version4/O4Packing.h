#pragma once

#include "OVColor.h"
#include "OVGenericRect.h"
#include "QuireMemoryRef.h"

#include <cstdint>
#include <string>
#include <vector>

class O4PackObject;
class O4PackObjectArray;
struct quire_unpack_walker;

// The items every version-4 record is made of, on the engine's packed data:
// strings as byte runs holding a Pascal string, colours as four numbers,
// rectangles as four long numbers (top, left, bottom, right) and nested
// objects as byte runs holding their own items. Reading never goes past a
// field: a run longer than its field keeps what fits.

// The Pascal buffer most string fields are read into: the length byte and
// up to 255 characters.
constexpr std::int32_t kO4StringFieldSize = 256;

// When a byte run stands next, reads it into a field of fieldSize bytes
// (the length byte included) and sets text to its characters, cut at the
// first NUL when cutAtNul is set, and answers true. Otherwise leaves text
// and the walker alone and answers false.
bool O4UnpackString(quire_unpack_walker* walker, std::string& text,
                    std::int32_t fieldSize = kO4StringFieldSize, bool cutAtNul = true);
// A byte run of the length byte and the first 255 characters.
void O4PackString(quire_unpack_walker* walker, const std::string& text);

std::int16_t O4UnpackShort(quire_unpack_walker* walker);
std::int32_t O4UnpackLong(quire_unpack_walker* walker);
void O4PackShort(quire_unpack_walker* walker, std::int32_t value);
void O4PackLong(quire_unpack_walker* walker, std::int32_t value);

OVColor O4UnpackColor(quire_unpack_walker* walker);
void O4PackColor(quire_unpack_walker* walker, const OVColor& color);
OVGenericRect<int> O4UnpackRect(quire_unpack_walker* walker);
void O4PackRect(quire_unpack_walker* walker, const OVGenericRect<int>& rect);

// Items remain before the end code and the next one is a byte run: an
// optional item stands there.
bool O4RunFollows(quire_unpack_walker* walker);

// A nested object: the next byte run unpacked by a walker of its own, so
// that a repeat inside it repeats only its own numbers. Without a run the
// object keeps its defaults.
void O4UnpackNested(quire_unpack_walker* walker, O4PackObject& object);
void O4PackNested(quire_unpack_walker* walker, O4PackObject& object);

// One object from a block of packed items.
void UnpackObject(O4PackObject& object, quire_memory_ref block);
// A list record: a count, that many byte runs of one object each, the end
// code. A count of 0 or below gives an empty list; runs missing behind the
// count give objects at their defaults.
void UnpackObjectArray(O4PackObjectArray& array, quire_memory_ref data,
                       const O4PackObject& prototype);

// A new block of bytes holding the object's items and the end code; the
// caller disposes of it.
quire_memory_ref PackObject(O4PackObject& object);
// The count and one byte run for each object, as a list record holds them.
void O4PackList(quire_unpack_walker* walker, const std::vector<O4PackObject*>& objects);
