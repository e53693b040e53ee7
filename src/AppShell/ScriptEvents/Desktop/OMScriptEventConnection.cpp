/*
 * Serves one connected socket from two notifiers on the event loop. ReadAvailable passes bytes to
 * the frame reader, AnswerComplete takes out each whole request and appends its reply to mPending,
 * and Flush sends what the socket accepts, leaving the rest to the write notifier. Close marks the
 * end with mSocket = -1 and tells the owner, which deletes the object later; callers therefore
 * test mSocket after each step that may close.
 */
#include "OMScriptEventConnection.h"

#include "OVScriptEvent.h"
#include "ScriptEventCodes.h"
#include "ScriptEventFrames.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

OMScriptEventConnection::OMScriptEventConnection(int socket, QObject* context, Answerer answer,
                                                 std::function<void()> closed)
    : mSocket(socket), mAnswer(std::move(answer)), mClosed(std::move(closed))
{
    mReadNotifier = std::make_unique<QSocketNotifier>(mSocket, QSocketNotifier::Read, context);
    QObject::connect(mReadNotifier.get(), &QSocketNotifier::activated, context,
                     [this] { ReadAvailable(); });
    mWriteNotifier = std::make_unique<QSocketNotifier>(mSocket, QSocketNotifier::Write, context);
    // A socket with room in its send buffer is always writable, so this notifier would fire
    // without pause; Flush turns it on only while bytes are waiting.
    mWriteNotifier->setEnabled(false);
    QObject::connect(mWriteNotifier.get(), &QSocketNotifier::activated, context,
                     [this] { Flush(); });
}

OMScriptEventConnection::~OMScriptEventConnection()
{
    // The notifiers go before the descriptor, so that neither watches a closed or reused number.
    mReadNotifier.reset();
    mWriteNotifier.reset();
    if (mSocket >= 0)
        ::close(mSocket);
}

void OMScriptEventConnection::ReadAvailable()
{
    // A handler that runs the event loop must not read the next request
    // before this one is answered.
    if (mAnswering || mSocket < 0)
        return;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::recv(mSocket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            mReader.Append(buffer, static_cast<std::size_t>(got));
            // Measured before AnswerComplete takes requests out, so it records the peak.
            mLargestHeld = std::max(mLargestHeld, mReader.GetHeldBytes());
            // What came is answered before more is read: a client that keeps
            // sending cannot make the buffer grow past one request, and one
            // whose request is too long is gone at once.
            AnswerComplete();
            if (mSocket < 0)
                return;
            // A full buffer suggests more is waiting; after a short read the notifier fires again
            // if more arrives.
            if (static_cast<std::size_t>(got) < sizeof buffer)
                break;
            continue;
        }
        if (got == 0) {
            // The client has ended its sending side but may still read, so replies already owed
            // are sent before closing.
            mPeerDone = true;
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            Close();
            return;
        }
        break;
    }
    AnswerComplete();
    if (mSocket < 0)
        return;
    if (mPeerDone) {
        // A socket at end of input stays readable, so the notifier would keep firing while the
        // last replies drain.
        mReadNotifier->setEnabled(false);
        if (mPending.empty())
            Close();
    }
}

void OMScriptEventConnection::AnswerComplete()
{
    mAnswering = true;
    for (;;) {
        OVScriptEvent event;
        const OVScriptEventFrameReader::Result result = mReader.Next(event);
        if (result == OVScriptEventFrameReader::Result::kNeedMore)
            break;
        if (result == OVScriptEventFrameReader::Result::kBroken) {
            mAnswering = false;
            Close();
            return;
        }
        // A request too short to name its class and id still gets a reply, so replies stay matched
        // to requests by order.
        if (result == OVScriptEventFrameReader::Result::kTooShort)
            mPending += EncodeScriptEventReply(kScriptEventDescNotFound, OVScriptEvent());
        else
            mPending += mAnswer(event);
        if (mSocket < 0)
            break;
    }
    mAnswering = false;
    Flush();
}

void OMScriptEventConnection::Flush()
{
    while (mSocket >= 0 && !mPending.empty()) {
        // MSG_NOSIGNAL turns a write to a departed client into an error that ends in Close;
        // otherwise SIGPIPE could end the whole program.
        const ssize_t sent =
            ::send(mSocket, mPending.data(), mPending.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (sent > 0) {
            mPending.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Only what the socket refused counts: exactly 8 MiB may wait, one byte more closes
            // the connection.
            if (mPending.size() > kMaximumPendingReplyBytes) {
                Close();
                return;
            }
            mWriteNotifier->setEnabled(true);
            return;
        }
        Close();
        return;
    }
    if (mSocket < 0)
        return;
    mWriteNotifier->setEnabled(false);
    if (mPeerDone)
        Close();
}

void OMScriptEventConnection::Close()
{
    if (mSocket < 0)
        return;
    mReadNotifier->setEnabled(false);
    mWriteNotifier->setEnabled(false);
    ::close(mSocket);
    // Set before mClosed runs, so the owner already sees IsClosed, and a second Close does
    // nothing.
    mSocket = -1;
    mPending.clear();
    if (mClosed)
        mClosed();
}
