#pragma once

#include <cstdint>
#include <string>

// A host (a name or a dotted address) and a port.
struct OVNetworkAddress
{
    OVNetworkAddress() = default;
    OVNetworkAddress(const std::string& host, std::int32_t port);
    // The host becomes "a.b.c.d" in decimal.
    OVNetworkAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d,
                     std::int32_t port);

    bool operator==(const OVNetworkAddress& other) const;

    std::string mHost;
    std::int32_t mPort = 0;
};
