/*
 * Holds bytes in a growable buffer with one position shared by reading and writing. The methods
 * depend on the position staying within the length and the length within the capacity. Adding
 * bytes goes through Reserve, which may replace the buffer, so a pointer into the data lasts only
 * until the next growth. The two free functions save the contents behind a length word and load
 * them back.
 */
#include "OVMemObject.h"

#include "OVAssert.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVOStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::int64_t kMaxSize = std::numeric_limits<std::int32_t>::max();

// Positions and lengths are int32; a request that would pass that limit can
// only come from a caller's fault.
std::int32_t CheckedSum(std::int32_t a, std::int32_t b)
{
    const std::int64_t sum = std::int64_t{a} + b;
    OV_ASSERT(sum >= 0 && sum <= kMaxSize);
    return static_cast<std::int32_t>(sum);
}

} // namespace

// A capacity of 0 or less is raised to 1, so there is a real buffer from the start.
OVMemObject::OVMemObject(std::int32_t capacity, std::int32_t growthStep)
    : mData(nullptr), mCapacity(std::max<std::int32_t>(capacity, 1)), mLength(0),
      mGrowthStep(growthStep), mPosition(0)
{
    mData = new char[static_cast<std::size_t>(mCapacity)];
}

OVMemObject::~OVMemObject()
{
    delete[] mData;
}

void OVMemObject::Write(const void* source, std::int32_t length)
{
    if (length <= 0)
        return;
    const std::int32_t end = CheckedSum(mPosition, length);
    Reserve(end);
    std::memcpy(mData + mPosition, source, static_cast<std::size_t>(length));
    // Four bytes written at position 8 of 10 raise the length to 12; written at position 2 they
    // overwrite and leave it at 10.
    mLength = std::max(mLength, end);
    mPosition = end;
}

void OVMemObject::Read(void* destination, std::int32_t length)
{
    // With 10 bytes held and the position at 7, a request for 5 copies 3, and the caller is not
    // told.
    const std::int32_t count = std::min(length, mLength - mPosition);
    if (count <= 0)
        return;
    std::memcpy(destination, mData + mPosition, static_cast<std::size_t>(count));
    mPosition += count;
}

bool OVMemObject::IsAtEnd() const
{
    return mPosition == mLength;
}

std::int32_t OVMemObject::GetPosition() const
{
    return mPosition;
}

void OVMemObject::SetPosition(std::int32_t position)
{
    OV_ASSERT(position >= 0);
    // Clamping to the length means that a later write cannot leave a gap after the data.
    mPosition = std::min(position, mLength);
}

std::int32_t OVMemObject::GetLength() const
{
    return mLength;
}

void OVMemObject::SetLength(std::int32_t length)
{
    OV_ASSERT(length >= 0);
    // The old length must still stand here, because Reserve copies mLength bytes out of the old
    // buffer. Bytes gained by growing are not cleared, so the caller has to fill them, as
    // ReadMemObject does.
    Reserve(length);
    mLength = length;
    SetPosition(mPosition);
}

void OVMemObject::Truncate()
{
    mLength = mPosition;
}

void OVMemObject::Delete(std::int32_t count)
{
    if (count <= 0 || mPosition == mLength)
        return;
    // With 10 bytes, position 2 and count 3, the five bytes from offset 5 move down to 2 and the
    // length becomes 7. The 64-bit sum copes with a very large count.
    if (std::int64_t{mPosition} + count < mLength) {
        std::memmove(mData + mPosition, mData + mPosition + count,
                     static_cast<std::size_t>(mLength - mPosition - count));
        mLength -= count;
    } else {
        mLength = mPosition;
    }
}

void OVMemObject::Insert(const void* source, std::int32_t length)
{
    if (length <= 0)
        return;
    // The source must lie outside this buffer, since Reserve may free it and the move below shifts
    // its tail.
    Reserve(CheckedSum(mLength, length));
    std::memmove(mData + mPosition + length, mData + mPosition,
                 static_cast<std::size_t>(mLength - mPosition));
    std::memcpy(mData + mPosition, source, static_cast<std::size_t>(length));
    mLength += length;
    mPosition += length;
}

void OVMemObject::Reserve(std::int32_t needed)
{
    if (mCapacity >= needed)
        return;
    // Grow by at least a step so that many small writes do not reallocate
    // each time.
    const std::int64_t stepped = std::min(std::int64_t{mCapacity} + mGrowthStep, kMaxSize);
    // From capacity 100 with a step of 50, a need of 120 gives 150 and a need of 400 gives 400.
    const auto capacity = static_cast<std::int32_t>(std::max<std::int64_t>(needed, stepped));
    // Allocated before the old buffer is released, so a failed allocation leaves the object as it
    // was.
    char* data = new char[static_cast<std::size_t>(capacity)];
    std::memcpy(data, mData, static_cast<std::size_t>(mLength));
    delete[] mData;
    mData = data;
    mCapacity = capacity;
}

void WriteMemObject(OVOStream& stream, const OVMemObject& memory)
{
    stream.WriteLong(memory.GetLength());
    stream.WriteBytes(memory.GetData(), memory.GetLength());
}

void ReadMemObject(OVIStream& stream, OVMemObject& memory)
{
    if (!stream.IsGood())
        return;
    std::int32_t length = -1;
    stream.ReadLong(length);
    if (length < 0 || length > stream.GetReadLimit() - stream.GetPosition())
        throw OVException("Corrupted file", 0);
    memory.SetLength(length);
    // ReadBytes fills the buffer directly without moving this position, so the loaded object is
    // left ready to be read from its start.
    memory.SetPosition(0);
    stream.ReadBytes(memory.GetData(), length);
}
