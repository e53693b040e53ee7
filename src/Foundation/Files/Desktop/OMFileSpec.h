#pragma once

#include "OVFileSpecImp.h"

#include <string>

class OVDirectorySpec;

// The location of a file on the desktop file system. A specification made
// for a folder that does not exist has no location: path and name "", never
// existing, and no containing folder.
class OMFileSpec : public OVFileSpecImp
{
public:
    // A "file://" URL string or a path in the platform's syntax.
    explicit OMFileSpec(const std::string& path);
    // The file of that name in the folder, when the folder exists.
    OMFileSpec(const OVDirectorySpec& directory, const std::string& name);
    ~OMFileSpec() override;

    // The location without its last component.
    OVDirectorySpec GetDirectory() const override;
    std::string GetName() const override;
    std::string GetPath() const override;
    // An item of any kind is there.
    bool Exists() const override;
    // A locked file is one nobody may write to: no write permission bit is
    // set. Throws OVFileException when the item cannot be examined.
    bool IsLocked() const override;
    // Clears every write permission bit, or gives the owner write permission
    // back. Throws OVFileException on failure.
    void SetLocked(bool locked) override;
    // Throws std::bad_cast for another kind of implementation.
    bool IsEqual(const OVFileSpecImp& other) const override;

private:
    std::string mLocation;
};
