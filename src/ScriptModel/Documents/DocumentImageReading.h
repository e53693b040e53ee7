#pragma once

// What the documents' binary images share while they are read and written.

#include "OVException.h"
#include "OVIStream.h"
#include "OVOStream.h"

#include <cstdint>

// Shows the stream's progress for a scope, so that a failed read or write
// does not leave the display up.
class StReadProgress
{
public:
    explicit StReadProgress(OVIStream& stream) : mStream(stream) { mStream.StartProgress(); }
    ~StReadProgress() { mStream.StopProgress(); }
    StReadProgress(const StReadProgress&) = delete;
    StReadProgress& operator=(const StReadProgress&) = delete;

private:
    OVIStream& mStream;
};

class StWriteProgress
{
public:
    StWriteProgress(OVOStream& stream, std::int32_t total) : mStream(stream)
    {
        mStream.StartProgress(total);
    }
    ~StWriteProgress() { mStream.StopProgress(); }
    StWriteProgress(const StWriteProgress&) = delete;
    StWriteProgress& operator=(const StWriteProgress&) = delete;

private:
    OVOStream& mStream;
};

// Every part of an image is there: a stream that ends before one was cut.
inline void RequireMore(const OVIStream& stream)
{
    if (!stream.IsGood())
        throw OVException("Corrupted file", 0);
}
