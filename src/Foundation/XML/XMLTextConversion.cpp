#include "XMLTextConversion.h"

#include "OVMacRoman.h"
#include "StClassicLocale.h"
#include "UTF8Append.h"

#include <xercesc/util/XMLChar.hpp>

#include <algorithm>
#include <cstdio>
#include <type_traits>

static_assert(std::is_same_v<XMLCh, char16_t>, "the XML library must use char16_t characters");

std::u16string MacRomanToXMLText(const std::string& roman)
{
    // Sized once and filled in place: every attribute name asked of a file
    // passes here.
    std::u16string text(roman.size(), u'\0');
    // Every Mac OS Roman character lies in the Basic Multilingual Plane.
    for (std::size_t i = 0; i < roman.size(); ++i) {
        const auto c = static_cast<unsigned char>(roman[i]);
        // The lower half is ASCII's own.
        text[i] = static_cast<char16_t>(c < 0x80 ? c : OVMacRoman::ToUnicode(c));
    }
    return text;
}

std::string XMLTextToMacRoman(const char16_t* text)
{
    std::string roman;
    if (!text)
        return roman;
    for (const char16_t* p = text; *p; ++p) {
        char32_t code = *p;
        if (code >= 0xD800 && code <= 0xDBFF && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        }
        // The lower half is ASCII's own, as going the other way.
        unsigned char byte = static_cast<unsigned char>(code);
        if (code >= 0x80 && !OVMacRoman::FromUnicode(code, byte))
            byte = '?';
        roman.push_back(static_cast<char>(byte));
    }
    return roman;
}

void AppendXMLTextAsUTF8(std::string& out, const char16_t* text, std::size_t length)
{
    // Plain ASCII, most of a script, is copied in one stretch.
    std::size_t ascii = 0;
    while (ascii < length && text[ascii] < 0x80)
        ++ascii;
    const std::size_t at = out.size();
    out.resize(at + ascii);
    for (std::size_t i = 0; i < ascii; ++i)
        out[at + i] = static_cast<char>(text[i]);
    const char16_t* end = text + length;
    for (text += ascii; text < end; ++text) {
        char32_t c = *text;
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && text + 1 < end && text[1] >= 0xDC00 && text[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[1] - 0xDC00);
            ++text;
        }
        AppendUTF8(out, c);
    }
}

std::string XMLTextToUTF8(const char16_t* text)
{
    std::string out;
    if (text)
        AppendXMLTextAsUTF8(out, text, std::char_traits<char16_t>::length(text));
    return out;
}

std::u16string CleanXMLText(const std::u16string& text)
{
    std::u16string clean;
    clean.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (xercesc::XMLChar1_0::isXMLChar(c)) {
            clean.push_back(c);
        } else if (i + 1 < text.size() && xercesc::XMLChar1_0::isXMLChar(c, text[i + 1])) {
            // A surrogate pair: a character beyond the Basic Multilingual Plane.
            clean.push_back(c);
            clean.push_back(text[++i]);
        }
    }
    return clean;
}

std::string FormatXMLInt(int value)
{
    char buffer[16];
    {
        StClassicLocale classic;
        std::snprintf(buffer, sizeof buffer, "%d", value);
    }
    return buffer;
}

bool ParseXMLInt(const std::string& text, int& value)
{
    // Most numbers a file holds are a few plain digits, and most it is asked
    // for are missing: both are read here without the locale switch and the
    // scanner; anything else is left to them.
    if (text.empty())
        return false;
    const std::size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    const std::size_t digits = text.size() - sign;
    if (digits > 0 && digits <= 9 &&
        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(sign), text.end(),
                    [](char c) { return c >= '0' && c <= '9'; })) {
        int parsed = 0;
        for (std::size_t i = sign; i < text.size(); ++i)
            parsed = parsed * 10 + (text[i] - '0');
        value = sign ? -parsed : parsed;
        return true;
    }
    int parsed = 0;
    StClassicLocale classic;
    if (std::sscanf(text.c_str(), "%d", &parsed) != 1)
        return false;
    value = parsed;
    return true;
}
