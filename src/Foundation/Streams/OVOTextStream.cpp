/*
 * Replaces some of the binary base's writers with text ones and keeps its store and WriteBytes.
 * Inherited methods reach these overrides through virtual calls: WriteBool yields the digit 0 or
 * 1, and WritePoint of (12, 34) yields 1234.
 */
#include "OVOTextStream.h"

#include "OVException.h"
#include "OVString.h"
#include "StClassicLocale.h"

#include <cstdio>

namespace {

std::int32_t TextWriteWrappingSum(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

OVOTextStream::OVOTextStream(OVFileStream& file) : OVOStream(file)
{
    OVOStream::Rewind();
}

OVOTextStream::OVOTextStream(OVMemObject& memory) : OVOStream(memory)
{
    OVOStream::Rewind();
}

OVOStream& OVOTextStream::WriteInt16(std::int16_t value)
{
    return WriteLong(value);
}

OVOStream& OVOTextStream::WriteInt(std::int32_t value)
{
    // The qualified call bypasses this class's WriteLong, which would produce digits.
    return OVOStream::WriteLong(value);
}

OVOStream& OVOTextStream::WriteLong(std::int32_t value)
{
    // The longest result, -2147483648, takes 11 characters and a terminator.
    char digits[16];
    int length = 0;
    {
        // The inner block ends this object's life before the text is written.
        const StClassicLocale classic;
        length = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
    }
    return WriteString(OVString(digits, length));
}

OVOStream& OVOTextStream::WriteStdString(const std::string& value)
{
    // No length word precedes the bytes, so a reader cannot tell where the string ends.
    WriteBytes(value.data(), static_cast<std::int32_t>(value.size()));
    return *this;
}

OVOStream& OVOTextStream::WriteString(const OVString& value)
{
    return WriteStdString(value.mString);
}

OVOStream& OVOTextStream::WriteRect(const OVGenericRect<int>& value)
{
    WriteLong(value.mX);
    WriteLong(value.mY);
    // A rectangle at x 10 with width 5 gives 15 here.
    WriteLong(TextWriteWrappingSum(value.mX, value.mWidth));
    WriteLong(TextWriteWrappingSum(value.mY, value.mHeight));
    return *this;
}

OVOStream& OVOTextStream::WriteObject(OVStreamObject&)
{
    // The binary framing patches a length in place, which a decimal length
    // of changing width cannot take.
    throw OVException("Nested objects cannot be written to a text stream", 0);
}

void OVOTextStream::WriteLine(const std::string& text, bool lineFeed)
{
    WriteStdString(text);
    const char ending[2] = {'\r', '\n'};
    WriteBytes(ending, lineFeed ? 2 : 1);
}
