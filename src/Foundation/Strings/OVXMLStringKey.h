#pragma once

#include <string>

// Names a text of the bundle string tables by its role ("kNoneStr") or by
// the decimal text of a number.
class OVXMLStringKey
{
public:
    // A null pointer gives the empty key.
    OVXMLStringKey(const char* key);

    const std::string& GetKey() const { return mKey; }

private:
    std::string mKey;
};
