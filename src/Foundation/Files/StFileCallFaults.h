#pragma once

#include <cstdint>
#include <functional>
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

    // Kills this process inside the call numbered nth, a write: half its
    // bytes reach the file, then SIGKILL comes. A call of another kind is
    // killed before it runs.
    void KillInsideWriteAtCall(std::uint64_t nth);

    // Runs the action as the nth call of the kind comes, before it runs and
    // once; as a disk that fills at that moment. Counting is kept as it is.
    void RunAtCallOfKind(OVFileCall kind, std::uint64_t nth, std::function<void()> action);

    // The calls counted since the last FailCall, in order.
    const std::vector<OVFileCall>& GetCalls() const { return mCalls; }
    // Whether the chosen call came and was failed.
    bool HasFailed() const { return mFailed; }

    // For FileCalls.cpp: the guard in force, or nullptr.
    static StFileCallFaults* GetActive();
    // Counts the call; answers the error it must fail with, or 0.
    int Intercept(OVFileCall kind);
    // For FileCalls.cpp: whether the write just counted is to be killed
    // half-way.
    bool KillsInsideThisWrite() const { return mKillInsideNow; }

private:
    std::vector<OVFileCall> mCalls;
    std::uint64_t mFailAt = 0;
    std::uint64_t mKillAt = 0;
    bool mKillInside = false;
    bool mKillInsideNow = false;
    std::uint64_t mCountOfKind = 0;
    int mError = 0;
    bool mOneKind = false;
    OVFileCall mKind = OVFileCall::kOpen;
    bool mFailed = false;
    OVFileCall mActionKind = OVFileCall::kOpen;
    std::uint64_t mActionAt = 0;
    std::uint64_t mActionCount = 0;
    std::function<void()> mAction;
    StFileCallFaults* mPrevious = nullptr;
};
