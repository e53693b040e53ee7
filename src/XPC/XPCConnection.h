#pragma once

#include "XPCObject.h"

#include <functional>
#include <string>

class XPCSocketLink;

// Owns (or borrows) one connection to a service and sends messages over it.
// A service is reached on the Unix-domain socket named after it in
// $XDG_RUNTIME_DIR; when nobody serves it, the service's program is started
// from the program's folder, once, as the system starts a service on first
// use. Every operation does nothing on a null connection.
class XPCConnection
{
public:
    using Handler = std::function<void(const XPCObject&)>;

    // Null connection, owning.
    XPCConnection();
    // A connection to the named service, suspended, with no event handler.
    explicit XPCConnection(const std::string& serviceName);
    // Takes the connection over; the source is left null.
    XPCConnection(XPCConnection&& source) noexcept;
    XPCConnection(const XPCConnection&) = delete;
    XPCConnection& operator=(const XPCConnection&) = delete;
    // An owning wrapper cancels its connection.
    virtual ~XPCConnection();

    // A new owning wrapper on the heap; the caller owns it.
    static XPCConnection* CreateXPCConnection(const std::string& serviceName);
    // A new wrapper around a connection somebody else owns (an XPCSocketLink*):
    // deleting it leaves the connection alone.
    static XPCConnection* XPCRetainedConnection(void* connection);

    // The socket of the service: "<$XDG_RUNTIME_DIR>/<service name>"; ""
    // when the variable is unset, so nothing is reached.
    static std::string SocketPathOf(const std::string& serviceName);
    // The program that serves the service: the last part of its name in
    // lower case ("org.orvane.Tallywick": "tallywick") in the program's
    // folder.
    static std::string ServiceProgramOf(const std::string& serviceName);
    // Where service programs are looked for; empty (the default) is the
    // running program's own folder.
    static void SetServiceProgramFolder(const std::string& folder);

    bool IsValid() const { return mConnection != nullptr; }
    // Sends the message; reply gets the answer, or an error, on the main
    // loop.
    void SendMessage(const XPCObject& message, Handler reply);
    // Sends the message with no answer wanted.
    void SendMessage(const XPCObject& message) const;
    // Nothing is sent or received before.
    void Resume() const;
    // Gets every incoming message that answers nothing and every error.
    void SetEventHandler(Handler handler);

private:
    XPCSocketLink* mConnection;
    bool mBorrowed;
};
