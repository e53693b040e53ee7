#pragma once

#include "OVAbstractSingleton.h"

#include <functional>
#include <string>

class OVCorlanData;
class OVCorlanSocket;

// Runs each request to the online project service on a worker thread of its
// own. The platform installs the one factory at start-up.
class OVCorlanSocketFactory : public OVAbstractSingleton<OVCorlanSocketFactory>
{
public:
    // Called once per request on its worker, with the socket (its response
    // read, or "cannot connect") or null when no connection could be
    // attempted. The socket lives only for the call.
    using Callback = std::function<void(OVCorlanSocket*)>;

    ~OVCorlanSocketFactory() override;

    // Copies everything and returns at once.
    virtual void Send(const std::string& host, const std::string& port, const OVCorlanData& request,
                      Callback callback) = 0;
    // Ends every exchange under way and waits for the workers; from then on
    // nothing is called back and nothing more is sent. The program calls it
    // before the objects that callbacks reach go.
    virtual void Close() = 0;
};
