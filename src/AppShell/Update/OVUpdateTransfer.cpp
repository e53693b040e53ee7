/*
 * Runs one HTTP request on a worker thread and hands the decoded body to the main thread through a
 * bounded queue. Start launches Run, which connects, writes, reads the header, then queues body
 * blocks until Finish records the outcome. The results, the queue and the cancel flag are shared
 * under mMutex; mChanged wakes a worker that waits for room. The reader calls Take until
 * IsDrained, and only then does IsWhole or GetFailure settle what the bytes are worth.
 */
#include "OVUpdateTransfer.h"

#include "OVUpdateResponse.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// After the body, how long the server may take to close before the body
// counts as whole without proof that nothing follows.
constexpr std::chrono::seconds kUpdateCloseGrace{2};

} // namespace

OVUpdateTransfer::OVUpdateTransfer(std::unique_ptr<OVUpdateConnection> connection)
    : mConnection(std::move(connection))
{}

OVUpdateTransfer::~OVUpdateTransfer()
{
    // Cancelling must come before the join: the worker may be waiting in Queue for a Take that
    // will never come.
    Cancel();
    if (mWorker.joinable())
        mWorker.join();
}

void OVUpdateTransfer::Start(Request request, std::function<void()> notice)
{
    mRequest = std::move(request);
    // Finish runs before the notice is stored, so Tell finds nothing to call.
    if (!mConnection) {
        Finish(Failure::kConnect, false);
        return;
    }
    // The request and the notice are set before the thread starts; the worker reads both without
    // the lock.
    mNotice = std::move(notice);
    mWorker = std::thread([this] { Run(); });
}

void OVUpdateTransfer::Cancel()
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        // An outcome already recorded is kept, even when the destructor cancels.
        if (mEnded)
            return;
        mCancelled = true;
    }
    // Two waits may need ending: the notification wakes one for room in Queue, the connection's
    // Cancel one on the network.
    mChanged.notify_all();
    if (mConnection)
        mConnection->Cancel();
}

bool OVUpdateTransfer::HasHeader() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mHeaderDone || mEnded;
}

bool OVUpdateTransfer::HasEnded() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mEnded;
}

int OVUpdateTransfer::GetStatus() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mStatus;
}

long long OVUpdateTransfer::GetContentLength() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mContentLength;
}

std::size_t OVUpdateTransfer::Take(char* buffer, std::size_t size)
{
    std::unique_lock<std::mutex> lock(mMutex);
    const std::size_t available = mQueue.size() - mQueueAt;
    // With 100 bytes queued and 512 asked for, this gives 0 while the worker runs and the 100 once
    // it has ended. As 0 can also mean the end, callers need IsDrained to tell the two apart.
    if (available < size && !mEnded)
        return 0;
    const std::size_t count = std::min(size, available);
    std::memcpy(buffer, mQueue.data() + mQueueAt, count);
    mQueueAt += count;
    // Taken bytes stay in front of mQueueAt until the queue is empty, which saves moving the rest
    // at each call.
    if (mQueueAt == mQueue.size()) {
        mQueue.clear();
        mQueueAt = 0;
    }
    lock.unlock();
    // The worker may be waiting in Queue for this room.
    mChanged.notify_all();
    return count;
}

bool OVUpdateTransfer::IsDrained() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mEnded && mQueue.size() == mQueueAt;
}

bool OVUpdateTransfer::IsWhole() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mEnded && mWhole;
}

OVUpdateTransfer::Failure OVUpdateTransfer::GetFailure() const
{
    const std::lock_guard<std::mutex> lock(mMutex);
    return mFailure;
}

void OVUpdateTransfer::Finish(Failure failure, bool whole)
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        // Cancelling overrides whatever Run reports, since a cancelled connection looks like an
        // ordinary failure there.
        mFailure = mCancelled ? Failure::kCancelled : failure;
        mWhole = whole && !mCancelled;
        mHeaderDone = true;
        mEnded = true;
    }
    mChanged.notify_all();
    // Called without the lock: the notice may use the getters, which take mMutex, and locking it
    // twice on one thread is undefined.
    Tell();
}

void OVUpdateTransfer::Tell() const
{
    if (mNotice)
        mNotice();
}

bool OVUpdateTransfer::Queue(const std::string& bytes)
{
    std::unique_lock<std::mutex> lock(mMutex);
    // Room is tested before the append, so one block may overshoot the limit: 262143 bytes waiting
    // plus 16384 make 278527 at most.
    mChanged.wait(lock, [this] { return mCancelled || mQueue.size() - mQueueAt < kMaxQueued; });
    if (mCancelled)
        return false;
    mQueue.append(bytes);
    lock.unlock();
    mChanged.notify_all();
    Tell();
    return true;
}

// The worker's whole life: each path out of it goes through Finish exactly once, so HasEnded is
// sure to turn true.
void OVUpdateTransfer::Run()
{
    OVUpdateConnection& connection = *mConnection;
    connection.SetDeadline(mRequest.mHeaderDeadline);
    if (!connection.Connect(mRequest.mHost, mRequest.mService)) {
        Finish(connection.WasCertificateRefused() ? Failure::kCertificate : Failure::kConnect,
               false);
        return;
    }
    OVUpdateResponse response;
    // A failed write skips the reading; EndHeader then marks the answer broken, and the check
    // below ends the transfer.
    if (connection.Write(mRequest.mText)) {
        std::string line;
        while (!response.IsHeaderDone() && connection.ReadLine(line))
            response.ReadHeaderLine(line);
    }
    response.EndHeader();
    const bool timedOut = Clock::now() >= mRequest.mHeaderDeadline;
    const bool tooLarge = !response.IsChunked() && response.HasContentLength() &&
                          response.GetContentLength() > mRequest.mMaxBody;
    {
        // The header is published before it is judged, so a refused answer, such as a 404, still
        // shows its status.
        const std::lock_guard<std::mutex> lock(mMutex);
        mStatus = response.GetStatus();
        mContentLength =
            response.HasContentLength() && !response.IsChunked() ? response.GetContentLength() : -1;
        mHeaderDone = true;
    }
    mChanged.notify_all();
    Tell();
    if (tooLarge) {
        Finish(Failure::kTooLarge, false);
        return;
    }
    if (!response.IsHeaderDone() || response.IsBroken() || response.GetStatus() != 200) {
        Finish(timedOut ? Failure::kTimedOut : Failure::kAnswer, false);
        return;
    }

    // Chosen only now because it depends on the announced length. Without a function for it, the
    // header's deadline covers the body too.
    const Clock::time_point deadline =
        mRequest.mBodyDeadline
            ? mRequest.mBodyDeadline(response.HasContentLength() && !response.IsChunked()
                                         ? response.GetContentLength()
                                         : -1)
            : mRequest.mHeaderDeadline;
    connection.SetDeadline(deadline);
    char block[16384];
    std::string decoded;
    bool closing = false;
    while (true) {
        const int count = connection.Read(block, static_cast<int>(sizeof block));
        if (count <= 0) {
            // Only a normal close may complete a body without a length; a failed or timed-out read
            // must not pass for its end.
            if (connection.IsAtEnd())
                response.EndOfData();
            // Also holds when the closing grace runs out, as the body was complete before that
            // wait began.
            if (response.IsWhole()) {
                Finish(Failure::kNone, true);
                return;
            }
            // A server that keeps the line open after a whole body proves
            // nothing more, but it sent what it announced.
            if (closing && !response.IsBroken() && !response.HasBytesPastEnd()) {
                Finish(Failure::kNone, response.IsBodyComplete());
                return;
            }
            Finish(Clock::now() >= deadline ? Failure::kTimedOut : Failure::kAnswer, false);
            return;
        }
        // ReadBody appends, so the previous block must go first.
        decoded.clear();
        response.ReadBody(block, static_cast<std::size_t>(count), decoded);
        // Catches bodies that announced no usable length, chunked ones among them, which the
        // header check could not measure.
        if (response.GetBodyLength() > mRequest.mMaxBody) {
            Finish(Failure::kTooLarge, false);
            return;
        }
        // A body longer than announced is not the archive announced.
        if (response.IsBroken() || response.HasBytesPastEnd()) {
            Finish(Failure::kAnswer, false);
            return;
        }
        // A block that held only chunk framing decodes to nothing and is not queued.
        if (!decoded.empty() && !Queue(decoded)) {
            Finish(Failure::kCancelled, false);
            return;
        }
        if (response.IsBodyComplete() && !closing) {
            // Whatever follows the announced body breaks it.
            closing = true;
            // The grace never extends the body's deadline: with one second left, the wait is one
            // second, not two.
            connection.SetDeadline(std::min(deadline, Clock::now() + kUpdateCloseGrace));
        }
    }
}
