#pragma once

#include <cstddef>
#include <string>

// Text crossing between the program and the XML library. The program's text
// is Mac OS Roman; the library's is UTF-16. Both directions go through the
// program's own Mac OS Roman table, so the process locale never matters.
// Numbers stored in XML are written and read in the classic "C" locale.

// Mac OS Roman bytes to UTF-16.
std::u16string MacRomanToXMLText(const std::string& roman);
// UTF-16 (null-terminated; null reads as "") to Mac OS Roman; a character
// without a Mac OS Roman form and a broken surrogate become "?".
std::string XMLTextToMacRoman(const char16_t* text);
// Drops every character that XML 1.0 does not allow in a document, such as
// the control characters other than tab, line feed and carriage return.
// The library's UTF-16 as its writer turns it into bytes: pairs joined, a
// lone surrogate encoded as it stands.
void AppendXMLTextAsUTF8(std::string& out, const char16_t* text, std::size_t length);
// The same for a null-terminated text; "" for null.
std::string XMLTextToUTF8(const char16_t* text);
std::u16string CleanXMLText(const std::u16string& text);

// "%d" of the value.
std::string FormatXMLInt(int value);
// sscanf "%d" of the text; false when it does not begin with a number, and
// the value is then left alone.
bool ParseXMLInt(const std::string& text, int& value);
