#pragma once

#include "OVUpdateConnection.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// One request to the update service, run on a worker thread of its own so
// that the main thread never waits for the network: the connection, the
// request, the header and then the body, decoded, into a bounded queue that
// the main thread empties when the worker tells it something came. The
// whole exchange has one deadline for the connection and the header, and
// one for the body that the announced length sets.
class OVUpdateTransfer
{
public:
    using Clock = OVUpdateConnection::Clock;

    enum class Failure
    {
        kNone,
        kConnect,
        // The server's certificate was refused.
        kCertificate,
        // A broken or refused answer, a body longer than announced.
        kAnswer,
        // The announced (or received) body is larger than any update.
        kTooLarge,
        kTimedOut,
        kCancelled
    };

    struct Request
    {
        std::string mHost;
        std::string mService;
        std::string mText;
        // Connecting, writing and reading the header end by then.
        Clock::time_point mHeaderDeadline;
        // The body's deadline for the announced length (-1: none given),
        // asked when the header has come.
        std::function<Clock::time_point(long long length)> mBodyDeadline;
        long long mMaxBody = 0;
    };

    // The worker holds this much of the decoded body at most before it waits
    // for the main thread.
    static constexpr std::size_t kMaxQueued = 256 * 1024;

    explicit OVUpdateTransfer(std::unique_ptr<OVUpdateConnection> connection);
    // Cancels what still runs and waits for the worker.
    ~OVUpdateTransfer();

    OVUpdateTransfer(const OVUpdateTransfer&) = delete;
    OVUpdateTransfer& operator=(const OVUpdateTransfer&) = delete;

    // The notice runs on the worker each time the header came, body bytes
    // were queued or the transfer ended; it must not wait. Without a
    // connection the transfer has ended when Start returns, unnoticed.
    void Start(Request request, std::function<void()> notice = {});
    // From any thread: the worker stops at once.
    void Cancel();

    // The header came, or the transfer ended without one.
    bool HasHeader() const;
    bool HasEnded() const;

    // After the header: its status, and its length (-1 when none came).
    int GetStatus() const;
    long long GetContentLength() const;

    // Takes exactly size bytes of the body, or what is left once the worker
    // has ended; 0 (without waiting) when fewer have come so far.
    std::size_t Take(char* buffer, std::size_t size);
    // The worker has ended and every byte has been taken.
    bool IsDrained() const;
    // The worker has ended with the whole answer: status 200, the whole body.
    bool IsWhole() const;
    Failure GetFailure() const;

private:
    void Run();
    void Finish(Failure failure, bool whole);
    void Tell() const;
    // False when the transfer is cancelled meanwhile.
    bool Queue(const std::string& bytes);

    std::unique_ptr<OVUpdateConnection> mConnection;
    Request mRequest;
    std::function<void()> mNotice;
    std::thread mWorker;

    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    bool mHeaderDone = false;
    bool mEnded = false;
    bool mWhole = false;
    bool mCancelled = false;
    Failure mFailure = Failure::kNone;
    int mStatus = 0;
    long long mContentLength = -1;
    std::string mQueue;
    std::size_t mQueueAt = 0;
};
