#pragma once

#include <cstdint>
#include <string>

class OVMemObject;

// One message of a live-collaboration session, copied by value. On the wire:
// the name's length (32 bits, big-endian), the name, the kind (32 bits), the
// data's length (32 bits) and the data, with nothing between or after.
struct OVCollabPacket
{
    OVCollabPacket() = default;
    // Each length is its string's.
    OVCollabPacket(const std::string& name, const std::string& data, std::int32_t kind);
    // The data is the memory object's bytes up to its length.
    OVCollabPacket(const std::string& name, const OVMemObject& data, std::int32_t kind);

    // The bytes that go on the wire.
    std::string Serialize() const;

    // What a reader answers when no complete packet is there yet.
    static OVCollabPacket Invalid();
    bool IsInvalid() const;

    std::uint32_t mNameLength = 0;
    std::string mName;
    std::int32_t mKind = 0;
    std::uint32_t mDataLength = 0;
    std::string mData;
};

// Relay rules of the kind field.
inline constexpr std::int32_t kCollabKindLocal = 0;
inline constexpr std::int32_t kCollabKindEveryone = 1;
inline constexpr std::int32_t kCollabKindOthers = 2;

// Packet names, byte for byte as every participant matches them.
inline constexpr const char* kCollabAcknowledgement = "Connection Acknowledgement";
inline constexpr const char* kCollabAddUser = "add user";
inline constexpr const char* kCollabUpdateUser = "update user";
inline constexpr const char* kCollabChat = "chat";
inline constexpr const char* kCollabDisconnect = "disconnect";
inline constexpr const char* kCollabRequestControl = "request control";
inline constexpr const char* kCollabChangeControl = "change control";
inline constexpr const char* kCollabReleaseControl = "release control";
inline constexpr const char* kCollabSessionStart = "session start";
inline constexpr const char* kCollabDocumentTitle = "DocumentTitle";
inline constexpr const char* kCollabDocument = "herre's the file!";
inline constexpr const char* kCollabCommand = "command";
inline constexpr const char* kCollabSessionEnd = "session end";
inline constexpr const char* kCollabInvalid = "Invalid";
