/*
 * Listens on a Unix-domain socket and gives each request to the handler of its event class. Open
 * binds the path and starts the accept notifier; AcceptPending makes a connection per client,
 * which calls Answer for its requests and reports when it closes. That report comes from inside
 * the connection's own code, so a queued ReapClosed deletes it later. mContext receives the
 * notifiers' signals and the queued calls, so it is destroyed last.
 */
#include "OMScriptEventEndpoint.h"

#include "OMScriptEventConnection.h"
#include "OVScriptEvent.h"
#include "ScriptEventCodes.h"
#include "ScriptEventFrames.h"

#include <QMetaObject>
#include <QObject>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool FillScriptEventAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // The path must fit together with its terminating zero: where sun_path has 108 bytes, 107
    // characters is the longest accepted.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Whether a program serves the socket at the path now.
bool ScriptEventSocketIsServed(const sockaddr_un& address)
{
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    // The probe is a real connection, so a program serving the path sees a client that leaves
    // without sending a request.
    const bool served =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return served;
}

} // namespace

OMScriptEventEndpoint::OMScriptEventEndpoint() : mContext(std::make_unique<QObject>()) {}

OMScriptEventEndpoint::~OMScriptEventEndpoint()
{
    // Destroying a connection closes its socket without calling its closed callback, so nothing
    // new is queued here.
    mConnections.clear();
    mAcceptNotifier.reset();
    if (mListener >= 0) {
        ::close(mListener);
        struct stat status
        {
        };
        // Another program may have taken the name over since: only our own
        // socket goes.
        if (::lstat(mPath.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
            static_cast<std::uint64_t>(status.st_dev) == mDevice &&
            static_cast<std::uint64_t>(status.st_ino) == mInode)
            ::unlink(mPath.c_str());
    }
    // A ReapClosed still in the queue is dropped together with its receiver and cannot run on a
    // destroyed endpoint.
    mContext.reset();
}

std::string OMScriptEventEndpoint::GetDefaultSocketPath(int& error)
{
    error = 0;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/" + kSocketName;
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = temporary && *temporary ? temporary : "/tmp";
    // For user id 1000 and no TMPDIR this gives /tmp/orvane-1000.
    folder += "/orvane-" + std::to_string(::geteuid());
    // A folder left by an earlier run is fine here, as its owner and mode are checked below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = errno;
        return {};
    }
    // A folder someone else made there, or one others may enter, would let
    // them reach or replace the socket.
    struct stat status
    {
    };
    // lstat does not follow a symbolic link, so a link at this name fails the directory test even
    // if it leads to a proper folder.
    if (::lstat(folder.c_str(), &status) != 0) {
        error = errno;
        return {};
    }
    // One permission bit for group or others is enough to refuse: 0700 passes, 0750 gives EACCES.
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        error = EACCES;
        return {};
    }
    return folder + "/" + kSocketName;
}

int OMScriptEventEndpoint::Open(const std::string& path)
{
    if (mListener >= 0)
        return EBUSY;
    sockaddr_un address{};
    if (!FillScriptEventAddress(path, address))
        return ENAMETOOLONG;
    // The listener must not block, because AcceptPending calls accept4 until no client is left and
    // would otherwise stall the main loop.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return errno;
    const auto* name = reinterpret_cast<const sockaddr*>(&address);
    if (::bind(listener, name, sizeof address) != 0) {
        // Saved at once, since the calls below may change errno. If one of the takeover conditions
        // fails, the first bind's error is what the caller gets.
        int error = errno;
        struct stat status
        {
        };
        // A socket left by a program that ended is taken over; anything
        // else at the name, or a socket still served, is left alone.
        if (error == EADDRINUSE && ::lstat(path.c_str(), &status) == 0 &&
            S_ISSOCK(status.st_mode) && !ScriptEventSocketIsServed(address) &&
            ::unlink(path.c_str()) == 0)
            error = ::bind(listener, name, sizeof address) == 0 ? 0 : errno;
        if (error != 0) {
            ::close(listener);
            return error;
        }
    }
    struct stat made
    {
    };
    // The mode is set before listen, so no client can connect while the file still has its initial
    // permissions. The lstat records which file is ours for the destructor.
    if (::chmod(path.c_str(), 0600) != 0 || ::lstat(path.c_str(), &made) != 0 ||
        ::listen(listener, 16) != 0) {
        const int error = errno;
        ::close(listener);
        ::unlink(path.c_str());
        return error;
    }
    // Members change only after every step has succeeded, so a failed Open leaves the endpoint
    // closed and it can be tried again.
    mListener = listener;
    mPath = path;
    mDevice = static_cast<std::uint64_t>(made.st_dev);
    mInode = static_cast<std::uint64_t>(made.st_ino);
    mAcceptNotifier =
        std::make_unique<QSocketNotifier>(mListener, QSocketNotifier::Read, mContext.get());
    QObject::connect(mAcceptNotifier.get(), &QSocketNotifier::activated, mContext.get(),
                     [this] { AcceptPending(); });
    return 0;
}

void OMScriptEventEndpoint::InstallHandler(std::uint32_t eventClass, Handler handler)
{
    // A second handler for the same class replaces the first. The handler must not be empty,
    // because Answer calls it unchecked and an empty std::function throws.
    mHandlers[eventClass] = std::move(handler);
}

// Encodes a reply in each case: without class or id the result is kScriptEventDescNotFound,
// without a handler for the class kScriptEventNotHandled, otherwise the handler's own result with
// whatever it put into the reply.
std::string OMScriptEventEndpoint::Answer(const OVScriptEvent& event)
{
    OVScriptEvent reply;
    std::int32_t result = kScriptEventDescNotFound;
    if (event.HasClass() && event.HasId()) {
        const auto handler = mHandlers.find(event.GetClass());
        result =
            handler == mHandlers.end() ? kScriptEventNotHandled : handler->second(event, reply);
    }
    return EncodeScriptEventReply(result, reply);
}

void OMScriptEventEndpoint::AcceptPending()
{
    for (;;) {
        // The accepted socket does not inherit the listener's flags on Linux, so both are asked
        // for again.
        const int client = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR)
                continue;
            // Usually the queue is simply empty (EAGAIN); the notifier fires again when another
            // client waits.
            return;
        }
        ucred peer{};
        socklen_t size = sizeof peer;
        // The kernel supplies the peer's user id, not the client. A peer of another user, or one
        // whose id cannot be read, is closed without a reply.
        if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::geteuid()) {
            ::close(client);
            continue;
        }
        mConnections.push_back(std::make_unique<OMScriptEventConnection>(
            client, mContext.get(), [this](const OVScriptEvent& event) { return Answer(event); },
            [this] {
                // Several connections may close before the queued call runs; one ReapClosed
                // removes them all.
                if (mReapPosted)
                    return;
                mReapPosted = true;
                QMetaObject::invokeMethod(
                    mContext.get(), [this] { ReapClosed(); }, Qt::QueuedConnection);
            }));
    }
}

std::size_t OMScriptEventEndpoint::GetLargestHeldBytes() const
{
    // Connections already reaped are represented by mLargestHeldClosed, so the peak does not fall
    // when a client leaves.
    std::size_t largest = mLargestHeldClosed;
    for (const std::unique_ptr<OMScriptEventConnection>& connection : mConnections)
        largest = std::max(largest, connection->GetLargestHeld());
    return largest;
}

void OMScriptEventEndpoint::ReapClosed()
{
    mReapPosted = false;
    // The peaks must be taken before the erase destroys the connections: closed ones with 300 and
    // 900 bytes leave at least 900.
    for (const std::unique_ptr<OMScriptEventConnection>& connection : mConnections)
        if (connection->IsClosed())
            mLargestHeldClosed = std::max(mLargestHeldClosed, connection->GetLargestHeld());
    mConnections.erase(
        std::remove_if(mConnections.begin(), mConnections.end(),
                       [](const std::unique_ptr<OMScriptEventConnection>& connection) {
                           return connection->IsClosed();
                       }),
        mConnections.end());
}
