#pragma once

#include "OVNetworkAddress.h"

#include <string>

// The join dialog's logic: the host, the port, the writer's name and the
// invitation code the host gave, none of them empty, and a port the network
// can use.
class OVCollabJoinSessionDialog
{
public:
    OVCollabJoinSessionDialog() = default;
    OVCollabJoinSessionDialog(const OVCollabJoinSessionDialog&) = delete;
    OVCollabJoinSessionDialog& operator=(const OVCollabJoinSessionDialog&) = delete;
    virtual ~OVCollabJoinSessionDialog() = default;

    virtual std::string GetHostText() = 0;
    virtual std::string GetPortText() = 0;
    virtual std::string GetUserNameText() = 0;
    virtual std::string GetInvitationCodeText() = 0;

    // None of the four is empty and the port is one of 1024 to 65535.
    bool IsComplete();
    // The address asked; only when complete.
    OVNetworkAddress GetAddress();

    // The port of the text, or 0 when it is none of 1024 to 65535.
    static int ParsePort(const std::string& text);
};
