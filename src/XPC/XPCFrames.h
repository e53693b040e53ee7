#pragma once

#include "XPCObject.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The bytes of a message on the service's socket: a frame is a 4-byte
// big-endian length and that many bytes of a dictionary. A dictionary is a
// 4-byte entry count, then per entry a 4-byte key length, the key, a type
// byte and the value: 'd' a nested dictionary, 's' a 4-byte length and the
// text, 'i' 8 bytes of a big-endian signed integer. Every count is
// big-endian.

// Larger frames are refused: no message of the program comes near.
inline constexpr std::uint32_t kXPCMaxFrameBytes = 1u << 20;
// Deeper nesting is refused.
inline constexpr int kXPCMaxNesting = 16;

// The whole frame of a dictionary; "" for anything that is not one.
std::string EncodeXPCFrame(const XPCObject& dictionary);
// The dictionary of a frame's bytes after the length; a null wrapper when
// they are not exactly one well-formed dictionary.
XPCObject DecodeXPCPayload(const char* bytes, std::size_t size);
