/*
 * Treats a caller's string as a byte store with one position for reading and writing. mText and
 * mWritable refer to the same string, which must outlive the store. SetSize and Write assert that
 * mWritable is set, and SetSize leaves the position alone.
 */
#include "OVStringStreamIMP.h"

#include "OVAssert.h"

#include <algorithm>
#include <cstring>
#include <limits>

OVStringStreamIMP::OVStringStreamIMP(std::string& text)
    : mText(text), mWritable(&text), mPosition(0)
{}

OVStringStreamIMP::OVStringStreamIMP(const std::string& text)
    : mText(text), mWritable(nullptr), mPosition(0)
{}

OVStringStreamIMP::~OVStringStreamIMP() = default;

std::int32_t OVStringStreamIMP::GetPosition() const
{
    return mPosition;
}

void OVStringStreamIMP::SetPosition(std::int32_t position)
{
    OV_ASSERT(position >= 0);
    mPosition = position;
}

std::int32_t OVStringStreamIMP::GetSize() const
{
    return static_cast<std::int32_t>(mText.size());
}

void OVStringStreamIMP::SetSize(std::int32_t size)
{
    OV_ASSERT(size >= 0);
    OV_ASSERT(mWritable);
    mWritable->resize(static_cast<std::size_t>(size), '\0');
}

void OVStringStreamIMP::Read(void* destination, std::int32_t length)
{
    // With 10 bytes, position 8 and length 5, 2 bytes are copied; at or past the end nothing is
    // copied and the position stays.
    const std::int32_t count = std::min(length, GetSize() - mPosition);
    if (count <= 0)
        return;
    std::memcpy(destination, mText.data() + mPosition, static_cast<std::size_t>(count));
    mPosition += count;
}

void OVStringStreamIMP::Write(const void* source, std::int32_t length)
{
    if (length <= 0)
        return;
    OV_ASSERT(mWritable);
    OV_ASSERT(mPosition <= GetSize());
    OV_ASSERT(std::int64_t{mPosition} + length <= std::numeric_limits<std::int32_t>::max());
    // Five bytes written at position 4 of a 6-byte string replace the last 2, leaving 9 bytes and
    // position 9.
    mWritable->replace(static_cast<std::size_t>(mPosition),
                       std::min<std::size_t>(static_cast<std::size_t>(length),
                                             mText.size() - static_cast<std::size_t>(mPosition)),
                       static_cast<const char*>(source), static_cast<std::size_t>(length));
    mPosition += length;
}
