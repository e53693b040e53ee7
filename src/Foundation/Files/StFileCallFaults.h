#pragma once

#include <cstdint>
#include <vector>

// The kinds of call that go through FileCalls.h.
enum class OVFileCall
{
    kOpen,
    kRead,
    kWrite,
    kSync,
    kRename,
    kClose,
    kSyncFolder
};

// For its scope, counts the file calls of FileCalls.h in order and can make
// one of them fail with a chosen error, as a full disk, a failing device or
// a read-only file system would, or kill the process there. The failed
// call does nothing, except a close, which still closes. One at a time;
// without one the calls cost a test of a pointer.
class StFileCallFaults
{
public:
    StFileCallFaults();
    ~StFileCallFaults();

    StFileCallFaults(const StFileCallFaults&) = delete;
    StFileCallFaults& operator=(const StFileCallFaults&) = delete;

    // Fails the call numbered nth (1 is the first counted) with the error;
    // 0 fails none. Counting starts again from here.
    void FailCall(std::uint64_t nth, int error);
    // The same, counting only the calls of one kind.
    void FailCallOfKind(OVFileCall kind, std::uint64_t nth, int error);

    // Kills this process with SIGKILL as the call numbered nth comes, before
    // it runs, as a save may die anywhere; for a child process of a test.
    void KillAtCall(std::uint64_t nth);

    // The calls counted since the last FailCall, in order.
    const std::vector<OVFileCall>& GetCalls() const { return mCalls; }
    // Whether the chosen call came and was failed.
    bool HasFailed() const { return mFailed; }

    // For FileCalls.cpp: the guard in force, or nullptr.
    static StFileCallFaults* GetActive();
    // Counts the call; answers the error it must fail with, or 0.
    int Intercept(OVFileCall kind);

private:
    std::vector<OVFileCall> mCalls;
    std::uint64_t mFailAt = 0;
    std::uint64_t mKillAt = 0;
    std::uint64_t mCountOfKind = 0;
    int mError = 0;
    bool mOneKind = false;
    OVFileCall mKind = OVFileCall::kOpen;
    bool mFailed = false;
    StFileCallFaults* mPrevious = nullptr;
};
