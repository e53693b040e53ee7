#pragma once

#include "OMCRef.h"

#include <QString>

#include <string>

// A Qt string held by an OMCRef.
class OMCString : public OMCRef<QString>
{
public:
    // A new string of the Mac OS Roman text, owned.
    explicit OMCString(const std::string& text);
    // Adopts the string as it is.
    OMCString(QString* ref, bool owns);

    // The Mac OS Roman text ("?" for characters it cannot hold); empty
    // without a string.
    std::string GetStdString() const;
    bool Equals(const std::string& text) const;
    // Length in UTF-16 units.
    int GetLength() const;
};

// Same length and equal without regard to case.
bool EqualsIgnoringCase(const std::string& a, const std::string& b);
