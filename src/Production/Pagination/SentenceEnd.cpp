/*
 * Tests whether a byte offset closes a sentence: a mark followed by white space, unless the
 * letters before the mark match a listed abbreviation, in either case, that begins the text or
 * follows white space.
 */
#include "SentenceEnd.h"

#include <array>
#include <string_view>

namespace {

std::uint8_t SentenceUpper(std::uint8_t byte)
{
    return byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - 'a' + 'A') : byte;
}

// The letters before the mark at index spell the abbreviation.
bool EndsWithAbbreviation(const std::uint8_t* bytes, std::int32_t index, std::string_view word)
{
    const auto size = static_cast<std::int32_t>(word.size());
    if (index < size)
        return false;
    for (std::int32_t i = 0; i < size; ++i)
        if (SentenceUpper(bytes[index - size + i]) != static_cast<std::uint8_t>(word[i]))
            return false;
    return true;
}

} // namespace

bool IsSentenceGraphic(std::uint8_t byte)
{
    // Bytes from 0x80 up count as graphic, so the walk back in IsSentenceEnd stops at them.
    return byte > 0x20 && byte != 0x7F;
}

bool IsSentenceWhiteSpace(std::uint8_t byte)
{
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

bool IsSentenceEnd(const std::uint8_t* bytes, std::int32_t length, std::int32_t index)
{
    if (!bytes || index < 0 || index >= length)
        return false;
    // An offset in the blanks after a mark gets the mark's answer: in "Go.  Now", offset 4 steps
    // back to 2.
    while (index > 0 && !IsSentenceGraphic(bytes[index]))
        --index;
    const std::uint8_t mark = bytes[index];
    if (mark != '!' && mark != '.' && mark != ';' && mark != '?')
        return false;
    // A mark on the last byte is no end, as the white space must lie within length.
    if (index + 1 >= length || !IsSentenceWhiteSpace(bytes[index + 1]))
        return false;
    if (index <= 1)
        return true;
    // Longest first, so that Mrs. is not read as a word ending in "rs".
    static constexpr std::array<std::string_view, 7> kAbbreviations{"BLVD", "MRS", "AVE", "DR",
                                                                    "MR",   "MS",  "ST"};
    for (const std::string_view word : kAbbreviations) {
        if (!EndsWithAbbreviation(bytes, index, word))
            continue;
        const auto before = static_cast<std::int32_t>(word.size()) + 1;
        // The abbreviation opens the text, as in "Mr. " with index 2 and before 3; returning here
        // also avoids reading ahead of bytes.
        if (index < before)
            return false;
        // "first. " ends a sentence because r precedes the matched "st"; "Main St. " does not.
        return !IsSentenceWhiteSpace(bytes[index - before]);
    }
    return true;
}
