/*
 * Finds a packet's data limit in one table, by name. Both public questions use the same search, so
 * a name is known exactly when it has a row.
 */
#include "OVCollabPacketLimits.h"

#include "OVCollabPacket.h"

#include <array>
#include <utility>

namespace {

struct Limit
{
    const char* mName;
    std::uint32_t mBytes;
};

// A new packet name needs a row here, or its data is held to the limit for unknown names and
// IsKnown denies it.
constexpr std::array kLimits{
    Limit{kCollabAcknowledgement, OVCollabPacketLimits::kMaxVersionBytes},
    Limit{kCollabAddUser, OVCollabPacketLimits::kMaxUserNameBytes},
    Limit{kCollabUpdateUser, OVCollabPacketLimits::kMaxUserNameBytes},
    Limit{kCollabChat, OVCollabPacketLimits::kMaxChatBytes},
    Limit{kCollabDisconnect, OVCollabPacketLimits::kMaxUserNameBytes},
    Limit{kCollabRequestControl, OVCollabPacketLimits::kMaxUserNameBytes},
    Limit{kCollabChangeControl, OVCollabPacketLimits::kMaxUserNameBytes},
    Limit{kCollabReleaseControl, 0u},
    Limit{kCollabSessionStart, 0u},
    Limit{kCollabDocumentTitle, OVCollabPacketLimits::kMaxTitleBytes},
    Limit{kCollabDocument, OVCollabPacketLimits::kMaxScriptBytes},
    Limit{kCollabCommand, OVCollabPacketLimits::kMaxScriptBytes},
    // Built where they are used, never sent.
    Limit{kCollabSessionEnd, 0u},
    Limit{kCollabInvalid, 0u},
};

const Limit* Find(const std::string& name)
{
    // The whole name must match, case included: "Chat" finds no row. The pointer returned stays
    // valid because the table lives as long as the program.
    for (const Limit& limit : kLimits)
        if (name == limit.mName)
            return &limit;
    return nullptr;
}

} // namespace

std::uint32_t OVCollabPacketLimits::DataLimit(const std::string& name)
{
    const Limit* limit = Find(name);
    // A missing row differs from a row of 0: "session start" gives 0, an unlisted name 4096.
    return limit ? limit->mBytes : kMaxUnknownBytes;
}

bool OVCollabPacketLimits::IsKnown(const std::string& name)
{
    return Find(name) != nullptr;
}
