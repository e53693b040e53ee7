/*
 * Turns a byte stream into whole requests, one for each successful call of Next. Append adds bytes
 * to mBuffer, and Next looks at the front of the unread part, which begins at mConsumed, and hands
 * a complete payload to DecodePayload. A caller repeats Next until it returns kNeedMore or
 * kBroken, then appends more. Once mBroken is set, Append drops its bytes and Next gives nothing
 * further.
 */
#include "OVScriptEventFrameReader.h"

#include "OVScriptEvent.h"

#include <utility>

namespace {

// The caller must have made sure of four bytes. The cast stops a byte of 0x80 or more from being
// sign-extended over the higher ones; 00 00 01 02 gives 258.
std::uint32_t ScriptFrameWordAt(const char* bytes)
{
    std::uint32_t value = 0;
    for (int index = 0; index < 4; ++index)
        value = (value << 8) | static_cast<unsigned char>(bytes[index]);
    return value;
}

} // namespace

void OVScriptEventFrameReader::Append(const char* bytes, std::size_t size)
{
    if (mBroken)
        return;
    // What was read already goes before the buffer grows again.
    if (mConsumed > 0) {
        mBuffer.erase(0, mConsumed);
        mConsumed = 0;
    }
    mBuffer.append(bytes, size);
}

OVScriptEventFrameReader::Result OVScriptEventFrameReader::Next(OVScriptEvent& event)
{
    if (mBroken)
        return Result::kBroken;
    const std::size_t available = mBuffer.size() - mConsumed;
    if (available < 4)
        return Result::kNeedMore;
    const char* start = mBuffer.data() + mConsumed;
    const std::uint32_t length = ScriptFrameWordAt(start);
    // The limit is tested before waiting for the payload, so an oversized length never makes the
    // buffer fill towards it.
    if (length > kMaximumFrameBytes) {
        mBroken = true;
        return Result::kBroken;
    }
    // The subtraction cannot wrap, since at least four bytes are there. Nothing is consumed yet,
    // so the next call reads the same length again.
    if (available - 4 < length)
        return Result::kNeedMore;
    OVScriptEvent decoded;
    const bool whole = DecodePayload(start + 4, length, decoded);
    // The position moves on before the outcome is judged: a request of length 4 is skipped as 8
    // bytes, and the following one can still be read.
    mConsumed += 4 + static_cast<std::size_t>(length);
    // This comes before the test of whole because DecodePayload also returns false for a payload
    // under 8 bytes, which must not break the stream.
    if (!decoded.HasClass() || !decoded.HasId())
        return Result::kTooShort;
    if (!whole) {
        mBroken = true;
        return Result::kBroken;
    }
    event = std::move(decoded);
    return Result::kEvent;
}

bool OVScriptEventFrameReader::DecodePayload(const char* bytes, std::size_t size,
                                             OVScriptEvent& event)
{
    if (size < 4)
        return false;
    event.SetClass(ScriptFrameWordAt(bytes));
    if (size < 8)
        return false;
    event.SetId(ScriptFrameWordAt(bytes + 4));
    std::size_t offset = 8;
    while (offset < size) {
        if (size - offset < 12)
            return false;
        OVScriptEventParameter parameter;
        parameter.mKeyword = ScriptFrameWordAt(bytes + offset);
        parameter.mType = ScriptFrameWordAt(bytes + offset + 4);
        const std::uint32_t length = ScriptFrameWordAt(bytes + offset + 8);
        offset += 12;
        // Comparing with what remains avoids an overflowing sum. With size 25 and a first
        // parameter, offset is now 20, so a length of 5 fits and 6 fails.
        if (length > size - offset)
            return false;
        parameter.mBytes.assign(bytes + offset, length);
        offset += length;
        event.AddParameter(std::move(parameter));
    }
    return true;
}
