#pragma once

#include "OVScriptEventFrameReader.h"

#include <functional>
#include <memory>
#include <string>

class OVScriptEvent;
class QObject;
class QSocketNotifier;

// One client of the script-integration endpoint: reads its requests as they
// come, answers each in order, and closes when the client does, when a
// request does not parse, or when the client stops reading a pile of
// replies. Each read is answered before the next, so no more than one
// request's limit and one read are ever held. Nothing blocks the main loop.
class OMScriptEventConnection
{
public:
    using Answerer = std::function<std::string(const OVScriptEvent& event)>;

    // Holds back this much of unread replies before giving the client up.
    static constexpr std::size_t kMaximumPendingReplyBytes = 8 * 1024 * 1024;

    // Takes the connected socket; closed tells the endpoint the connection
    // may go (it is never deleted from inside its own handlers).
    OMScriptEventConnection(int socket, QObject* context, Answerer answer,
                            std::function<void()> closed);
    ~OMScriptEventConnection();

    OMScriptEventConnection(const OMScriptEventConnection&) = delete;
    OMScriptEventConnection& operator=(const OMScriptEventConnection&) = delete;

    bool IsClosed() const { return mSocket < 0; }
    // The most bytes of requests held at once so far.
    std::size_t GetLargestHeld() const { return mLargestHeld; }

private:
    void ReadAvailable();
    void AnswerComplete();
    void Flush();
    void Close();

    int mSocket;
    Answerer mAnswer;
    std::function<void()> mClosed;
    std::unique_ptr<QSocketNotifier> mReadNotifier;
    std::unique_ptr<QSocketNotifier> mWriteNotifier;
    OVScriptEventFrameReader mReader;
    std::string mPending;
    bool mPeerDone = false;
    bool mAnswering = false;
    std::size_t mLargestHeld = 0;
};
