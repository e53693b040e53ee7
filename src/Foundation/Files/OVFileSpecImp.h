#pragma once

#include "OVDirectorySpec.h"

#include <string>

// Platform implementation behind an OVFileSpec: the location of a file that
// need not exist. Shared by every copy of the location.
class OVFileSpecImp
{
public:
    virtual ~OVFileSpecImp() = default;

    // The containing folder; an implementation that names no location
    // answers an empty specification.
    virtual OVDirectorySpec GetDirectory() const { return OVDirectorySpec(); }
    virtual std::string GetName() const = 0;
    virtual std::string GetPath() const = 0;
    virtual bool Exists() const = 0;
    // Platforms without a lock on files answer false and ignore SetLocked.
    virtual bool IsLocked() const { return false; }
    virtual void SetLocked(bool /*locked*/) {}
    virtual bool IsEqual(const OVFileSpecImp& other) const = 0;
};
