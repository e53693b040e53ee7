#pragma once

#include "XPCObject.h"

#include <cstddef>
#include <string>

// Cuts the bytes that arrive on a socket into messages. Bytes go in as they
// come; each complete frame comes out as its dictionary. A frame longer than
// the limit or one that is not a dictionary breaks the stream for good: the
// reader cannot know where the next frame would start.
class XPCFrameReader
{
public:
    enum class Result
    {
        kNeedMore,
        kMessage,
        kBroken
    };

    void Append(const char* bytes, std::size_t size);
    // The next message into message, or why there is none.
    Result Next(XPCObject& message);
    bool IsBroken() const { return mBroken; }

private:
    std::string mBuffer;
    bool mBroken = false;
};
