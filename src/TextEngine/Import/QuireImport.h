#pragma once

#include "QuireGlobals.h"

#include <cstdint>

// Utilities for text that comes from outside the engine.

// Rewrites every byte of 128 or more in place as table[byte - 128]. A table
// entry of 0 means the byte has no counterpart; it becomes the character of
// the globals' replacement definition (the last of the seventeen, 0xC9 after
// set-up). Bytes below 128 stay, and so does the length.
void quire_translate_high_chars(const quire_globals* globals, std::uint8_t* bytes,
                                std::int32_t length, const std::uint8_t* table);
