/*
 * Runs one socket connection on its own thread and passes what arrives to handlers through
 * XPCDispatcher. Send queues encoded frames in mOutgoing and wakes the thread through a pipe; Run
 * waits for Resume, connects unless it was given a socket, then polls the socket and the pipe.
 * Messages carry no identifier, so an incoming one goes to the oldest handler in mWaitingReplies,
 * or to the event handler when none waits. mMutex guards the queues, handlers and flags that
 * callers share with the thread.
 */
#include "XPCSocketLink.h"

#include "XPCDispatcher.h"
#include "XPCFrameReader.h"
#include "XPCFrames.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How long a started service has to open its socket.
constexpr auto kXPCServiceStartWait = std::chrono::milliseconds(1500);
// The pause before each new attempt: 1500 ms in steps of 50 ms allows about 30 attempts.
constexpr auto kXPCConnectRetryStep = std::chrono::milliseconds(50);

// The work holds its own copies of the handler and of the message wrapper, so the value lives
// until the work has run. An empty handler is skipped, which callers rely on for messages that
// want no reply.
void DeliverToXPCHandler(const XPCSocketLink::Handler& handler, const XPCObject& message)
{
    if (handler)
        XPCDispatcher::Deliver([handler, message] { handler(message); });
}

// The caller owns the returned descriptor; on failure the result is -1 and nothing stays open.
int ConnectXPCSocket(const std::string& path)
{
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    // Only a service of the same user is spoken to.
    ucred peer{};
    socklen_t length = sizeof(peer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SendAllXPCBytes(int fd, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE, which ends
        // the process by default.
        const ssize_t wrote = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        // A send may take part of the bytes: if 4096 of 10000 go out, the next turn sends the
        // remaining 5904.
        sent += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace

XPCSocketLink::XPCSocketLink(std::string socketPath, std::string serviceProgram)
    : mSocketPath(std::move(socketPath)), mServiceProgram(std::move(serviceProgram))
{
    // Non-blocking, so a full pipe does not hold up Wake and the draining loop in Run ends when
    // the pipe is empty. If no pipe can be made, both ends are -1 and Run falls back to polling
    // with a timeout.
    if (::pipe2(mWake, O_CLOEXEC | O_NONBLOCK) != 0)
        mWake[0] = mWake[1] = -1;
    mThread = std::thread([this] { Run(); });
}

// Takes ownership of the socket, which the destructor closes. The thread starts here too, but
// reads nothing before Resume.
XPCSocketLink::XPCSocketLink(int connectedSocket) : mSocket(connectedSocket)
{
    if (::pipe2(mWake, O_CLOEXEC | O_NONBLOCK) != 0)
        mWake[0] = mWake[1] = -1;
    mThread = std::thread([this] { Run(); });
}

XPCSocketLink::~XPCSocketLink()
{
    // Comes before the closing, because Cancel waits for the thread that still polls these
    // descriptors.
    Cancel();
    if (mSocket >= 0)
        ::close(mSocket);
    for (int fd : mWake)
        if (fd >= 0)
            ::close(fd);
}

void XPCSocketLink::SetEventHandler(Handler handler)
{
    const std::lock_guard<std::mutex> lock(mMutex);
    mEventHandler = std::move(handler);
}

void XPCSocketLink::Resume()
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mIsResumed = true;
    }
    mResumed.notify_all();
}

void XPCSocketLink::Send(const XPCObject& message, Handler reply)
{
    // Encoded on the caller's thread, so changing the dictionary after Send does not alter the
    // queued frame.
    std::string frame = EncodeXPCFrame(message);
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        if (mCancelled)
            return;
        if (!mDead && !frame.empty()) {
            mOutgoing.push_back({std::move(frame), std::move(reply)});
            // Cleared explicitly, since a moved-from function has no specified content. An empty
            // reply makes the error delivery below do nothing for a queued message.
            reply = nullptr;
        }
    }
    // A dead link, or a message that has no stored form: the reply is the
    // error at once.
    DeliverToXPCHandler(reply, XPCObject::XPCError(kConnectionInvalid));
    Wake();
}

// Replies still waiting are dropped without an error, because Fail delivers nothing once
// mCancelled is set. Calling this again is harmless: a joined thread is no longer joinable. The
// thread comparison keeps the reader thread from joining itself.
void XPCSocketLink::Cancel()
{
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mCancelled = true;
    }
    // The thread can be waiting in two places: the condition ends the wait for Resume or between
    // connection attempts, the pipe ends poll.
    mResumed.notify_all();
    Wake();
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id())
        mThread.join();
}

void XPCSocketLink::Wake()
{
    if (mWake[1] >= 0) {
        const char byte = 0;
        // The result does not matter: if the pipe is full, the bytes already in it wake the
        // thread.
        [[maybe_unused]] const ssize_t ignored = ::write(mWake[1], &byte, 1);
    }
}

void XPCSocketLink::Run()
{
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mResumed.wait(lock, [this] { return mIsResumed || mCancelled; });
        if (mCancelled)
            return;
    }
    // A socket passed to the constructor is already connected, so just the client side goes
    // through Connect.
    if (mSocket < 0 && !Connect()) {
        Fail(kConnectionInvalid);
        return;
    }
    XPCFrameReader reader;
    for (;;) {
        bool wantsToWrite = false;
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            if (mCancelled)
                return;
            // Writability is asked for only while a frame is queued. An idle socket is usually
            // writable, so asking each time would make poll return at once and the loop spin.
            wantsToWrite = !mOutgoing.empty();
        }
        pollfd watched[2] = {
            {mSocket, static_cast<short>(POLLIN | (wantsToWrite ? POLLOUT : 0)), 0},
            {mWake[0], POLLIN, 0},
        };
        // Without a pipe just the socket is watched, and poll returns after 50 ms at the latest so
        // that mCancelled and mOutgoing are looked at again.
        if (::poll(watched, mWake[0] >= 0 ? 2 : 1, mWake[0] >= 0 ? -1 : 50) < 0) {
            if (errno == EINTR)
                continue;
            Fail(kConnectionInterrupted);
            return;
        }
        if (watched[1].revents & POLLIN) {
            char drained[64];
            // Emptied completely, so several wake-ups cost one turn. None is lost, as the flag and
            // the queue are read again at the top of the loop.
            while (::read(mWake[0], drained, sizeof(drained)) > 0) {
            }
        }
        if (watched[0].revents & POLLOUT) {
            Outgoing next;
            {
                const std::lock_guard<std::mutex> lock(mMutex);
                if (!mOutgoing.empty()) {
                    next = std::move(mOutgoing.front());
                    mOutgoing.pop_front();
                    // Registered as it goes out, so replies pair in order.
                    if (next.mReply)
                        mWaitingReplies.push_back(next.mReply);
                }
            }
            // Sent outside the lock, so callers of Send do not wait for the socket. The reply is
            // already in mWaitingReplies, where Fail finds it if the send fails.
            if (!next.mFrame.empty() && !SendAllXPCBytes(mSocket, next.mFrame)) {
                Fail(kConnectionInterrupted);
                return;
            }
        }
        // A hang-up or an error also leads to recv, which first hands over bytes that are still
        // buffered and then reports the end as 0 or a failure.
        if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char bytes[4096];
            const ssize_t got = ::recv(mSocket, bytes, sizeof(bytes), 0);
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got <= 0) {
                Fail(kConnectionInvalid);
                return;
            }
            reader.Append(bytes, static_cast<std::size_t>(got));
            XPCObject message;
            XPCFrameReader::Result result;
            // One recv can bring several frames or part of one. Complete frames are taken out
            // here, and the rest stays in reader for the next turn.
            while ((result = reader.Next(message)) == XPCFrameReader::Result::kMessage) {
                Handler handler;
                {
                    const std::lock_guard<std::mutex> lock(mMutex);
                    // Pairing rests on the peer answering in the order of sending: with replies
                    // wanted for A and then B, the first message goes to A's handler, the second
                    // to B's and a third to the event handler.
                    if (!mWaitingReplies.empty()) {
                        handler = std::move(mWaitingReplies.front());
                        mWaitingReplies.pop_front();
                    } else {
                        handler = mEventHandler;
                    }
                }
                DeliverToXPCHandler(handler, message);
            }
            // Messages that were complete before the broken frame have already been delivered.
            if (result == XPCFrameReader::Result::kBroken) {
                Fail(kConnectionInvalid);
                return;
            }
        }
    }
}

bool XPCSocketLink::Connect()
{
    mSocket = ConnectXPCSocket(mSocketPath);
    if (mSocket >= 0)
        return true;
    // Without a program that can be executed there is nothing to wait for, so the failure is
    // reported at once.
    if (mServiceProgram.empty() || ::access(mServiceProgram.c_str(), X_OK) != 0)
        return false;
    StartServiceProgram();
    const auto deadline = std::chrono::steady_clock::now() + kXPCServiceStartWait;
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::unique_lock<std::mutex> lock(mMutex);
            // Serves as the pause and as the check for Cancel. After a cancel, false makes Run
            // call Fail, which then delivers nothing.
            if (mResumed.wait_for(lock, kXPCConnectRetryStep, [this] { return mCancelled; }))
                return false;
        }
        mSocket = ConnectXPCSocket(mSocketPath);
        if (mSocket >= 0)
            return true;
    }
    return false;
}

void XPCSocketLink::StartServiceProgram() const
{
    // Detached twice, so the service is nobody's child here and leaves no
    // zombie behind when it ends.
    const pid_t child = ::fork();
    // The middle process exits at once and leaves the service to be adopted by another process. If
    // execl fails, the inner process also reaches _exit, which skips the exit handlers and
    // buffered output copied from this program.
    if (child == 0) {
        if (::fork() == 0) {
            ::setsid();
            ::execl(mServiceProgram.c_str(), mServiceProgram.c_str(), static_cast<char*>(nullptr));
        }
        ::_exit(0);
    }
    // Collects the short-lived middle process, so the wait does not last as long as the service
    // runs.
    if (child > 0)
        ::waitpid(child, nullptr, 0);
}

// Ends the link. Replies already waiting get the error first, then those of unsent frames, then
// the event handler. With A sent, B still queued and C queued without a reply, the order is A, B,
// event handler.
void XPCSocketLink::Fail(const char* description)
{
    std::vector<Handler> replies;
    Handler events;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        // Set under the same lock that empties the queues: a Send on another thread either queued
        // its reply in time to be collected here, or sees mDead and delivers the error itself.
        mDead = true;
        if (mCancelled)
            return;
        for (Handler& waiting : mWaitingReplies)
            replies.push_back(std::move(waiting));
        mWaitingReplies.clear();
        for (Outgoing& unsent : mOutgoing)
            if (unsent.mReply)
                replies.push_back(std::move(unsent.mReply));
        mOutgoing.clear();
        events = mEventHandler;
    }
    const XPCObject error = XPCObject::XPCError(description);
    for (const Handler& reply : replies)
        DeliverToXPCHandler(reply, error);
    DeliverToXPCHandler(events, error);
}
