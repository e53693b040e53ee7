#pragma once

#include <cstdint>

class OVTextInterface;

// Single bytes of a text, read with the paragraphs' case applied and embedded
// objects expanded.

// A blank at the end of the text or outside it, or when there is nothing.
char GetTextChar(const OVTextInterface& text, std::int32_t offset);

// The byte at the offset; an empty "[]" pair there is stepped over: the
// offset moves past it and the byte after it is answered.
char GetTextCharSkippingBrackets(const OVTextInterface& text, std::int32_t& offset);
