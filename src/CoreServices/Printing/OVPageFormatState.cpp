/*
 * Holds a platform's page format as raw bytes and moves it to and from a document stream. Write
 * puts out the kind, the reserved word, the byte count and then the bytes, and Read takes them in
 * that same order, so the two must change together.
 */
#include "OVPageFormatState.h"

#include "OVException.h"
#include "OVIStream.h"
#include "OVOStream.h"

OVPageFormatState::OVPageFormatState() : mKind(0), mReserved(0), mByteCount(0) {}

OVPageFormatState::~OVPageFormatState() = default;

void OVPageFormatState::SetData(const std::vector<char>& data)
{
    mReserved = 0;
    mData = data;
    mByteCount = static_cast<std::int32_t>(mData.size());
    // The kind follows the data: three bytes give a count of 3 and the page format kind, no bytes
    // give 0 and 0, which Write skips.
    mKind = mData.empty() ? 0 : kPageFormatKind;
}

void OVPageFormatState::Read(OVIStream& stream)
{
    std::int32_t kind = 0;
    stream.ReadLong(kind);
    if (kind != kPageFormatKind)
        return;
    // Starting at -1 means the check below passes only when the stream has supplied a zero.
    std::int32_t reserved = -1;
    std::int32_t count = 0;
    stream.ReadLong(reserved);
    stream.ReadLong(count);
    if (reserved != 0 || count == 0)
        return;
    // The count comes from the file: it must fit in what is left to read
    // before anything is allocated for it.
    if (count < 0)
        throw OVException("Corrupted file", 0);
    stream.CheckItemCount(count, 1);
    // The bytes go into a local buffer first, so a read that throws leaves the members as they
    // were.
    std::vector<char> data(static_cast<std::size_t>(count));
    stream.ReadBytes(data.data(), count);
    mReserved = reserved;
    mByteCount = count;
    mData = std::move(data);
    mKind = kPageFormatKind;
}

void OVPageFormatState::Write(OVOStream& stream)
{
    if (mKind != kPageFormatKind || mReserved != 0 || mByteCount <= 0 ||
        mData.size() != static_cast<std::size_t>(mByteCount))
        return;
    stream.WriteLong(mKind);
    stream.WriteLong(mReserved);
    stream.WriteLong(mByteCount);
    stream.WriteBytes(mData.data(), mByteCount);
}
