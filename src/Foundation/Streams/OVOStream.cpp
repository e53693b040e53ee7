/*
 * Turns values into bytes over a replaceable store, with the typed writers ending in WriteBytes,
 * which grows the store if needed and writes at the current position. Composite writers call the
 * simpler ones virtually, so a subclass that overrides WriteLong or WriteStdString also changes
 * points and vectors. Appending and patching share one position: code that moves back to fill in a
 * length must return to the end before the next value is written.
 */
#include "OVOStream.h"

#include "OVAssert.h"
#include "OVCoreStrings.h"
#include "OVFileStreamIMP.h"
#include "OVIStream.h"
#include "OVMemStreamIMP.h"
#include "OVProgressUpdater.h"
#include "OVStreamCopy.h"
#include "OVStreamObject.h"
#include "OVString.h"
#include "OVStringResourceMgr.h"

#include <cstring>
#include <limits>

namespace {

// Shifts make the order independent of the host: 0x12345678 becomes 12 34 56 78.
void PutBigEndian32(unsigned char* bytes, std::uint32_t value)
{
    bytes[0] = static_cast<unsigned char>(value >> 24);
    bytes[1] = static_cast<unsigned char>(value >> 16);
    bytes[2] = static_cast<unsigned char>(value >> 8);
    bytes[3] = static_cast<unsigned char>(value);
}

// Right and bottom of a rectangle; wrapping keeps extreme values from
// overflowing.
std::uint32_t BinaryWriteWrappingSum(std::int32_t a, std::int32_t b)
{
    // 2147483647 plus 1 gives 0x80000000, the bits of -2147483648; the same addition on signed
    // integers would be undefined behavior.
    return static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b);
}

std::int32_t CheckedLength(std::size_t length)
{
    OV_ASSERT(length <= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(length);
}

} // namespace

OVOStream::OVOStream(OVStreamIMP* store) : mOwnsStore(false), mStore(store), mProgressOn(false)
{
    // Virtual calls in a constructor do not reach a subclass, so one that needs opening bytes,
    // like OVODataStream, writes them in its own constructor.
    OVOStream::Rewind();
}

OVOStream::OVOStream(OVMemObject& memory)
    : mOwnsStore(true), mStore(new OVMemStreamIMP(memory)), mProgressOn(false)
{
    OVOStream::Rewind();
}

OVOStream::OVOStream(OVFileStream& file)
    : mOwnsStore(true), mStore(new OVFileStreamIMP(&file)), mProgressOn(true)
{
    try {
        OVOStream::Rewind();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the store has to
        // be deleted here.
        delete mStore;
        throw;
    }
}

OVOStream::~OVOStream()
{
    if (mOwnsStore)
        delete mStore;
}

void OVOStream::SetPosition(std::int32_t position)
{
    mStore->SetPosition(position);
}

std::int32_t OVOStream::GetPosition() const
{
    return mStore->GetPosition();
}

bool OVOStream::IsAtEnd() const
{
    return GetPosition() == GetSize();
}

std::int32_t OVOStream::GetSize() const
{
    return mStore->GetSize();
}

void OVOStream::Rewind()
{
    // Everything written so far is discarded; to move back and keep the content, use
    // SetPosition(0).
    mStore->SetSize(0);
    mStore->SetPosition(0);
}

void OVOStream::RewindAlternate()
{
    OVOStream::Rewind();
}

OVStreamIMP* OVOStream::GetIMP() const
{
    return mStore;
}

OVOStream& OVOStream::WriteInt8(std::int8_t value)
{
    WriteBytes(&value, 1);
    return *this;
}

OVOStream& OVOStream::WriteInt16(std::int16_t value)
{
    // Goes through unsigned so that the shift works on plain bits: -2 is 0xFFFE and is written as
    // FF FE.
    const auto bits = static_cast<std::uint16_t>(value);
    const unsigned char bytes[2] = {static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits)};
    WriteBytes(bytes, 2);
    return *this;
}

OVOStream& OVOStream::WriteInt(std::int32_t value)
{
    return WriteLong(value);
}

OVOStream& OVOStream::WriteLong(std::int32_t value)
{
    unsigned char bytes[4];
    PutBigEndian32(bytes, static_cast<std::uint32_t>(value));
    WriteBytes(bytes, 4);
    return *this;
}

OVOStream& OVOStream::WriteBool(bool value)
{
    // The call is virtual, so a stream that overrides WriteInt16 changes the form of bools too.
    return WriteInt16(value ? 1 : 0);
}

OVOStream& OVOStream::WriteUnsigned(std::uint32_t value)
{
    unsigned char bytes[4];
    PutBigEndian32(bytes, value);
    WriteBytes(bytes, 4);
    return *this;
}

OVOStream& OVOStream::WriteFloat(float value)
{
    // The one value stored little-endian.
    std::uint32_t bits = 0;
    // Copies the bits rather than converting the number: 1.0 is 0x3F800000 and is stored as 00 00
    // 80 3F.
    std::memcpy(&bits, &value, sizeof bits);
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
        static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    WriteBytes(bytes, 4);
    return *this;
}

OVOStream& OVOStream::WriteStdString(const std::string& value)
{
    const std::int32_t length = CheckedLength(value.size());
    WriteLong(length);
    WriteBytes(value.data(), length);
    return *this;
}

OVOStream& OVOStream::WriteString(const OVString& value)
{
    return WriteStdString(value.mString);
}

OVOStream& OVOStream::WriteCString(const char* value)
{
    return WriteString(OVString(value));
}

OVOStream& OVOStream::WriteStdStringVector(const std::vector<std::string>& value)
{
    // In binary, the strings "ab" and "c" take 15 bytes: 4 for the count, 4 + 2 for the first and
    // 4 + 1 for the second.
    WriteLong(CheckedLength(value.size()));
    for (const std::string& item : value)
        WriteStdString(item);
    return *this;
}

OVOStream& OVOStream::WriteStringVector(const std::vector<OVString>& value)
{
    WriteLong(CheckedLength(value.size()));
    for (const OVString& item : value)
        WriteString(item);
    return *this;
}

OVOStream& OVOStream::WritePoint(const OVGenericPoint<int>& value)
{
    WriteLong(value.mX);
    WriteLong(value.mY);
    return *this;
}

OVOStream& OVOStream::WriteRect(const OVGenericRect<int>& value)
{
    WriteLong(value.mX);
    WriteLong(value.mY);
    // Stores the far edge, not the width: x 10 and width 5 are written as 10 and 15.
    WriteUnsigned(BinaryWriteWrappingSum(value.mX, value.mWidth));
    WriteUnsigned(BinaryWriteWrappingSum(value.mY, value.mHeight));
    return *this;
}

OVOStream& OVOStream::WriteDimension(const OVGenericDimension<int>& value)
{
    WriteLong(value.mWidth);
    WriteLong(value.mHeight);
    return *this;
}

OVOStream& OVOStream::WriteRange(const OVGenericRange<int>& value)
{
    WriteLong(value.mStart);
    WriteLong(value.mEnd);
    return *this;
}

OVOStream& OVOStream::CopyBlockFrom(OVIStream& reader)
{
    const std::int32_t length = reader.GetSize();
    // The length goes out before CopyStreamBytes checks the reader, so if that check throws, the
    // length word is already in the output.
    WriteLong(length);
    CopyStreamBytes(*this, reader, length);
    return *this;
}

OVOStream& OVOStream::WriteObject(OVStreamObject& object)
{
    // Frame the body with a placeholder length patched afterwards, so the
    // object is written in one pass.
    const std::int32_t lengthPosition = GetPosition();
    WriteLong(-1);
    const std::int32_t bodyStart = GetPosition();
    object.Write(*this);
    const std::int32_t bodyEnd = GetPosition();
    SetPosition(lengthPosition);
    // With the length at 16, the body starts at 20; if it ends at 50, 30 is written at 16 and the
    // position returns to 50. The object's Write must therefore finish with the position at the
    // end of its body.
    WriteLong(bodyEnd - bodyStart);
    SetPosition(bodyEnd);
    return *this;
}

void OVOStream::WriteBytes(const void* source, std::int32_t length)
{
    // An empty string ends here, leaving just its length word.
    if (length <= 0)
        return;
    // Added in 64 bits, since a position near the 32-bit limit plus the length would overflow
    // before it could be checked.
    const std::int64_t end = std::int64_t{GetPosition()} + length;
    OV_ASSERT(end <= std::numeric_limits<std::int32_t>::max());
    // Grows only for bytes past the end, so patching an earlier length or link leaves the size as
    // it is.
    if (end > GetSize())
        mStore->SetSize(static_cast<std::int32_t>(end));
    // Reports the position before this block is written, so the display trails by one call.
    if (mProgressOn)
        GetProgressUpdater().Update(GetPosition());
    mStore->Write(source, length);
}

void OVOStream::BeginElement(const std::string&) {}

void OVOStream::EndElement() {}

void OVOStream::StartProgress(std::int32_t total)
{
    mProgressOn = true;
    GetProgressUpdater().Begin(GetResourceString(kCoreWritingProgressStr), true, total, false);
}

void OVOStream::StopProgress()
{
    mProgressOn = false;
    // Avoids creating an updater just to end it; an existing one is kept for the next
    // StartProgress.
    if (mProgressUpdater)
        mProgressUpdater->End();
}

OVProgressUpdater& OVOStream::GetProgressUpdater()
{
    if (!mProgressUpdater)
        mProgressUpdater = std::make_unique<OVProgressUpdater>();
    return *mProgressUpdater;
}
