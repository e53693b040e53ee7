#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class XPCSocketLink;

// The service's end of its socket: listens on the socket named after the
// service and makes a connection (an XPCSocketLink) for each peer of the
// same user. One service serves a socket: a lock file beside it is held for
// the service's life, so a second service started meanwhile finds the
// socket served and leaves it alone, and a socket file nobody serves (a
// service that was killed) is replaced. The socket file is removed when the
// listener ends.
class XPCListener
{
public:
    enum class Outcome
    {
        kListening,
        kAlreadyServed,
        kFailed
    };
    // Gets each new peer on the main loop (through the installed
    // XPCDispatcher), suspended; the listener owns it until it ends.
    using PeerHandler = std::function<void(XPCSocketLink* peer)>;

    explicit XPCListener(std::string socketPath);
    // Stops accepting, cancels every peer, removes the socket file.
    ~XPCListener();

    XPCListener(const XPCListener&) = delete;
    XPCListener& operator=(const XPCListener&) = delete;

    Outcome Listen(PeerHandler onPeer);

private:
    void Accept();

    std::string mSocketPath;
    int mLock = -1;
    int mListener = -1;
    int mWake[2] = {-1, -1};
    bool mOwnsSocketFile = false;
    PeerHandler mOnPeer;
    std::mutex mMutex;
    std::vector<std::unique_ptr<XPCSocketLink>> mPeers;
    std::thread mThread;
};
