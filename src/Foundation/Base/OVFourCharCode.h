#pragma once

#include <string>

// A Mac four-character type or creator code, held both as text and as the
// big-endian number the Finder stores. A code made from a number has no text.
class OVFourCharCode
{
public:
    // The first four characters of the text; a shorter text is packed as if
    // padded with blanks.
    explicit OVFourCharCode(const std::string& text);
    // A bare code without text.
    explicit OVFourCharCode(int code);

    // The packed code: the text padded with blanks to four characters, first
    // character in the high byte; the stored number when there is no text.
    int GetCode() const;
    // The text, or the code in decimal when there is none.
    std::string ToString() const;

    bool operator==(const OVFourCharCode& other) const;
    bool operator!=(const OVFourCharCode& other) const;
    // Sorted containers match by code alone, so a bare code finds the entry
    // made from its text.
    bool operator<(const OVFourCharCode& other) const;

private:
    std::string mText;
    int mCode;
};
