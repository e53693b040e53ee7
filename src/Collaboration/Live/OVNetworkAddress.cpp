#include "OVNetworkAddress.h"

OVNetworkAddress::OVNetworkAddress(const std::string& host, std::int32_t port)
    : mHost(host), mPort(port)
{}

OVNetworkAddress::OVNetworkAddress(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d,
                                   std::int32_t port)
    : mHost(std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." +
            std::to_string(d)),
      mPort(port)
{}

bool OVNetworkAddress::operator==(const OVNetworkAddress& other) const
{
    return mHost == other.mHost && mPort == other.mPort;
}
