#pragma once

#include "OVGenericRange.h"
#include "OVPascalString.h"
#include "OVStringUtilities.h"

#include <cstdarg>
#include <string>

class OVXMLStringKey;
struct OVStringResourceID;

// The program's value string: Mac OS Roman bytes, one per character.
// Positions are byte offsets from 0; an end position of -1 means the end of
// the string. Letters, digits, white space and case follow the Mac OS Roman
// table, never the process locale.
class OVString
{
public:
    OVString() = default;
    // The bytes up to the terminating NUL; null gives the empty string.
    OVString(const char* text);
    OVString(const std::string& text);
    // Exactly count bytes.
    OVString(const char* bytes, int count);
    // count copies of c.
    OVString(char c, int count);
    // The characters after the length byte, as many as it says.
    explicit OVString(const unsigned char* pascalString);
    // The number in decimal, or in upper-case hexadecimal when hex is set.
    OVString(int value, bool hex);
    // The text of a string resource; empty when there is none.
    explicit OVString(const OVStringResourceID& id);
    // The text of a bundle string-table key; empty when no table has one.
    explicit OVString(const OVXMLStringKey& key);

    const char* GetCString() const { return mString.c_str(); }
    char& GetAt(int index) { return mString[index]; }
    const char& GetAt(int index) const { return mString[index]; }

    OVString& Append(const OVString& other);
    OVString& operator+=(const OVString& other) { return Append(other); }

    int GetLength() const { return static_cast<int>(mString.size()); }
    bool IsEmpty() const { return mString.empty(); }

    // Removes [start, end).
    void Erase(int start, int end = -1);
    // Position of the first occurrence at or after start, -1 when none.
    int Find(const OVString& text, int start = 0) const;
    // Position of the last occurrence, -1 when none.
    int ReverseFind(const OVString& text) const;
    // Inserts before the position.
    void Insert(const OVString& text, int position);
    // Replaces [start, end) by the text.
    void Replace(const OVString& text, int start, int end = -1);
    void Reserve(int count);
    // The bytes [start, end), cut at the first NUL among them.
    OVString Substring(int start, int end = -1) const;

    // Remove leading or trailing tab, CR and blank bytes (LF stays).
    void TrimLeft();
    void TrimRight();

    void StraightenQuotes();
    void CurlQuotes();

    // Changes the case of the letters of [start, end) by a mode of
    // OVStringUtilities.h (kTitleCase, kSentenceCase ...).
    void ChangeCase(int mode, int start = 0, int end = -1);
    void ToLower(int start = 0, int end = -1) { ChangeCase(kLowerCase, start, end); }
    void ToUpper(int start = 0, int end = -1) { ChangeCase(kUpperCase, start, end); }
    void ToTitleCase(int start = 0, int end = -1) { ChangeCase(kTitleCase, start, end); }

    bool EqualsIgnoringCase(const OVString& other) const;
    // Negative, 0 or positive.
    int CompareIgnoringCase(const OVString& other) const;

    // The word around the index; with dotsInWords a "." does not end a word.
    OVGenericRange<int> GetWordBounds(int index, bool dotsInWords) const;

    // printf-style formatting for display (process locale) into a
    // 1000-byte buffer: output beyond 999 bytes is cut, and a format that
    // produces nothing leaves the string as it was.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list arguments) __attribute__((format(printf, 2, 0)));

    // The first decimal integer at the start (classic "C" reading), -1 when
    // there is none.
    int ToInt() const;

    OVPascalString ToPascalString() const { return OVPascalString(mString); }

    std::string mString;

private:
    int EndPosition(int end) const { return end < 0 ? GetLength() : end; }
};
