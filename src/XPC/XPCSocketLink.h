#pragma once

#include "XPCObject.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// One connection on a Unix-domain socket, with a reader thread of its own.
// Nothing moves before Resume. Messages go out in the order they were sent;
// each incoming message answers the oldest send still waiting for a reply,
// and is an event when none waits. When the connection fails (nobody serves,
// the peer closes or sends what is not a message), every waiting reply and
// the event handler get an error, and later sends are dropped. Handlers run
// through the installed XPCDispatcher, on the main loop. Cancel (and the
// destructor) stops the thread at once; what was still waiting gets
// nothing.
class XPCSocketLink
{
public:
    using Handler = std::function<void(const XPCObject&)>;

    // The error descriptions handlers receive.
    static constexpr const char* kConnectionInvalid = "Connection invalid";
    static constexpr const char* kConnectionInterrupted = "Connection interrupted";

    // A client of the socket at the path. When nobody serves it and the
    // program exists, the program is started (detached) and the connection
    // tried again for a while.
    XPCSocketLink(std::string socketPath, std::string serviceProgram);
    // The side of a connection already made (a service's peer); the link
    // owns the descriptor.
    explicit XPCSocketLink(int connectedSocket);
    ~XPCSocketLink();

    XPCSocketLink(const XPCSocketLink&) = delete;
    XPCSocketLink& operator=(const XPCSocketLink&) = delete;

    void SetEventHandler(Handler handler);
    void Resume();
    // reply empty: no reply is waited for.
    void Send(const XPCObject& message, Handler reply);
    void Cancel();

private:
    struct Outgoing
    {
        std::string mFrame;
        Handler mReply;
    };

    void Run();
    bool Connect();
    void StartServiceProgram() const;
    // Fails every waiting reply and tells the event handler; the link is
    // dead from then on.
    void Fail(const char* description);
    void Wake();

    std::string mSocketPath;
    std::string mServiceProgram;
    int mSocket = -1;
    int mWake[2] = {-1, -1};

    std::mutex mMutex;
    std::condition_variable mResumed;
    bool mIsResumed = false;
    bool mCancelled = false;
    bool mDead = false;
    Handler mEventHandler;
    std::deque<Outgoing> mOutgoing;
    std::deque<Handler> mWaitingReplies;
    std::thread mThread;
};
