#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OMScriptEventConnection;
class OVScriptEvent;
class QObject;
class QSocketNotifier;

// Where other programs of the user's send script-integration events: a
// Unix-domain socket served on the main loop. Each request is answered by
// the handler installed for its class (an event of another class is answered
// as not handled; one too short to name its class and id, as missing).
// Peers of another user id are refused. A socket left by a program that
// ended is taken over; one another running program serves is not.
class OMScriptEventEndpoint
{
public:
    using Handler = std::function<std::int32_t(const OVScriptEvent& event, OVScriptEvent& reply)>;

    static constexpr const char* kSocketName = "org.orvane.Orvane.events";

    OMScriptEventEndpoint();
    // Closes every connection and removes the socket it made.
    ~OMScriptEventEndpoint();

    OMScriptEventEndpoint(const OMScriptEventEndpoint&) = delete;
    OMScriptEventEndpoint& operator=(const OMScriptEventEndpoint&) = delete;

    // In $XDG_RUNTIME_DIR; without it, in a folder of the user's own (mode
    // 0700) in the temporary folder. Empty, with the error number, when
    // that folder cannot be made or is not the user's alone.
    static std::string GetDefaultSocketPath(int& error);

    // Listens at the path (mode 0600); 0 or the error number. Once open, a
    // second call fails.
    int Open(const std::string& path);
    bool IsOpen() const { return mListener >= 0; }
    const std::string& GetPath() const { return mPath; }

    void InstallHandler(std::uint32_t eventClass, Handler handler);

    // The reply frame to one request, as a connection sends it.
    std::string Answer(const OVScriptEvent& event);

    // The most bytes of requests any connection has held at once.
    std::size_t GetLargestHeldBytes() const;

private:
    void AcceptPending();
    void ReapClosed();

    std::unique_ptr<QObject> mContext;
    std::unique_ptr<QSocketNotifier> mAcceptNotifier;
    std::vector<std::unique_ptr<OMScriptEventConnection>> mConnections;
    std::map<std::uint32_t, Handler> mHandlers;
    std::string mPath;
    int mListener = -1;
    // The socket file this endpoint made, so that only it is removed.
    std::uint64_t mDevice = 0;
    std::uint64_t mInode = 0;
    bool mReapPosted = false;
    std::size_t mLargestHeldClosed = 0;
};
