#pragma once

#include <sys/types.h>

#include <cstddef>

// The operating system's calls that read and write a writer's files. Every
// road that saves or opens a document, a backup, the settings or the user
// dictionary goes through these, so that a test can make any one of them
// fail (StFileCallFaults). Each answers as the system call does: -1 with
// errno set on failure. Interrupted calls are the caller's to retry.
int FileCallOpen(const char* path, int flags, mode_t mode = 0);
ssize_t FileCallRead(int descriptor, void* bytes, std::size_t count);
ssize_t FileCallWrite(int descriptor, const void* bytes, std::size_t count);
int FileCallSync(int descriptor);
int FileCallRename(const char* from, const char* to);
// The descriptor is gone even when an error is answered; never retry.
int FileCallClose(int descriptor);
// Makes the folder's entries (a rename in it) durable.
int FileCallSyncFolder(const char* folder);
