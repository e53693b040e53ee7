#pragma once

#include <string>

// Platform implementation behind an OVDirectorySpec: the location of a
// folder that need not exist. Shared by every copy of the location.
class OVDirectorySpecImp
{
public:
    virtual ~OVDirectorySpecImp() = default;

    virtual bool Exists() const = 0;
    // Ends in "/".
    virtual std::string GetPath() const = 0;
    virtual bool IsEqual(const OVDirectorySpecImp& other) const = 0;
};
