#pragma once

#include <cstddef>
#include <string>

// The answer to the archive's request, read as it arrives: its header lines
// one at a time, then its body in pieces of any size. The body comes out
// decoded (a chunked body without its framing) and never longer than the
// length the header gives. Whether the archive arrived whole is decided here,
// not trusted: the status must be 200, and the body must reach its length,
// its last chunk, or (with neither) the end of the connection.
class OVUpdateResponse
{
public:
    // No update archive is larger: a length past it, negative or without a
    // number is refused, and so is a body that grows past it.
    static constexpr long long kMaxBodyLength = 512LL * 1024 * 1024;

    OVUpdateResponse() = default;

    // Reads one header line as it came, up to (without) its line feed, the
    // carriage return kept. The first line is the status line. A line that
    // holds "Content-Length: " sets the length from its 17th character on; a
    // line that begins with a carriage return ends the header. Answers true
    // once the header has ended.
    bool ReadHeaderLine(const std::string& line);
    // The connection ended (or failed) before the header did.
    void EndHeader();

    // Decodes the next bytes of the body and appends what they carry to out.
    // Bytes past the body's end are dropped (HasBytesPastEnd tells of them);
    // a broken chunk frame stops the decoding for good.
    void ReadBody(const char* bytes, std::size_t count, std::string& out);
    // The connection has ended cleanly: a body without a length or chunks is
    // whole now.
    void EndOfData();
    // More bytes came after the body had ended.
    void ReadPastEnd();
    // Bytes came after the body's end: a body longer than announced, which
    // the updater refuses.
    bool HasBytesPastEnd() const { return mPastEnd; }

    bool IsHeaderDone() const { return mHeaderDone; }
    // The status code of the status line; 0 when it did not read.
    int GetStatus() const { return mStatus; }
    bool HasContentLength() const { return mHasLength; }
    // The value the last "Content-Length: " line gave (-1 when it held no
    // number); 0 when none came.
    int GetContentLength() const { return mContentLength; }
    bool IsChunked() const { return mChunked; }
    // The bytes of the body decoded so far.
    long long GetBodyLength() const { return mBodyLength; }
    // The body has reached its end.
    bool IsBodyComplete() const { return mBodyComplete; }
    // The answer can no longer be whole: a broken status line, length or
    // chunk frame.
    bool IsBroken() const { return mBroken; }
    // Status 200, a sound header and the whole body.
    bool IsWhole() const;

private:
    enum class ChunkState
    {
        kSize,
        kData,
        kDataEnd,
        kTrailer,
        kDone
    };

    void ReadStatusLine(const std::string& line);
    void ReadChunked(const char* bytes, std::size_t count, std::string& out);
    // A chunk-size line without its line feed.
    bool ReadChunkSize(const std::string& line);

    bool mHeaderDone = false;
    bool mSawStatusLine = false;
    int mStatus = 0;
    bool mHasLength = false;
    int mContentLength = 0;
    bool mChunked = false;
    long long mBodyLength = 0;
    bool mBodyComplete = false;
    bool mBroken = false;
    bool mPastEnd = false;

    ChunkState mChunkState = ChunkState::kSize;
    std::string mChunkLine;
    long long mChunkLeft = 0;
};
