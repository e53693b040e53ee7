/*
 * Cuts extensions from file names and reads whole files into memory. A read gives all the bytes or
 * none, with an error number to say why; the form without that number runs the other one and drops
 * it.
 */
#include "OMDocumentFiles.h"

#include "FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

// Only the last dot counts: "act.one.ovx" gives "act.one", and ".ovx" gives an empty name.
std::string CutAtLastDot(const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::optional<std::string> ReadDocumentFile(const std::string& path)
{
    int error = 0;
    return ReadDocumentFile(path, error);
}

std::optional<std::string> ReadDocumentFile(const std::string& path, int& error)
{
    error = 0;
    const int descriptor = FileCallOpen(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error = errno;
        return std::nullopt;
    }
    std::string bytes;
    struct stat info;
    bool whole = ::fstat(descriptor, &info) == 0;
    if (!whole)
        error = errno;
    else if (!S_ISREG(info.st_mode)) {
        // A folder can be opened for reading, so it is refused here and not by the open.
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        whole = false;
    }
    // The size is only a hint for the buffer: the loop reads until a read returns 0.
    if (whole && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (whole) {
        const ssize_t got = FileCallRead(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            whole = false;
        } else if (got == 0)
            break;
        else
            bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // A file read half-way is no document: the caller reports it unread.
    if (FileCallClose(descriptor) != 0 && errno != EINTR) {
        if (whole)
            error = errno;
        whole = false;
    }
    if (!whole) {
        if (error == 0)
            error = EIO;
        return std::nullopt;
    }
    return bytes;
}
