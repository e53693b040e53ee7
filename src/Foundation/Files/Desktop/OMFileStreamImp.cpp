/*
 * Moves bytes between memory and the descriptor that OMFile opens, looking the descriptor up anew
 * for each operation. Open must come before any transfer, since GetDescriptor turns a missing
 * descriptor into an exception. Positions and sizes are 32-bit here while the system's can be
 * larger, so results are checked before they are narrowed. Failed calls on the descriptor are
 * thrown through ThrowFileError, while Open and Close pass on OMFile's result.
 */
#include "OMFileStreamImp.h"

#include "FileCalls.h"
#include "OMFile.h"
#include "OMFileErrors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace {

constexpr off_t kLargestOffset = std::numeric_limits<std::int32_t>::max();

} // namespace

// The base is built first, so GetFile() can be used here; the reference cast throws std::bad_cast
// if the file has another implementation.
OMFileStreamImp::OMFileStreamImp(const OVFile& file)
    : OVFileStreamImp(file), mFile(dynamic_cast<OMFile&>(*GetFile().GetImp()))
{}

OMFileStreamImp::~OMFileStreamImp() = default;

int OMFileStreamImp::GetDescriptor() const
{
    const int descriptor = mFile.GetDescriptor();
    if (descriptor < 0)
        ThrowFileError(EBADF);
    return descriptor;
}

int OMFileStreamImp::GetForkRefNum() const
{
    return mFile.GetDescriptor();
}

void OMFileStreamImp::Write(const void* source, std::int32_t length)
{
    const int descriptor = GetDescriptor();
    const auto* bytes = static_cast<const unsigned char*>(source);
    std::int32_t left = length;
    // A length of 10 with 4 bytes taken leaves 6 for the next pass; a throw midway leaves the
    // earlier bytes written.
    while (left > 0) {
        const ssize_t written = FileCallWrite(descriptor, bytes, static_cast<std::size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError(errno);
        }
        // A file system that takes nothing and names no error is full.
        if (written == 0)
            ThrowFileError(ENOSPC);
        bytes += written;
        left -= static_cast<std::int32_t>(written);
    }
}

std::int32_t OMFileStreamImp::Read(void* destination, std::int32_t length)
{
    const int descriptor = GetDescriptor();
    auto* bytes = static_cast<unsigned char*>(destination);
    std::int32_t count = 0;
    while (count < length) {
        const ssize_t got =
            FileCallRead(descriptor, bytes + count, static_cast<std::size_t>(length - count));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError(errno);
        }
        // Zero means end of file, the one case where the count returned is below length.
        if (got == 0)
            break;
        count += static_cast<std::int32_t>(got);
    }
    return count;
}

std::int32_t OMFileStreamImp::GetPosition()
{
    const off_t position = ::lseek(GetDescriptor(), 0, SEEK_CUR);
    if (position < 0)
        ThrowFileError(errno);
    // 2147483647 still passes; one more would not fit the 32-bit result.
    if (position > kLargestOffset)
        ThrowFileError(EFBIG);
    return static_cast<std::int32_t>(position);
}

void OMFileStreamImp::SetPosition(std::int32_t offset)
{
    if (::lseek(GetDescriptor(), offset, SEEK_SET) < 0)
        ThrowFileError(errno);
}

std::int32_t OMFileStreamImp::GetSize()
{
    struct stat info;
    if (::fstat(GetDescriptor(), &info) != 0)
        ThrowFileError(errno);
    if (info.st_size > kLargestOffset)
        ThrowFileError(EFBIG);
    return static_cast<std::int32_t>(info.st_size);
}

void OMFileStreamImp::SetSize(std::int32_t size)
{
    const int descriptor = GetDescriptor();
    // Resizing leaves the file position where it was, even beyond a new, shorter end.
    while (::ftruncate(descriptor, size) != 0) {
        if (errno != EINTR)
            ThrowFileError(errno);
    }
}

void OMFileStreamImp::Flush()
{
    const int descriptor = GetDescriptor();
    while (FileCallSync(descriptor) != 0) {
        if (errno != EINTR)
            ThrowFileError(errno);
    }
}

int OMFileStreamImp::Open(int mode)
{
    // Any nonzero mode becomes true for OpenFork.
    return mFile.OpenFork(mode != 0);
}

int OMFileStreamImp::Close()
{
    return mFile.CloseFork();
}
