#pragma once

// Packets as bytes on the wire, written out by hand for the tests.

#include <cstdint>
#include <string>

inline std::string LiveWord(std::uint32_t value)
{
    return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                       static_cast<char>(value >> 8), static_cast<char>(value)};
}

inline std::string LiveWire(const std::string& name, std::int32_t kind, const std::string& data)
{
    return LiveWord(static_cast<std::uint32_t>(name.size())) + name +
           LiveWord(static_cast<std::uint32_t>(kind)) +
           LiveWord(static_cast<std::uint32_t>(data.size())) + data;
}
