#include "OMDocumentFiles.h"

#include "FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

std::string CutAtLastDot(const std::string& name)
{
    const std::string::size_type dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::optional<std::string> ReadDocumentFile(const std::string& path)
{
    const int descriptor = FileCallOpen(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    std::string bytes;
    struct stat info;
    bool whole = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    if (whole && info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    while (whole) {
        const ssize_t got = FileCallRead(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            whole = false;
        else if (got == 0)
            break;
        else
            bytes.append(buffer, static_cast<std::size_t>(got));
    }
    // A file read half-way is no document: the caller reports it unread.
    if (FileCallClose(descriptor) != 0 && errno != EINTR)
        whole = false;
    if (!whole)
        return std::nullopt;
    return bytes;
}
