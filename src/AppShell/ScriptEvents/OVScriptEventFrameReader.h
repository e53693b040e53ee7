#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class OVScriptEvent;

// Cuts the bytes a script-integration client sends into requests. A request
// is a 4-byte big-endian length and that many bytes: the class and the id
// (four bytes each), then parameters of keyword, type, 4-byte length and
// bytes. A request too short to hold its class and id still comes out, so
// that it can be answered; one longer than the limit, or whose parameters
// do not fill it exactly, breaks the stream for good: where the next request
// would start cannot be known.
class OVScriptEventFrameReader
{
public:
    static constexpr std::uint32_t kMaximumFrameBytes = 1024 * 1024;

    enum class Result
    {
        kNeedMore,
        // The event came out whole.
        kEvent,
        // A request too short to hold its class and id; nothing came out.
        kTooShort,
        kBroken
    };

    void Append(const char* bytes, std::size_t size);
    Result Next(OVScriptEvent& event);
    bool IsBroken() const { return mBroken; }
    // The bytes held, read or not: at most one request and what was
    // appended since the last Next.
    std::size_t GetHeldBytes() const { return mBuffer.size(); }

    // One request's bytes after its length into the event; false when the
    // parameters do not fill them exactly. The class and id are read as far
    // as the bytes hold them.
    static bool DecodePayload(const char* bytes, std::size_t size, OVScriptEvent& event);

private:
    std::string mBuffer;
    std::size_t mConsumed = 0;
    bool mBroken = false;
};
