/*
 * Cuts a text into words with a table of delimiter bytes built at compile time. NextWord skips
 * delimiters, takes one byte, then collects until a delimiter, a carriage return, the length limit
 * or the text's end. It keeps no position between calls: to go on, pass the last token's mEnd as
 * the next offset.
 */
#include "OVWordTokenizer.h"

#include "OVTextCharacters.h"
#include "OVTextInterface.h"

#include <algorithm>
#include <array>

namespace {

// The delimiter bytes: blank, line feed, tab, / ` ~ @ # ^ & * ( ) = + " { }
// [ ] | and the Mac OS Roman ellipsis and curly double quotes.
constexpr std::array<bool, 256> MakeDelimiterTable()
{
    std::array<bool, 256> table{};
    for (const unsigned char c :
         {0x20, 0x0A, 0x09, 0x2F, 0x60, 0x7E, 0x40, 0x23, 0x5E, 0x26, 0x2A, 0x28,
          0x29, 0x3D, 0x2B, 0x22, 0x7B, 0x7D, 0x5B, 0x5D, 0x7C, 0xC9, 0xD2, 0xD3})
        table[c] = true;
    return table;
}

constexpr std::array<bool, 256> kDelimiters = MakeDelimiterTable();

} // namespace

OVWordTokenizer::OVWordTokenizer(const OVTextInterface* text) : mText(text) {}

bool OVWordTokenizer::IsDelimiter(char c, bool alsoSentenceMarks)
{
    // Where char is signed, byte 0xC9 would be index -55 without the cast.
    if (kDelimiters[static_cast<unsigned char>(c)])
        return true;
    if (!alsoSentenceMarks)
        return false;
    return c == '\r' || c == '!' || c == ',' || c == '.' || c == ';' || c == '?';
}

OVWordToken OVWordTokenizer::NextWord(std::int32_t from) const
{
    OVWordToken token;
    const std::int32_t length = mText->GetTextLength();
    std::int32_t offset = std::max(from, 0);
    while (offset < length && IsDelimiter(GetTextChar(*mText, offset), false))
        ++offset;
    if (offset >= length) {
        // mEnd stays 0 here, so callers must test mFound before using the range.
        token.mStart = length;
        return token;
    }
    token.mStart = offset;
    token.mFound = true;
    token.mWord.push_back(GetTextChar(*mText, offset));
    ++offset;
    // The return is tested after it was stored: "ab\rcd" gives "ab\r" as [0, 3), then "cd" as [3,
    // 5).
    while (token.mWord.size() < kMaxWordLength && offset < length && token.mWord.back() != '\r') {
        const char c = GetTextCharSkippingBrackets(*mText, offset);
        if (IsDelimiter(c, false))
            break;
        token.mWord.push_back(c);
        ++offset;
    }
    token.mEnd = offset;
    return token;
}
