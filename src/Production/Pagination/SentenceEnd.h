#pragma once

#include <cstdint>

// Whether the mark at index ends a sentence in the bytes (Mac OS Roman):
// blanks and other non-graphic bytes before the index are skipped back
// over; the mark must be one of ! . ; ? with white space after it. The
// abbreviations Dr., Mr., Ms., St., Mrs., Ave. and Blvd. (any case) do not
// end a sentence when a blank or the start of the bytes stands before them;
// the same letters ending a longer word do.
bool IsSentenceEnd(const std::uint8_t* bytes, std::int32_t length, std::int32_t index);

// The classification the sentence rules use, the same in every locale:
// bytes above 127 are the script's own characters and so graphic.
bool IsSentenceGraphic(std::uint8_t byte);
bool IsSentenceWhiteSpace(std::uint8_t byte);
