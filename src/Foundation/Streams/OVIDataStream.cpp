/*
 * Reads a store that opens with a signature word and a link word, followed by tagged records
 * chained by absolute positions. Rewind loads the head link into mNextLink, and ReadObjectWithID
 * follows it from record to record, while ReadObject takes the record at the current position and
 * ignores its link. The signature checks go back to offset 0 and move the position, so they belong
 * before sequential reading.
 */
#include "OVIDataStream.h"

#include "OVException.h"
#include "OVStreamSignature.h"

namespace {

// Link, tag and object length, four bytes each.
constexpr std::int32_t kRecordHeaderSize = 12;
constexpr std::int32_t kStreamHeaderSize = 8;
// Files may carry a prefix of this size ahead of the data.
constexpr std::int32_t kPrefixSize = 128;

} // namespace

OVIDataStream::OVIDataStream(OVMemObject& memory) : OVIStream(memory), mNextLink(-1)
{
    OVIDataStream::Rewind();
}

OVIDataStream::OVIDataStream(OVFileStream& file) : OVIStream(file), mNextLink(-1)
{
    OVIDataStream::Rewind();
}

OVIDataStream::~OVIDataStream() = default;

void OVIDataStream::Rewind()
{
    OVIStream::Rewind();
    // Cleared first, so a store too short to hold the link, such as one of 6 bytes, leaves an
    // empty chain.
    mNextLink = -1;
    std::int32_t signature = 0;
    if (ReadWordIfPresent(signature))
        ReadWordIfPresent(mNextLink);
}

OVIStream& OVIDataStream::ReadObject(OVStreamObject& object)
{
    if (IsGood()) {
        // The chain is followed only by ReadObjectWithID.
        std::int32_t link = -1;
        std::int32_t tag = -1;
        ReadLong(link);
        ReadLong(tag);
    }
    return OVIStream::ReadObject(object);
}

bool OVIDataStream::HasSignature()
{
    OVIStream::Rewind();
    std::int32_t word = 0;
    const bool found = ReadWordIfPresent(word) && IsSignature(word);
    Rewind();
    return found;
}

bool OVIDataStream::HasAlternateSignature()
{
    OVIStream::Rewind();
    std::int32_t word = 0;
    const bool found = ReadWordIfPresent(word) &&
                       static_cast<std::uint32_t>(word) == GetSecureDataStreamSignature();
    Rewind();
    return found;
}

bool OVIDataStream::FindSignature()
{
    OVIStream::Rewind();
    if (ReadSignatureHere())
        return true;
    if (GetSize() > kPrefixSize) {
        OVIStream::Rewind();
        SetPosition(kPrefixSize);
        if (ReadSignatureHere())
            return true;
    }
    Rewind();
    return false;
}

bool OVIDataStream::ReadObjectWithID(OVStreamObject& object, std::int32_t tag)
{
    Rewind();
    // Each link must lead forward, past the header of the record (or of the
    // stream) it was read from, to a whole record header inside the store;
    // so the walk always ends.
    std::int32_t earliest = kStreamHeaderSize;
    for (std::int32_t link = mNextLink; link != -1;) {
        // In a store of 40 bytes the last acceptable link is 28, which leaves exactly the 12
        // header bytes.
        if (link < earliest || link > GetSize() - kRecordHeaderSize)
            throw OVException("Corrupted file", 0);
        SetPosition(link);
        std::int32_t next = -1;
        std::int32_t recordTag = -1;
        ReadLong(next);
        ReadLong(recordTag);
        if (recordTag == tag) {
            // The base version is called because link and tag are already consumed; the override
            // would skip two more words.
            OVIStream::ReadObject(object);
            return true;
        }
        // After a record at 8 the next link must be at least 20, so a link back to 8 throws
        // instead of looping.
        earliest = link + kRecordHeaderSize;
        link = next;
    }
    return false;
}

bool OVIDataStream::IsSignature(std::int32_t word) const
{
    const auto value = static_cast<std::uint32_t>(word);
    return value == GetDataStreamSignature() || value == GetSecureDataStreamSignature();
}

bool OVIDataStream::ReadSignatureHere()
{
    std::int32_t word = 0;
    if (!ReadWordIfPresent(word) || !IsSignature(word))
        return false;
    mNextLink = -1;
    ReadWordIfPresent(mNextLink);
    return true;
}
