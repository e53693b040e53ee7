/*
 * Keeps one window of the file in memory and goes to the platform file when a request falls
 * outside it. mPosition is where the caller stands, while mPlatformPosition tracks where the
 * platform file stands; the two may differ, so transfers call MovePlatformTo first. Pending writes
 * leave through FlushWriteBuffer, which Write, SetPosition, SetSize, Flush and the destructor
 * share.
 */
#include "OVFileStream.h"

#include "OVAssert.h"
#include "OVFileException.h"
#include "OVFileStreamImp.h"
#include "OVStreamFactory.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// As a window start this value means the window holds nothing.
constexpr std::int32_t kEmptyWindowStart = std::numeric_limits<std::int32_t>::max();

// Offsets are summed in 64 bits so that a request near the end of the
// 32-bit range cannot wrap into the window.
std::int64_t EndOf(std::int32_t offset, std::int32_t length)
{
    return static_cast<std::int64_t>(offset) + length;
}

} // namespace

OVFileStream::OVFileStream(const OVFile& file, int mode)
    : mPlatformFile(OVStreamFactory::Instance()->CreateFileStreamImp(file)),
      mMode(mode == kReadMode ? kReadMode : kWriteMode), mReadStart(kEmptyWindowStart), mReadEnd(0),
      mWriteStart(kEmptyWindowStart), mWriteEnd(0), mWriteFill(0), mPosition(0), mSize(0),
      mOpenError(0), mPlatformPosition(-1)
{
    mOpenError = mPlatformFile->Open(mMode);
    if (mOpenError != 0)
        return;
    try {
        mPosition = mPlatformFile->GetPosition();
        mPlatformPosition = mPosition;
        mSize = mPlatformFile->GetSize();
    } catch (...) {
        // The destructor does not run when a constructor throws, so the opened file is closed
        // here.
        mPlatformFile->Close();
        throw;
    }
    if (mMode == kWriteMode)
        mWriteBuffer = std::make_unique<unsigned char[]>(kBufferSize);
    else
        mReadBuffer = std::make_unique<unsigned char[]>(kBufferSize);
}

OVFileStream::~OVFileStream()
{
    if (mOpenError != 0)
        return;
    try {
        FlushWriteBuffer();
    } catch (...) {
        // A destructor cannot report; Flush does.
    }
    mPlatformFile->Close();
}

void OVFileStream::CheckOpen() const
{
    if (mOpenError != 0)
        throw OVFileException(mOpenError);
}

void OVFileStream::MovePlatformTo(std::int32_t offset)
{
    if (mPlatformPosition == offset)
        return;
    // Marked unknown before the call, so that if it throws, the next move is not skipped on a
    // stale offset. The platform reads and writes below follow the same pattern.
    mPlatformPosition = -1;
    mPlatformFile->SetPosition(offset);
    mPlatformPosition = offset;
}

void OVFileStream::Write(const void* source, std::int32_t length)
{
    CheckOpen();
    OV_ASSERT(mMode == kWriteMode && length >= 0);
    if (length == 0)
        return;

    const bool windowOpen = mWriteStart != kEmptyWindowStart;
    // The whole request must fit. With a window at 0 and the position at 10000, 200 bytes end at
    // 10200 and fit in 10240, but 500 bytes end at 10500 and start a new window at 10000.
    if (windowOpen && mWriteStart <= mPosition &&
        EndOf(mPosition, length) <= EndOf(mWriteStart, kBufferSize)) {
        const std::int32_t offset = mPosition - mWriteStart;
        std::memcpy(mWriteBuffer.get() + offset, source, static_cast<std::size_t>(length));
        // Patching earlier bytes must not shrink the fill: with 100 bytes held, 4 bytes written at
        // 10 end at 14 and the fill stays 100.
        mWriteFill = std::max(mWriteFill, offset + length);
    } else {
        if (windowOpen)
            FlushWriteBuffer();
        // A request of a full window or more gains nothing from copying, so it goes straight to
        // the platform.
        if (length >= kBufferSize) {
            // The bytes land at the stream's position, also after a move back
            // into a window that has just been written out.
            MovePlatformTo(mPosition);
            mPlatformPosition = -1;
            mPlatformFile->Write(source, length);
            mPlatformPosition = mPosition + length;
        } else {
            mWriteStart = mPosition;
            mWriteEnd = mPosition + kBufferSize;
            std::memcpy(mWriteBuffer.get(), source, static_cast<std::size_t>(length));
            mWriteFill = length;
        }
    }
    mPosition += length;
    // Overwriting inside the file leaves the size alone; only writing past the end raises it.
    mSize = std::max(mSize, mPosition);
}

std::int32_t OVFileStream::Read(void* destination, std::int32_t length)
{
    CheckOpen();
    OV_ASSERT(mMode == kReadMode && length >= 0);
    if (length == 0)
        return 0;

    const bool windowOpen = mReadStart != kEmptyWindowStart;
    // mReadEnd marks the bytes really read, not the buffer's capacity. A request that crosses it
    // drops the window and is read afresh from the position.
    if (windowOpen && mReadStart <= mPosition && EndOf(mPosition, length) <= mReadEnd) {
        std::memcpy(destination, mReadBuffer.get() + (mPosition - mReadStart),
                    static_cast<std::size_t>(length));
        mPosition += length;
        return length;
    }
    if (windowOpen)
        DropReadBuffer();

    std::int32_t count = 0;
    if (length >= kBufferSize) {
        MovePlatformTo(mPosition);
        mPlatformPosition = -1;
        count = mPlatformFile->Read(destination, length);
        mPlatformPosition = mPosition + count;
    } else {
        // The fill stops at the known size. With size 10300 and position 10240, 60 bytes are
        // wanted, so a request for 100 answers 60; at or past the end the answer is 0.
        const std::int32_t wanted = std::min(mSize - mPosition, kBufferSize);
        if (wanted <= 0)
            return 0;
        MovePlatformTo(mPosition);
        mPlatformPosition = -1;
        const std::int32_t filled = mPlatformFile->Read(mReadBuffer.get(), wanted);
        mPlatformPosition = mPosition + filled;
        // If nothing came back, the window stays marked empty.
        if (filled > 0) {
            mReadStart = mPosition;
            mReadEnd = mPosition + filled;
        }
        count = std::min(length, filled);
        std::memcpy(destination, mReadBuffer.get(), static_cast<std::size_t>(count));
    }
    mPosition += count;
    return count;
}

std::int32_t OVFileStream::GetPosition() const
{
    return mPosition;
}

void OVFileStream::SetPosition(std::int32_t position)
{
    CheckOpen();
    if (mMode == kWriteMode) {
        // The filled end itself counts as inside. With 100 bytes held from 0, a writer can move to
        // 10, patch, and return to 100 without a flush. Positions beyond the fill flush first, so
        // no gap of unset bytes forms in the window.
        if (mWriteStart != kEmptyWindowStart && mWriteStart <= position &&
            EndOf(mWriteStart, mWriteFill) >= position) {
            mPosition = position;
            return;
        }
        FlushWriteBuffer();
    } else {
        if (mReadStart != kEmptyWindowStart && mReadStart <= position && mReadEnd >= position) {
            mPosition = position;
            return;
        }
        // Cleared directly, because DropReadBuffer would first move the platform file to the old
        // position.
        mReadStart = kEmptyWindowStart;
        mReadEnd = 0;
    }
    MovePlatformTo(position);
    // Set only after the move succeeded, so a failed move keeps the old position.
    mPosition = position;
}

std::int32_t OVFileStream::GetSize() const
{
    return mSize;
}

void OVFileStream::SetSize(std::int32_t size)
{
    CheckOpen();
    if (size < mSize) {
        if (mMode == kReadMode)
            DropReadBuffer();
        // Held bytes go out before the cut; written later, they could lengthen the file again. In
        // read mode the write window is empty and this returns at once.
        FlushWriteBuffer();
        mPlatformFile->SetSize(size);
    }
    mSize = size;
}

void OVFileStream::Flush()
{
    CheckOpen();
    FlushWriteBuffer();
    mPlatformFile->Flush();
}

void OVFileStream::FlushWriteBuffer()
{
    if (mWriteStart == kEmptyWindowStart)
        return;
    if (mWriteFill > 0) {
        // The bytes belong at the window's start, which may lie before or at the stream's
        // position.
        MovePlatformTo(mWriteStart);
        // On failure the window stays, so that a later Flush can try again.
        mPlatformPosition = -1;
        mPlatformFile->Write(mWriteBuffer.get(), mWriteFill);
        mPlatformPosition = mWriteStart + mWriteFill;
    }
    mWriteStart = kEmptyWindowStart;
    mWriteEnd = 0;
    mWriteFill = 0;
}

void OVFileStream::DropReadBuffer()
{
    mReadStart = kEmptyWindowStart;
    mReadEnd = 0;
    // Reading ahead left the platform file at the window's end, so it is brought back to where the
    // caller stands.
    MovePlatformTo(mPosition);
}
