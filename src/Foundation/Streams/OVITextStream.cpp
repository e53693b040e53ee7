/*
 * Parses decimal numbers, blank-separated words and lines out of the byte store of the plain
 * reader. Token parsing rests on PeekByte, which reads a byte and moves back, so a caller steps
 * over a byte only after accepting it. ReadNumber builds on that, and the geometry, boolean and
 * vector count reads build on ReadNumber. Calls qualified with OVIStream reach the binary
 * decoding, because the unqualified names are overridden here.
 */
#include "OVITextStream.h"

#include "OVException.h"
#include "OVString.h"
#include "StClassicLocale.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr std::int32_t kLineChunkSize = 100;

bool IsWhiteSpace(char c)
{
    // A fixed set is used because isspace depends on the locale and is undefined for negative char
    // values other than EOF.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Whether the token ("+", "-" or nothing, then digits) names a 32-bit number;
// a longer one would come back from sscanf as whatever its low bits are.
bool FitsInt32(const std::string& token)
{
    std::int64_t magnitude = 0;
    for (char c : token) {
        if (!IsAsciiDigit(c))
            continue;
        magnitude = magnitude * 10 + (c - '0');
        // Stopping here keeps the 64-bit total from overflowing, however long the token is. The
        // limit is one above the largest int32, which leaves room for -2147483648.
        if (magnitude > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return false;
    }
    // 2147483648 gets through the loop but fits only with a minus sign.
    const bool negative = !token.empty() && token.front() == '-';
    return negative || magnitude <= std::numeric_limits<std::int32_t>::max();
}

// Right and bottom come back as width and height; wrapping keeps corrupt
// values from overflowing.
std::int32_t TextReadWrappingDifference(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t TextReadWrappingSum(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

OVITextStream::OVITextStream(OVFileStream& file) : OVIStream(file)
{
    OVIStream::Rewind();
}

OVITextStream::OVITextStream(OVMemObject& memory) : OVIStream(memory)
{
    OVIStream::Rewind();
}

OVITextStream::OVITextStream(OVStreamIMP* store) : OVIStream(store)
{
    OVIStream::Rewind();
}

OVIStream& OVITextStream::ReadInt16(std::int16_t& value)
{
    std::int32_t number = 0;
    if (ReadNumber(number))
        value = static_cast<std::int16_t>(number);
    return *this;
}

OVIStream& OVITextStream::ReadInt(std::int32_t& value)
{
    // The base ReadInt would call the overridden ReadLong and parse decimal text, so the base
    // ReadLong is named directly.
    return OVIStream::ReadLong(value);
}

OVIStream& OVITextStream::ReadLong(std::int32_t& value)
{
    ReadNumber(value);
    return *this;
}

OVIStream& OVITextStream::ReadBool(bool& value)
{
    // Read as a 16-bit number, like the binary form.
    std::int32_t number = 0;
    if (ReadNumber(number))
        value = static_cast<std::int16_t>(number) != 0;
    return *this;
}

OVIStream& OVITextStream::ReadStdString(std::string& value)
{
    if (!IsGood())
        return *this;
    std::int32_t length = -1;
    // The base ReadStdString cannot serve here, because its own ReadLong call would reach the
    // decimal parser instead of this four-byte length.
    OVIStream::ReadLong(length);
    if (length < 0)
        return *this;
    if (length > GetReadLimit() - GetPosition())
        throw OVException("Corrupted file", 0);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ReadBytes(bytes.data(), length);
    value = std::move(bytes);
    return *this;
}

OVIStream& OVITextStream::ReadString(OVString& value)
{
    SkipWhiteSpace();
    char c = 0;
    // PeekByte has to come first: it fills c and ends the loop when the data runs out.
    while (PeekByte(c) && !IsWhiteSpace(c)) {
        value.mString += c;
        SetPosition(GetPosition() + 1);
    }
    return *this;
}

OVIStream& OVITextStream::ReadStringVector(std::vector<OVString>& value)
{
    std::int32_t count = 0;
    // A count token that is not a number reads as -1 and so adds no items.
    if (!ReadNumber(count) || count <= 0)
        return *this;
    // Every item takes at least one byte, so a larger count is not text this
    // stream wrote.
    CheckItemCount(count, 1);
    for (std::int32_t i = 0; i < count; ++i) {
        // A fresh item each time: ReadString appends.
        OVString item;
        ReadString(item);
        // If the text runs out early, the remaining items are still added, each one empty.
        value.push_back(item);
    }
    return *this;
}

OVIStream& OVITextStream::ReadPoint(OVGenericPoint<int>& value)
{
    ReadNumber(value.mX);
    ReadNumber(value.mY);
    return *this;
}

OVIStream& OVITextStream::ReadRect(OVGenericRect<int>& value)
{
    // The corners start from the present rectangle, so a coordinate missing at the end keeps its
    // old value. With x 10, y 20, width 100 and height 50 held, and only "30 40" left to read,
    // right stays 110 and bottom 70, which gives width 80 and height 30.
    std::int32_t left = value.mX;
    std::int32_t top = value.mY;
    std::int32_t right = TextReadWrappingSum(value.mX, value.mWidth);
    std::int32_t bottom = TextReadWrappingSum(value.mY, value.mHeight);
    ReadNumber(left);
    ReadNumber(top);
    ReadNumber(right);
    ReadNumber(bottom);
    value.mX = left;
    value.mY = top;
    value.mWidth = TextReadWrappingDifference(right, left);
    value.mHeight = TextReadWrappingDifference(bottom, top);
    return *this;
}

OVIStream& OVITextStream::ReadDimension(OVGenericDimension<int>& value)
{
    ReadNumber(value.mWidth);
    ReadNumber(value.mHeight);
    return *this;
}

OVIStream& OVITextStream::ReadRange(OVGenericRange<int>& value)
{
    ReadNumber(value.mStart);
    ReadNumber(value.mEnd);
    return *this;
}

OVIStream& OVITextStream::ReadObject(OVStreamObject&)
{
    // A decimal length cannot be framed in place the way a binary one is.
    throw OVException("Nested objects cannot be read from a text stream", 0);
}

std::string OVITextStream::ReadLine()
{
    int blankLines = 0;
    return ReadLine(blankLines);
}

std::string OVITextStream::ReadLine(int& blankLines)
{
    std::string line;
    if (!IsGood())
        return line;

    // Chunks usually run past the line end, so the start is kept for moving back.
    const std::int32_t start = GetPosition();
    const std::int32_t limit = GetReadLimit();
    bool foundEnd = false;
    char chunk[kLineChunkSize];
    while (!foundEnd && GetPosition() < limit) {
        // The last chunk is cut to the limit, because ReadBytes throws on a request that passes
        // it.
        const std::int32_t count = std::min(kLineChunkSize, limit - GetPosition());
        ReadBytes(chunk, count);
        const char* end = std::find_if(chunk, chunk + count, IsLineEnd);
        line.append(static_cast<const char*>(chunk), end);
        foundEnd = end != chunk + count;
    }
    // The line holds no line ends, so its size leads to the first one: a 7-byte line from position
    // 40 puts the stream at 47.
    SetPosition(start + static_cast<std::int32_t>(line.size()));

    int lineFeeds = 0;
    char c = 0;
    while (PeekByte(c) && IsLineEnd(c)) {
        // Counting LF alone makes CR LF a single line end. Three CR LF pairs in a row hold three
        // LFs and so give two blank lines.
        if (c == '\n')
            ++lineFeeds;
        SetPosition(GetPosition() + 1);
    }
    if (lineFeeds > 0)
        blankLines = lineFeeds - 1;
    return line;
}

bool OVITextStream::PeekByte(char& byte)
{
    // At the end ReadBytes returns quietly, so without this test the method would answer true with
    // the byte unset.
    if (!IsGood())
        return false;
    const std::int32_t position = GetPosition();
    ReadBytes(&byte, 1);
    SetPosition(position);
    return true;
}

void OVITextStream::SkipWhiteSpace()
{
    char c = 0;
    while (PeekByte(c) && IsWhiteSpace(c))
        SetPosition(GetPosition() + 1);
}

bool OVITextStream::ReadNumber(std::int32_t& value)
{
    SkipWhiteSpace();
    char c = 0;
    if (!PeekByte(c))
        return false;

    std::string token;
    if (c == '+' || c == '-') {
        token += c;
        SetPosition(GetPosition() + 1);
    }
    // Text such as "abc" gives an empty token and stays unread, so the next number read meets it
    // again.
    while (PeekByte(c) && IsAsciiDigit(c)) {
        token += c;
        SetPosition(GetPosition() + 1);
    }

    // Set ahead of the parse, so a lone sign, a token without digits or a number beyond 32 bits
    // reads as -1 while the method still returns true.
    value = -1;
    if (FitsInt32(token)) {
        const StClassicLocale classic;
        int number = 0;
        if (std::sscanf(token.c_str(), "%d", &number) == 1)
            value = number;
    }
    return true;
}
