/*
 * Decodes binary values from a byte store, with the typed reads passing through ReadBytes, which
 * tests each request against GetReadLimit before it touches the store. That limit depends on
 * mFrameEnd, which ReadFramedObject sets around a nested object and puts back afterwards, and
 * which Rewind clears. A read that starts at the limit does nothing, whereas a value cut short
 * partway throws. Strings, vectors and blocks read their length or count first and test it before
 * they allocate, loop or copy.
 */
#include "OVIStream.h"

#include "OVCoreStrings.h"
#include "OVException.h"
#include "OVFileStreamIMP.h"
#include "OVMemStreamIMP.h"
#include "OVOStream.h"
#include "OVProgressUpdater.h"
#include "OVStreamCopy.h"
#include "OVStreamObject.h"
#include "OVString.h"
#include "OVStringResourceMgr.h"

#include <cstring>

namespace {

[[noreturn]] void ThrowCorrupted()
{
    throw OVException("Corrupted file", 0);
}

std::uint32_t GetBigEndian32(const unsigned char* bytes)
{
    // Each byte is widened to unsigned before its shift, because a byte promoted to int and
    // shifted by 24 could reach the sign bit. The bytes 00 00 01 02 give 258.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

std::int32_t GetInt32(const unsigned char* bytes)
{
    return static_cast<std::int32_t>(GetBigEndian32(bytes));
}

// Right and bottom come back as width and height; wrapping keeps corrupt
// values from overflowing.
std::int32_t BinaryReadWrappingDifference(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

} // namespace

OVIStream::OVIStream(OVStreamIMP* store)
    : mFrameEnd(-1), mOwnsStore(false), mStore(store), mProgressOn(false)
{
    mStore->SetPosition(0);
}

OVIStream::OVIStream(OVMemObject& memory)
    : mFrameEnd(-1), mOwnsStore(true), mStore(new OVMemStreamIMP(memory)), mProgressOn(false)
{
    mStore->SetPosition(0);
}

OVIStream::OVIStream(OVFileStream& file)
    : mFrameEnd(-1), mOwnsStore(true), mStore(new OVFileStreamIMP(&file)), mProgressOn(false)
{
    // The destructor does not run for an object whose constructor throws, so the new store has to
    // be released here.
    try {
        mStore->SetPosition(0);
    } catch (...) {
        delete mStore;
        throw;
    }
}

OVIStream::~OVIStream()
{
    if (mOwnsStore)
        delete mStore;
}

std::int32_t OVIStream::GetPosition() const
{
    return mStore->GetPosition();
}

void OVIStream::SetPosition(std::int32_t position)
{
    mStore->SetPosition(position);
}

bool OVIStream::IsAtEnd() const
{
    // Compares with the end of the store, not of the open frame; inside a frame, IsGood is the
    // test for more data.
    return GetPosition() == GetSize();
}

std::int32_t OVIStream::GetSize() const
{
    return mStore->GetSize();
}

void OVIStream::Rewind()
{
    SetPosition(0);
    // A frame end left over from before would go on limiting reads after the move to 0.
    mFrameEnd = -1;
}

OVStreamIMP* OVIStream::GetIMP() const
{
    return mStore;
}

OVIStream& OVIStream::ReadInt8(std::int8_t& value)
{
    if (IsGood()) {
        unsigned char byte = 0;
        ReadBytes(&byte, 1);
        value = static_cast<std::int8_t>(byte);
    }
    return *this;
}

OVIStream& OVIStream::ReadInt16(std::int16_t& value)
{
    if (IsGood()) {
        unsigned char bytes[2] = {};
        ReadBytes(bytes, 2);
        // The bytes are joined as an int and then narrowed, so FF FE becomes 65534 and then -2.
        value = static_cast<std::int16_t>((bytes[0] << 8) | bytes[1]);
    }
    return *this;
}

OVIStream& OVIStream::ReadInt(std::int32_t& value)
{
    // The call is virtual, so a subclass that overrides ReadLong alone changes this read as well.
    return ReadLong(value);
}

OVIStream& OVIStream::ReadLong(std::int32_t& value)
{
    // One to three remaining bytes pass this test, but ReadBytes then throws, before the value is
    // assigned.
    if (IsGood()) {
        unsigned char bytes[4] = {};
        ReadBytes(bytes, 4);
        value = GetInt32(bytes);
    }
    return *this;
}

OVIStream& OVIStream::ReadBool(bool& value)
{
    if (IsGood()) {
        std::int16_t stored = 0;
        ReadInt16(stored);
        value = stored != 0;
    }
    return *this;
}

OVIStream& OVIStream::ReadFloat(float& value)
{
    if (IsGood()) {
        // The one value stored little-endian.
        unsigned char bytes[4] = {};
        ReadBytes(bytes, 4);
        const std::uint32_t bits = std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
                                   (std::uint32_t{bytes[2]} << 16) |
                                   (std::uint32_t{bytes[3]} << 24);
        // Copying the bits avoids a pointer cast, which would break the aliasing rules. The bytes
        // 00 00 80 3F read as 1.0.
        std::memcpy(&value, &bits, sizeof value);
    }
    return *this;
}

OVIStream& OVIStream::ReadStdString(std::string& value)
{
    if (IsGood()) {
        std::int32_t length = -1;
        ReadLong(length);
        if (length >= 0)
            ReadStringBytes(value, length);
    }
    return *this;
}

OVIStream& OVIStream::ReadString(OVString& value)
{
    if (IsGood()) {
        std::int32_t length = -1;
        ReadLong(length);
        if (length > 0)
            ReadStringBytes(value.mString, length);
    }
    return *this;
}

OVIStream& OVIStream::ReadStringVector(std::vector<OVString>& value)
{
    if (!IsGood())
        return *this;
    std::int32_t count = -1;
    ReadLong(count);
    if (count <= 0)
        return *this;
    // Each item takes at least its 4-byte length, so 20 remaining bytes admit at most 5 items.
    CheckItemCount(count, 4);
    OVString item;
    for (std::int32_t i = 0; i < count; ++i) {
        if (IsGood()) {
            std::int32_t length = -1;
            ReadLong(length);
            // A lone string read ignores a length of 0; here that would
            // repeat the item before.
            if (length == 0)
                item.mString.clear();
            else if (length > 0)
                ReadStringBytes(item.mString, length);
        }
        value.push_back(item);
    }
    return *this;
}

OVIStream& OVIStream::ReadStdStringVector(std::vector<std::string>& value)
{
    if (!IsGood())
        return *this;
    std::int32_t count = -1;
    ReadLong(count);
    if (count <= 0)
        return *this;
    CheckItemCount(count, 4);
    // One string can serve the whole loop without the special case in ReadStringVector, because
    // ReadStdString empties its target on a length of 0.
    std::string item;
    for (std::int32_t i = 0; i < count; ++i) {
        ReadStdString(item);
        value.push_back(item);
    }
    return *this;
}

OVIStream& OVIStream::ReadPoint(OVGenericPoint<int>& value)
{
    if (IsGood()) {
        unsigned char bytes[8] = {};
        // Both coordinates are fetched in one call, so a point that is cut short throws before
        // either of them changes.
        ReadBytes(bytes, 8);
        value.mX = GetInt32(bytes);
        value.mY = GetInt32(bytes + 4);
    }
    return *this;
}

OVIStream& OVIStream::ReadRect(OVGenericRect<int>& value)
{
    if (IsGood()) {
        unsigned char bytes[16] = {};
        ReadBytes(bytes, 16);
        value.mX = GetInt32(bytes);
        value.mY = GetInt32(bytes + 4);
        // Stored values 10, 20, 110, 70 give width 100 and height 50. The subtraction needs mX and
        // mY to be set already.
        value.mWidth = BinaryReadWrappingDifference(GetInt32(bytes + 8), value.mX);
        value.mHeight = BinaryReadWrappingDifference(GetInt32(bytes + 12), value.mY);
    }
    return *this;
}

OVIStream& OVIStream::ReadDimension(OVGenericDimension<int>& value)
{
    if (IsGood()) {
        unsigned char bytes[8] = {};
        ReadBytes(bytes, 8);
        value.mWidth = GetInt32(bytes);
        value.mHeight = GetInt32(bytes + 4);
    }
    return *this;
}

OVIStream& OVIStream::ReadRange(OVGenericRange<int>& value)
{
    if (IsGood()) {
        unsigned char bytes[8] = {};
        ReadBytes(bytes, 8);
        value.mStart = GetInt32(bytes);
        value.mEnd = GetInt32(bytes + 4);
    }
    return *this;
}

OVIStream& OVIStream::CopyBlockTo(OVOStream& writer)
{
    if (IsGood()) {
        std::int32_t length = 0;
        ReadLong(length);
        // An oversized length throws before any byte reaches the writer.
        if (length > GetReadLimit() - GetPosition())
            ThrowCorrupted();
        CopyStreamBytes(writer, *this, length);
    }
    return *this;
}

OVIStream& OVIStream::ReadObject(OVStreamObject& object)
{
    // Stays -1 when the stream is spent, since ReadLong then leaves it alone, so an object missing
    // at the end is treated like an absent one.
    std::int32_t length = -1;
    ReadLong(length);
    if (length != -1)
        ReadFramedObject(object, length);
    return *this;
}

void OVIStream::ReadFramedObject(OVStreamObject& object, std::int32_t length)
{
    // A frame has to fit inside the one around it, so nesting can only narrow the limit. At
    // position 12 with a limit of 40, the largest length is 28. A length of 0 is valid: the
    // object's Read still runs, but finds nothing to read.
    if (length < 0 || length > GetReadLimit() - GetPosition())
        ThrowCorrupted();
    const std::int32_t outerFrameEnd = mFrameEnd;
    const std::int32_t frameEnd = GetPosition() + length;
    mFrameEnd = frameEnd;
    try {
        object.Read(*this);
    } catch (...) {
        // The outer frame is restored on failure too, but the position stays where the read
        // stopped.
        mFrameEnd = outerFrameEnd;
        throw;
    }
    // Skip what the object did not read, such as fields of a newer version.
    if (GetPosition() != frameEnd)
        SetPosition(frameEnd);
    mFrameEnd = outerFrameEnd;
}

void OVIStream::ReadBytes(void* destination, std::int32_t length)
{
    // At the end of the data this returns quietly and leaves the destination as it was, so a
    // caller that must know whether bytes arrived has to test IsGood first.
    if (length <= 0 || !IsGood())
        return;
    if (length > GetReadLimit() - GetPosition())
        ThrowCorrupted();
    // The position reported is the one before this read.
    if (mProgressOn)
        GetProgressUpdater().Update(GetPosition());
    mStore->Read(destination, length);
}

bool OVIStream::EnterElement(const std::string&)
{
    return true;
}

void OVIStream::LeaveElement() {}

bool OVIStream::IsGood() const
{
    const std::int32_t position = GetPosition();
    if (position >= GetSize())
        return false;
    return mFrameEnd == -1 || position < mFrameEnd;
}

void OVIStream::CheckItemCount(std::int32_t count, std::int32_t minItemSize) const
{
    if (count <= 0)
        return;
    // Worked out in 64 bits, because a count of 1073741824 with 4-byte items makes 4294967296,
    // which does not fit in 32 bits.
    const std::int64_t left = std::int64_t{GetReadLimit()} - GetPosition();
    if (std::int64_t{count} * minItemSize > left)
        ThrowCorrupted();
}

std::int32_t OVIStream::GetReadLimit() const
{
    const std::int32_t size = GetSize();
    // A frame end beyond the store's size is ignored, so the limit does not exceed what the store
    // holds.
    if (mFrameEnd != -1 && mFrameEnd < size)
        return mFrameEnd;
    return size;
}

void OVIStream::StartProgress()
{
    mProgressOn = true;
    GetProgressUpdater().Begin(GetResourceString(kCoreReadingProgressStr), true,
                               GetSize() - GetPosition(), false);
}

void OVIStream::StopProgress()
{
    mProgressOn = false;
    // Without an earlier start there may be no updater, and none is made just to end it.
    if (mProgressUpdater)
        mProgressUpdater->End();
}

OVProgressUpdater& OVIStream::GetProgressUpdater()
{
    if (!mProgressUpdater)
        mProgressUpdater = std::make_unique<OVProgressUpdater>();
    return *mProgressUpdater;
}

bool OVIStream::ReadWordIfPresent(std::int32_t& word)
{
    // With 3 bytes left this answers false and does not move the position, where ReadLong would
    // throw.
    if (GetReadLimit() - GetPosition() < 4)
        return false;
    unsigned char bytes[4] = {};
    ReadBytes(bytes, 4);
    word = GetInt32(bytes);
    return true;
}

void OVIStream::ReadStringBytes(std::string& value, std::int32_t length)
{
    // Tested before the allocation, so that a corrupt length cannot ask for up to 2 GB of memory.
    if (length > GetReadLimit() - GetPosition())
        ThrowCorrupted();
    // Filled apart from the target and moved in at the end, so a read that throws leaves the
    // caller's string intact.
    std::string bytes(static_cast<std::size_t>(length), '\0');
    ReadBytes(bytes.data(), length);
    value = std::move(bytes);
}
