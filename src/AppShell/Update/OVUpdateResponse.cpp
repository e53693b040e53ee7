/*
 * Decodes an HTTP answer step by step, keeping its whole state between calls so that the input may
 * be split anywhere. Header lines come first and settle how the body ends: by chunks, by length or
 * by the close of the connection. ReadBody then appends decoded bytes and marks the body complete,
 * while EndOfData completes only a body that has neither chunks nor a length. Once mBroken is set
 * it stays set, and no more of the body is decoded.
 */
#include "OVUpdateResponse.h"

#include "OVNumberText.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr char kContentLengthField[] = "Content-Length: ";
// 16 characters, without the terminating zero that sizeof counts.
constexpr std::size_t kContentLengthFieldSize = sizeof kContentLengthField - 1;
// No sound chunk-size or trailer line comes near this; a longer one is
// refused rather than gathered without end.
constexpr std::size_t kMaxChunkLineSize = 1024;

std::string LowerAscii(std::string text)
{
    // The cast keeps bytes above 0x7F from reaching tolower as negative values, which is
    // undefined.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

bool OVUpdateResponse::ReadHeaderLine(const std::string& line)
{
    // Lines after the header's end change nothing.
    if (mHeaderDone)
        return true;
    if (!mSawStatusLine) {
        mSawStatusLine = true;
        ReadStatusLine(line);
    } else {
        if (line.find(kContentLengthField) != std::string::npos) {
            mHasLength = true;
            mContentLength = line.size() > kContentLengthFieldSize
                                 ? StringToInt(line.substr(kContentLengthFieldSize))
                                 : -1;
        }
        // The field's name must start the line, in any case; "chunked" may stand anywhere in it.
        const std::string lower = LowerAscii(line);
        if (lower.rfind("transfer-encoding:", 0) == 0 && lower.find("chunked") != std::string::npos)
            mChunked = true;
    }
    // The blank line "\r\n" arrives as a lone carriage return. A wholly empty line, from a bare
    // line feed, does not end the header.
    if (!line.empty() && line[0] == '\r') {
        // The length is judged only now because a Transfer-Encoding line may follow it, and chunks
        // override any length.
        mHeaderDone = true;
        // A length without a number cannot be trusted to end the body.
        if (!mChunked && mHasLength && (mContentLength < 0 || mContentLength > kMaxBodyLength))
            mBroken = true;
        if (!mChunked && mHasLength && mContentLength == 0)
            mBodyComplete = true;
    }
    return mHeaderDone;
}

void OVUpdateResponse::EndHeader()
{
    // Does nothing after a finished header, so the caller may call it after every header loop.
    if (!mHeaderDone)
        mBroken = true;
}

void OVUpdateResponse::ReadStatusLine(const std::string& line)
{
    // "HTTP/1.1 200 OK": the version, a blank, three digits.
    if (line.rfind("HTTP/", 0) != 0) {
        mBroken = true;
        return;
    }
    const std::size_t blank = line.find(' ');
    // In "HTTP/1.1 200 OK" the blank is at 8, so at least 12 characters are needed to read the
    // digits at 9 to 11. mStatus is set only after all three have passed and otherwise stays 0.
    if (blank == std::string::npos || line.size() < blank + 4) {
        mBroken = true;
        return;
    }
    int status = 0;
    for (std::size_t i = blank + 1; i < blank + 4; ++i) {
        if (line[i] < '0' || line[i] > '9') {
            mBroken = true;
            return;
        }
        status = status * 10 + (line[i] - '0');
    }
    mStatus = status;
}

void OVUpdateResponse::ReadBody(const char* bytes, std::size_t count, std::string& out)
{
    // Bytes that come in a later call than the body's end are noted here; those in the same call
    // are noted below or in ReadChunked.
    if (count > 0 && mHeaderDone && !mBroken && mBodyComplete) {
        ReadPastEnd();
        return;
    }
    if (!mHeaderDone || mBroken || mBodyComplete || count == 0)
        return;
    if (mChunked) {
        ReadChunked(bytes, count, out);
        return;
    }
    // With a length of 10, 8 bytes decoded and 5 arriving, take is 2: the body completes and the
    // other 3 count as bytes past the end. Without a length, a piece that would cross the limit is
    // refused whole.
    std::size_t take = count;
    if (mHasLength)
        take = static_cast<std::size_t>(
            std::min<long long>(static_cast<long long>(count), mContentLength - mBodyLength));
    else if (mBodyLength + static_cast<long long>(count) > kMaxBodyLength) {
        mBroken = true;
        return;
    }
    out.append(bytes, take);
    mBodyLength += static_cast<long long>(take);
    if (mHasLength && mBodyLength >= mContentLength)
        mBodyComplete = true;
    if (take < count)
        ReadPastEnd();
}

void OVUpdateResponse::ReadPastEnd()
{
    if (mHeaderDone && mBodyComplete)
        mPastEnd = true;
}

void OVUpdateResponse::EndOfData()
{
    // With a length or chunks, an early close means a truncated body, so it stays incomplete.
    if (mHeaderDone && !mBroken && !mChunked && !mHasLength)
        mBodyComplete = true;
}

bool OVUpdateResponse::IsWhole() const
{
    return mHeaderDone && !mBroken && mStatus == 200 && mBodyComplete;
}

// Turns "1A;name=x\r" into 26: the carriage return, the extension and trailing blanks go first,
// then 1 * 16 + 10. Size 0 marks the last chunk and leads to the trailer.
bool OVUpdateResponse::ReadChunkSize(const std::string& line)
{
    std::string size = line;
    if (!size.empty() && size.back() == '\r')
        size.pop_back();
    const std::size_t extension = size.find(';');
    if (extension != std::string::npos)
        size.erase(extension);
    while (!size.empty() && (size.back() == ' ' || size.back() == '\t'))
        size.pop_back();
    if (size.empty())
        return false;
    long long value = 0;
    for (char c : size) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return false;
        value = value * 16 + digit;
        // Tested after every digit, so that a long run of digits cannot overflow value.
        if (value > kMaxBodyLength)
            return false;
    }
    if (mBodyLength + value > kMaxBodyLength)
        return false;
    mChunkLeft = value;
    mChunkState = value == 0 ? ChunkState::kTrailer : ChunkState::kData;
    return true;
}

// For "3\r\nabc\r\n0\r\n\r\n" the states run kSize, kData, kDataEnd, kSize, kTrailer, kDone.
// mChunkLine and mChunkLeft outlive the call, so a size line or a chunk may be cut between two
// reads.
void OVUpdateResponse::ReadChunked(const char* bytes, std::size_t count, std::string& out)
{
    std::size_t at = 0;
    while (at < count && !mBroken && mChunkState != ChunkState::kDone) {
        if (mChunkState == ChunkState::kData) {
            const std::size_t take = static_cast<std::size_t>(
                std::min<long long>(static_cast<long long>(count - at), mChunkLeft));
            out.append(bytes + at, take);
            at += take;
            mChunkLeft -= static_cast<long long>(take);
            mBodyLength += static_cast<long long>(take);
            if (mChunkLeft == 0)
                mChunkState = ChunkState::kDataEnd;
            continue;
        }
        // The size line, the line end after a chunk's data, or a trailer
        // line: gathered up to the line feed.
        const char c = bytes[at++];
        if (c != '\n') {
            mChunkLine.push_back(c);
            if (mChunkLine.size() > kMaxChunkLineSize)
                mBroken = true;
            continue;
        }
        const std::string line = mChunkLine;
        mChunkLine.clear();
        // The line end may be a bare line feed or come with a carriage return.
        const bool empty = line.empty() || line == "\r";
        switch (mChunkState) {
        case ChunkState::kSize:
            if (!ReadChunkSize(line))
                mBroken = true;
            break;
        case ChunkState::kDataEnd:
            if (empty)
                mChunkState = ChunkState::kSize;
            else
                mBroken = true;
            break;
        case ChunkState::kTrailer:
            // Trailer fields are skipped; only the blank line after them completes the body.
            if (empty) {
                mChunkState = ChunkState::kDone;
                mBodyComplete = true;
            }
            break;
        default:
            break;
        }
    }
    if (at < count && mChunkState == ChunkState::kDone)
        ReadPastEnd();
}
