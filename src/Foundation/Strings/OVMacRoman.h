#pragma once

#include <string>

// Text inside the program is Mac OS Roman, one byte per character. This class
// holds the one conversion table between Mac OS Roman and Unicode and the one
// table of character classes and case pairs; neither depends on the process
// locale.
class OVMacRoman
{
public:
    // Unicode code point of a Mac OS Roman byte.
    static char32_t ToUnicode(unsigned char c);
    // Mac OS Roman byte of a code point; false when it has none.
    static bool FromUnicode(char32_t code, unsigned char& out);

    // Mac OS Roman bytes to UTF-8.
    static std::string ToUtf8(const std::string& roman);
    // UTF-8 to Mac OS Roman bytes; a character without a Mac OS Roman form
    // and every malformed byte become "?".
    static std::string FromUtf8(const std::string& utf8);

    static bool IsAlpha(unsigned char c);
    static bool IsDigit(unsigned char c);
    static bool IsAlnum(unsigned char c);
    static bool IsSpace(unsigned char c);
    static bool IsPunct(unsigned char c);
    static bool IsUpper(unsigned char c);
    static bool IsLower(unsigned char c);

    static unsigned char ToUpper(unsigned char c);
    static unsigned char ToLower(unsigned char c);

    static std::string ToUpper(const std::string& text);
    static std::string ToLower(const std::string& text);
};
