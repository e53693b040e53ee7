#include "OVMacRoman.h"
#include "UTF8Append.h"

#include <array>
#include <cstdint>

namespace {

// Unicode of the bytes 0x80 to 0xFF, after Apple's table: 0xC6 is INCREMENT
// and 0xF0 the Apple logo in the private use area, as Mac programs write them.
constexpr std::array<char32_t, 128> kHighHalf = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, // 0x80
    0x00E0, 0x00E2, 0x00E4, 0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, // 0x88
    0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF, 0x00F1, 0x00F3, // 0x90
    0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, // 0x98
    0x2020, 0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, // 0xA0
    0x00AE, 0x00A9, 0x2122, 0x00B4, 0x00A8, 0x2260, 0x00C6, 0x00D8, // 0xA8
    0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202, 0x2211, // 0xB0
    0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, // 0xB8
    0x00BF, 0x00A1, 0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, // 0xC0
    0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3, 0x00D5, 0x0152, 0x0153, // 0xC8
    0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA, // 0xD0
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, // 0xD8
    0x2021, 0x00B7, 0x201A, 0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, // 0xE0
    0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC, 0x00D3, 0x00D4, // 0xE8
    0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, // 0xF0
    0x00AF, 0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7, // 0xF8
};

// Other spellings of the same character that some converters produce.
struct Alias
{
    char32_t mCode;
    unsigned char mByte;
};
constexpr Alias kAliases[] = {
    {0x0394, 0xC6}, // GREEK CAPITAL LETTER DELTA for INCREMENT
};

// Upper and lower case letters of the high half that form a pair.
struct CasePair
{
    unsigned char mUpper;
    unsigned char mLower;
};
constexpr CasePair kCasePairs[] = {
    {0x80, 0x8A}, // Ä ä
    {0x81, 0x8C}, // Å å
    {0x82, 0x8D}, // Ç ç
    {0x83, 0x8E}, // É é
    {0x84, 0x96}, // Ñ ñ
    {0x85, 0x9A}, // Ö ö
    {0x86, 0x9F}, // Ü ü
    {0xE7, 0x87}, // Á á
    {0xCB, 0x88}, // À à
    {0xE5, 0x89}, // Â â
    {0xCC, 0x8B}, // Ã ã
    {0xE9, 0x8F}, // È è
    {0xE6, 0x90}, // Ê ê
    {0xE8, 0x91}, // Ë ë
    {0xEA, 0x92}, // Í í
    {0xED, 0x93}, // Ì ì
    {0xEB, 0x94}, // Î î
    {0xEC, 0x95}, // Ï ï
    {0xEE, 0x97}, // Ó ó
    {0xF1, 0x98}, // Ò ò
    {0xEF, 0x99}, // Ô ô
    {0xCD, 0x9B}, // Õ õ
    {0xF2, 0x9C}, // Ú ú
    {0xF4, 0x9D}, // Ù ù
    {0xF3, 0x9E}, // Û û
    {0xAE, 0xBE}, // Æ æ
    {0xAF, 0xBF}, // Ø ø
    {0xCE, 0xCF}, // Œ œ
    {0xD9, 0xD8}, // Ÿ ÿ
};

// Letters of the high half whose other case Mac OS Roman cannot hold.
constexpr unsigned char kLoneLower[] = {
    0xA7, // ß
    0xB5, // µ
    0xB9, // π
    0xBB, // ª
    0xBC, // º
    0xC4, // ƒ
    0xDE, // ﬁ
    0xDF, // ﬂ
    0xF5, // dotless i
};
constexpr unsigned char kLoneUpper[] = {
    0xBD, // Ω
};

enum : std::uint8_t
{
    kAlpha = 1,
    kDigit = 2,
    kSpace = 4,
    kPunct = 8,
    kUpper = 16,
    kLower = 32,
};

struct Tables
{
    std::array<std::uint8_t, 256> mClass{};
    std::array<unsigned char, 256> mUpper{};
    std::array<unsigned char, 256> mLower{};
};

constexpr Tables MakeTables()
{
    Tables t;
    for (int c = 0; c < 256; ++c) {
        t.mUpper[c] = static_cast<unsigned char>(c);
        t.mLower[c] = static_cast<unsigned char>(c);
    }
    for (int c = 0; c < 128; ++c) {
        std::uint8_t k = 0;
        if (c >= 'A' && c <= 'Z') {
            k = kAlpha | kUpper;
            t.mLower[c] = static_cast<unsigned char>(c - 'A' + 'a');
        } else if (c >= 'a' && c <= 'z') {
            k = kAlpha | kLower;
            t.mUpper[c] = static_cast<unsigned char>(c - 'a' + 'A');
        } else if (c >= '0' && c <= '9') {
            k = kDigit;
        } else if (c == ' ' || (c >= '\t' && c <= '\r')) {
            k = kSpace;
        } else if (c > ' ' && c < 127) {
            k = kPunct;
        }
        t.mClass[c] = k;
    }
    // Every byte of the high half is a printable character: a symbol unless
    // it is listed as a letter below. The no-break space counts as white space.
    for (int c = 128; c < 256; ++c)
        t.mClass[c] = kPunct;
    t.mClass[0xCA] = kSpace;
    for (const CasePair& p : kCasePairs) {
        t.mClass[p.mUpper] = kAlpha | kUpper;
        t.mClass[p.mLower] = kAlpha | kLower;
        t.mLower[p.mUpper] = p.mLower;
        t.mUpper[p.mLower] = p.mUpper;
    }
    for (unsigned char c : kLoneLower)
        t.mClass[c] = kAlpha | kLower;
    for (unsigned char c : kLoneUpper)
        t.mClass[c] = kAlpha | kUpper;
    return t;
}

constexpr Tables kTables = MakeTables();

bool Has(unsigned char c, std::uint8_t k)
{
    return (kTables.mClass[c] & k) != 0;
}

// Decodes one character at i. On success stores it and the number of bytes it
// took; on failure stores 0 and the number of bytes to skip (the lead byte and
// any continuation bytes that were still acceptable), so each broken sequence
// costs one substitute character.
bool DecodeUtf8(const std::string& s, std::size_t i, char32_t& code, std::size_t& used)
{
    const auto at = [&s](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    code = 0;
    used = 1;
    if (lead < 0x80) {
        code = lead;
        return true;
    }
    std::size_t count = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        code = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        code = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90; // overlong
        else if (lead == 0xF4)
            high = 0x8F; // beyond U+10FFFF
    } else {
        return false;
    }
    for (std::size_t k = 1; k <= count; ++k) {
        if (i + k >= s.size()) {
            used = k;
            return false;
        }
        const unsigned char b = at(i + k);
        if (b < low || b > high) {
            used = k;
            return false;
        }
        low = 0x80;
        high = 0xBF;
        code = (code << 6) | (b & 0x3F);
    }
    used = count + 1;
    return true;
}

} // namespace

char32_t OVMacRoman::ToUnicode(unsigned char c)
{
    return c < 128 ? static_cast<char32_t>(c) : kHighHalf[c - 128];
}

bool OVMacRoman::FromUnicode(char32_t code, unsigned char& out)
{
    if (code < 128) {
        out = static_cast<unsigned char>(code);
        return true;
    }
    for (std::size_t k = 0; k < kHighHalf.size(); ++k) {
        if (kHighHalf[k] == code) {
            out = static_cast<unsigned char>(128 + k);
            return true;
        }
    }
    for (const Alias& a : kAliases) {
        if (a.mCode == code) {
            out = a.mByte;
            return true;
        }
    }
    return false;
}

std::string OVMacRoman::ToUtf8(const std::string& roman)
{
    std::string out;
    out.reserve(roman.size());
    for (char c : roman)
        AppendUTF8(out, ToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string OVMacRoman::FromUtf8(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t code = 0;
        std::size_t used = 0;
        unsigned char byte = '?';
        if (DecodeUtf8(utf8, i, code, used) && FromUnicode(code, byte))
            out += static_cast<char>(byte);
        else
            out += '?';
        i += used;
    }
    return out;
}

bool OVMacRoman::IsAlpha(unsigned char c)
{
    return Has(c, kAlpha);
}

bool OVMacRoman::IsDigit(unsigned char c)
{
    return Has(c, kDigit);
}

bool OVMacRoman::IsAlnum(unsigned char c)
{
    return Has(c, kAlpha | kDigit);
}

bool OVMacRoman::IsSpace(unsigned char c)
{
    return Has(c, kSpace);
}

bool OVMacRoman::IsPunct(unsigned char c)
{
    return Has(c, kPunct);
}

bool OVMacRoman::IsUpper(unsigned char c)
{
    return Has(c, kUpper);
}

bool OVMacRoman::IsLower(unsigned char c)
{
    return Has(c, kLower);
}

unsigned char OVMacRoman::ToUpper(unsigned char c)
{
    return kTables.mUpper[c];
}

unsigned char OVMacRoman::ToLower(unsigned char c)
{
    return kTables.mLower[c];
}

std::string OVMacRoman::ToUpper(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(ToUpper(static_cast<unsigned char>(c)));
    return out;
}

std::string OVMacRoman::ToLower(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(ToLower(static_cast<unsigned char>(c)));
    return out;
}
