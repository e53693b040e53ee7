/*
 * Reads single bytes through the text's GetText and answers a blank where there is none, so
 * callers can look ahead without checking bounds.
 */
#include "OVTextCharacters.h"

#include "OVRangeSpec.h"
#include "OVTextInterface.h"

#include <string>

char GetTextChar(const OVTextInterface& text, std::int32_t offset)
{
    if (offset < 0 || offset >= text.GetTextLength())
        return ' ';
    const std::string byte = text.GetText(OVRangeSpec(offset, offset + 1), true, true);
    return byte.empty() ? ' ' : byte.front();
}

char GetTextCharSkippingBrackets(const OVTextInterface& text, std::int32_t& offset)
{
    const char c = GetTextChar(text, offset);
    if (c == '[' && GetTextChar(text, offset + 1) == ']') {
        // One pair at most is stepped over: at offset 0 of "[][]a" the offset becomes 2 and the
        // answer is '['.
        offset += 2;
        return GetTextChar(text, offset);
    }
    return c;
}
