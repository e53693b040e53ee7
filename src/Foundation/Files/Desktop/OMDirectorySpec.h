#pragma once

#include "OVDirectorySpecImp.h"

#include <string>

// The location of a folder on the desktop file system. Its path always ends
// in "/"; a specification made from "" has no location: path "", never
// existing.
class OMDirectorySpec : public OVDirectorySpecImp
{
public:
    // The path taken as a folder; relative paths are taken from the current
    // folder.
    explicit OMDirectorySpec(const std::string& path);
    ~OMDirectorySpec() override;

    // A folder is there (a link to one counts).
    bool Exists() const override;
    // The location followed by "/"; "" without a location.
    std::string GetPath() const override;
    // Throws std::bad_cast for another kind of implementation.
    bool IsEqual(const OVDirectorySpecImp& other) const override;

    // The last path component.
    std::string GetName() const;
    // The location without the closing "/"; "" without a location.
    const std::string& GetLocation() const { return mLocation; }

private:
    std::string mLocation;
};
