/*
 * Collects stream bytes in one buffer and takes at most one frame off its front per call of Next,
 * so a caller repeats Next for as long as it answers kMessage.
 */
#include "XPCFrameReader.h"

#include "XPCFrames.h"

#include <cstdint>

void XPCFrameReader::Append(const char* bytes, std::size_t size)
{
    if (!mBroken && bytes)
        mBuffer.append(bytes, size);
}

XPCFrameReader::Result XPCFrameReader::Next(XPCObject& message)
{
    if (mBroken)
        return Result::kBroken;
    if (mBuffer.size() < 4)
        return Result::kNeedMore;
    const auto* head = reinterpret_cast<const unsigned char*>(mBuffer.data());
    // Big-endian: the bytes 00 00 01 02 give 258.
    const std::uint32_t length = (std::uint32_t(head[0]) << 24) | (std::uint32_t(head[1]) << 16) |
                                 (std::uint32_t(head[2]) << 8) | std::uint32_t(head[3]);
    // Checked before waiting for the payload, so an oversized frame is refused from its length
    // alone.
    if (length > kXPCMaxFrameBytes) {
        mBroken = true;
        mBuffer.clear();
        return Result::kBroken;
    }
    // At least 4 bytes are present here, so the subtraction cannot wrap.
    if (mBuffer.size() - 4 < length)
        return Result::kNeedMore;
    XPCObject decoded = DecodeXPCPayload(mBuffer.data() + 4, length);
    mBuffer.erase(0, 4 + std::size_t(length));
    if (decoded.IsNull()) {
        mBroken = true;
        mBuffer.clear();
        return Result::kBroken;
    }
    message = decoded;
    return Result::kMessage;
}
