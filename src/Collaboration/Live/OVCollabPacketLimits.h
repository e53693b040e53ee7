#pragma once

#include <cstdint>
#include <string>

// The most data each packet of a session may carry, by its name: what the
// packet needs and no more, so that no peer makes another hold, show or
// relay more than that. A peer that sends more is cut off.
class OVCollabPacketLimits
{
public:
    // A writer's name, as the dialogs take it, with room for the "2"s of
    // clashing names.
    static constexpr std::uint32_t kMaxUserNameBytes = 256;
    // The longest name the host and join dialogs take.
    static constexpr int kMaxTypedNameLength = 64;
    // The sender's name, ": " and one chat message.
    static constexpr std::uint32_t kMaxChatBytes = 4096;
    static constexpr std::uint32_t kMaxTitleBytes = 1024;
    static constexpr std::uint32_t kMaxVersionBytes = 64;
    // The whole script, and one edit (a paste of a whole script at most).
    static constexpr std::uint32_t kMaxScriptBytes = 64u * 1024u * 1024u;
    // Names no handler knows: relayed, read by nobody.
    static constexpr std::uint32_t kMaxUnknownBytes = 4096;
    // Whatever the name, from a writer the host has not let in yet.
    static constexpr std::uint32_t kMaxBeforeAdmissionBytes = kMaxUserNameBytes;

    // The limit of the packet name's data.
    static std::uint32_t DataLimit(const std::string& name);
    // Whether the name is one of the packets the session knows.
    static bool IsKnown(const std::string& name);
};
