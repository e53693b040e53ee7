#pragma once

#include <string>

// A length byte followed by up to 255 characters, the layout that older
// platform calls and stored formats use. The bytes after the last character
// carry no meaning.
class OVPascalString
{
public:
    // The first min(length, 255) bytes of the text.
    explicit OVPascalString(const std::string& text);
    OVPascalString(const OVPascalString& other);
    OVPascalString& operator=(const OVPascalString& other);

    // The address of the length byte.
    unsigned char* GetBytes() { return mBytes; }
    const unsigned char* GetBytes() const { return mBytes; }

private:
    unsigned char mBytes[256] = {};
};
