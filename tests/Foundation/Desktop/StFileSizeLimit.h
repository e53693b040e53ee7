#pragma once

#include <sys/resource.h>

#include <csignal>

// Limits the size of the files the process writes for the scope, so that a
// write fails whoever runs the test (root included); the signal such a write
// raises is ignored meanwhile. Keep the scope tight: the test's own output
// to a file is limited too.
class StFileSizeLimit
{
public:
    explicit StFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &mSaved);
        mSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~StFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mSavedHandler);
    }
    StFileSizeLimit(const StFileSizeLimit&) = delete;
    StFileSizeLimit& operator=(const StFileSizeLimit&) = delete;

private:
    rlimit mSaved;
    void (*mSavedHandler)(int);
};
