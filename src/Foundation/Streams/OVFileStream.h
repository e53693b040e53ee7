#pragma once

#include <cstdint>
#include <memory>

class OVFile;
class OVFileStreamImp;

// A buffered, positionable byte stream over one open file, for reading
// (mode 0) or for writing (mode 1). It holds one 10240-byte window of the
// file so that small reads and writes turn into few platform calls; moving
// inside the window (to patch a length written earlier) costs none. A stream
// whose open failed keeps the error in GetOpenError and refuses every read,
// write, move and size change with OVFileException.
class OVFileStream
{
public:
    static constexpr std::int32_t kBufferSize = 10240;
    static constexpr int kReadMode = 0;
    static constexpr int kWriteMode = 1;

    // The file must exist; the stream does not create it.
    OVFileStream(const OVFile& file, int mode);
    // Writes what the window holds and closes the file. Errors cannot be
    // reported from here: writers call Flush first to see them.
    virtual ~OVFileStream();

    OVFileStream(const OVFileStream&) = delete;
    OVFileStream& operator=(const OVFileStream&) = delete;

    // Writes at the position (write mode only).
    virtual void Write(const void* source, std::int32_t length);
    // Reads at the position (read mode only); answers the count read, which
    // is shorter than the length only at the end of the file.
    virtual std::int32_t Read(void* destination, std::int32_t length);
    virtual std::int32_t GetPosition() const;
    virtual void SetPosition(std::int32_t position);
    // The size including the bytes still in the write window.
    virtual std::int32_t GetSize() const;

    // A smaller size cuts the file at once; a larger one takes effect when
    // bytes are written there.
    void SetSize(std::int32_t size);
    // Writes the window and forces the file to the disk.
    void Flush();
    // The platform's result of opening, 0 on success.
    int GetOpenError() const { return mOpenError; }

    // Writes the filled part of the write window and empties it.
    void FlushWriteBuffer();
    // Empties the read window and moves the platform file to the position.
    void DropReadBuffer();

private:
    // Throws the open error when the file never opened.
    void CheckOpen() const;
    // Moves the platform file only when it is not already there.
    void MovePlatformTo(std::int32_t offset);

    std::shared_ptr<OVFileStreamImp> mPlatformFile;
    int mMode;
    std::unique_ptr<unsigned char[]> mReadBuffer;
    std::unique_ptr<unsigned char[]> mWriteBuffer;
    std::int32_t mReadStart;
    std::int32_t mReadEnd;
    std::int32_t mWriteStart;
    std::int32_t mWriteEnd;
    std::int32_t mWriteFill;
    std::int32_t mPosition;
    std::int32_t mSize;
    int mOpenError;
    // Where the platform file stands; -1 when unknown (after a failure).
    std::int32_t mPlatformPosition;
};
