#pragma once

#include <cstdint>

constexpr std::uint16_t kQuireFontNameIsC = 0x0001;    // name is zero-terminated
constexpr std::uint16_t kQuireAltNameIsC = 0x0040;     // alt_name is zero-terminated
constexpr std::uint16_t kQuireFontAnswersAlt = 0x0020; // reading answers alt_name

struct quire_font_info
{
    std::uint8_t name[64]; // length-prefixed, at most 63 characters
    std::uint8_t alt_name[64];
    std::uint16_t font_flags;
    // Read together as the long that follows the flags, low word first.
    std::int16_t words4[2];
    std::int16_t script;
    std::int16_t words6[2];
    std::int32_t language;
    std::int32_t long8;
    std::int32_t longs9[8];
    std::int32_t font_refcon;

    friend bool operator==(const quire_font_info&, const quire_font_info&) = default;
};

inline std::int32_t quire_font_long_after_flags(const quire_font_info* font)
{
    return static_cast<std::int32_t>(static_cast<std::uint16_t>(font->words4[0]) |
                                     (static_cast<std::uint32_t>(font->words4[1]) << 16));
}

inline void quire_set_font_long_after_flags(quire_font_info* font, std::int32_t value)
{
    font->words4[0] = static_cast<std::int16_t>(value & 0xFFFF);
    font->words4[1] = static_cast<std::int16_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF);
}
