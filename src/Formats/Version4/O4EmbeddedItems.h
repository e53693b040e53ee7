#pragma once

#include "QuireMemoryRef.h"

#include <cstdint>

class OVQuireText;

// The embedded items of a version-4 text, which keep their data as packed
// items whose first number names the item's kind.

// The n-th item of the whole text (from 1) and its offset; null when there
// are fewer.
quire_memory_ref O4FindItem(const OVQuireText& text, std::int32_t n, std::int32_t& offset);
// The item's packed data block (null without one) and the kind its first
// number names; 0 for an item without data.
std::int32_t O4ItemKind(quire_memory_ref item, quire_memory_ref* data);
