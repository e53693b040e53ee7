#pragma once

struct OVCollabPacket;

// Receives packets inside one participant: the controller (a local packet
// to send into the session), the chat and the script-text delegate (a packet
// that came from the session).
class OVCollabPacketHandler
{
public:
    OVCollabPacketHandler() = default;
    OVCollabPacketHandler(const OVCollabPacketHandler&) = delete;
    OVCollabPacketHandler& operator=(const OVCollabPacketHandler&) = delete;
    virtual ~OVCollabPacketHandler() = default;

    virtual void HandlePacket(const OVCollabPacket& packet) = 0;
};
