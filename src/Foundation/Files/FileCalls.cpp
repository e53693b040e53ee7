/*
 * Puts a test's fault check in front of the system calls: a nonzero answer from the active
 * StFileCallFaults is stored in errno and -1 returned, just as a real failure would look. With no
 * active faults the calls go straight through. Intercept is asked once per wrapper call, so a
 * caller's retry after EINTR asks again.
 */
#include "FileCalls.h"

#include "StFileCallFaults.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// The error a test chose for this call, or 0.
int InjectedFault(OVFileCall kind)
{
    StFileCallFaults* faults = StFileCallFaults::GetActive();
    return faults == nullptr ? 0 : faults->Intercept(kind);
}

} // namespace

int FileCallOpen(const char* path, int flags, mode_t mode)
{
    if (const int error = InjectedFault(OVFileCall::kOpen)) {
        errno = error;
        return -1;
    }
    return ::open(path, flags, mode);
}

ssize_t FileCallRead(int descriptor, void* bytes, std::size_t count)
{
    if (const int error = InjectedFault(OVFileCall::kRead)) {
        errno = error;
        return -1;
    }
    return ::read(descriptor, bytes, count);
}

ssize_t FileCallWrite(int descriptor, const void* bytes, std::size_t count)
{
    if (const int error = InjectedFault(OVFileCall::kWrite)) {
        errno = error;
        return -1;
    }
    const StFileCallFaults* faults = StFileCallFaults::GetActive();
    // Half the bytes go to the file before SIGKILL, which cannot be caught, ends the process: of
    // 100 bytes, 50 are handed over.
    if (faults != nullptr && faults->KillsInsideThisWrite()) {
        // A save killed while the disk takes its bytes.
        [[maybe_unused]] const ssize_t half = ::write(descriptor, bytes, count / 2);
        ::raise(SIGKILL);
    }
    return ::write(descriptor, bytes, count);
}

int FileCallSync(int descriptor)
{
    if (const int error = InjectedFault(OVFileCall::kSync)) {
        errno = error;
        return -1;
    }
    return ::fsync(descriptor);
}

int FileCallRename(const char* from, const char* to)
{
    if (const int error = InjectedFault(OVFileCall::kRename)) {
        errno = error;
        return -1;
    }
    return std::rename(from, to);
}

int FileCallClose(int descriptor)
{
    const int error = InjectedFault(OVFileCall::kClose);
    // The real close happens even when a fault is chosen, so the descriptor is not leaked; errno
    // is set afterwards because close may change it.
    const int result = ::close(descriptor);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return result;
}

int FileCallSyncFolder(const char* folder)
{
    if (const int error = InjectedFault(OVFileCall::kSyncFolder)) {
        errno = error;
        return -1;
    }
    // O_DIRECTORY makes the open fail for anything but a folder.
    const int descriptor = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    int result = 0;
    while ((result = ::fsync(descriptor)) != 0 && errno == EINTR) {
    }
    // Saved because close may overwrite the errno that fsync left.
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return result;
}
