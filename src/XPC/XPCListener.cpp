/*
 * Serves a Unix-domain socket for one process at a time. Listen takes the lock file, replaces the
 * socket file and starts a thread in Accept, which turns each connecting peer of the same user
 * into a link kept in mPeers and announces it through XPCDispatcher. The destructor wakes that
 * thread through a pipe and joins it before closing the descriptors it polls.
 */
#include "XPCListener.h"

#include "XPCDispatcher.h"
#include "XPCSocketLink.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool FillXPCAddress(const std::string& path, sockaddr_un& address)
{
    // sun_path must also hold the terminating zero, so a path of exactly its size is refused.
    if (path.empty() || path.size() >= sizeof(address.sun_path))
        return false;
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The kernel supplies these credentials for the connected socket, so they do not depend on
// anything the peer sends.
bool IsPeerOfThisUser(int fd)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::getuid();
}

} // namespace

XPCListener::XPCListener(std::string socketPath) : mSocketPath(std::move(socketPath)) {}

XPCListener::~XPCListener()
{
    // The thread is started as the last step of Listen, so if it is joinable the pipe exists.
    if (mThread.joinable()) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t ignored = ::write(mWake[1], &byte, 1);
        mThread.join();
    }
    if (mListener >= 0)
        ::close(mListener);
    // Removed while the lock is still held, so a service starting now never
    // loses its own new socket file to this one.
    if (mOwnsSocketFile)
        ::unlink(mSocketPath.c_str());
    {
        // The accepting thread has ended, so no peer can be added any more. Destroying a link
        // cancels it and joins its reader thread.
        const std::lock_guard<std::mutex> lock(mMutex);
        mPeers.clear();
    }
    // Closing the lock file's descriptor gives up the lock, which lets another service start. The
    // lock file itself stays on disk.
    for (int fd : {mWake[0], mWake[1], mLock})
        if (fd >= 0)
            ::close(fd);
}

XPCListener::Outcome XPCListener::Listen(PeerHandler onPeer)
{
    sockaddr_un address;
    if (mListener >= 0 || !FillXPCAddress(mSocketPath, address))
        return Outcome::kFailed;
    const std::string lockPath = mSocketPath + ".lock";
    mLock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (mLock < 0)
        return Outcome::kFailed;
    // LOCK_NB answers at once instead of waiting; EWOULDBLOCK means that another holder has the
    // lock.
    if (::flock(mLock, LOCK_EX | LOCK_NB) != 0)
        return errno == EWOULDBLOCK ? Outcome::kAlreadyServed : Outcome::kFailed;
    // The lock is ours, so nobody serves what is left there: a killed
    // service's file. (Trying it would end that service's peer at once.)
    ::unlink(mSocketPath.c_str());
    mListener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mListener < 0)
        return Outcome::kFailed;
    if (::bind(mListener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(mListener);
        mListener = -1;
        return Outcome::kFailed;
    }
    // Set only once bind has made the file, so a listener that found the socket already served
    // does not delete the other service's file.
    mOwnsSocketFile = true;
    // The mode is narrowed before listen, while connection attempts are still refused.
    if (::chmod(mSocketPath.c_str(), 0600) != 0 || ::listen(mListener, 16) != 0 ||
        ::pipe2(mWake, O_CLOEXEC | O_NONBLOCK) != 0)
        return Outcome::kFailed;
    // Stored before the thread starts, because Accept reads it without a lock.
    mOnPeer = std::move(onPeer);
    mThread = std::thread([this] { Accept(); });
    return Outcome::kListening;
}

void XPCListener::Accept()
{
    for (;;) {
        pollfd watched[2] = {{mListener, POLLIN, 0}, {mWake[0], POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The byte in the pipe is left unread: an event there means the thread has to end.
        if (watched[1].revents != 0)
            return;
        if (!(watched[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Only the same user's programs are served.
        if (!IsPeerOfThisUser(fd)) {
            ::close(fd);
            continue;
        }
        XPCSocketLink* peer = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            mPeers.push_back(std::make_unique<XPCSocketLink>(fd));
            // The vector holds pointers, so the link's address stays the same when later peers
            // make the vector grow.
            peer = mPeers.back().get();
        }
        if (mOnPeer) {
            const PeerHandler onPeer = mOnPeer;
            XPCDispatcher::Deliver([onPeer, peer] { onPeer(peer); });
        }
    }
}
