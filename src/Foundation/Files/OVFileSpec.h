#pragma once

#include "OVDirectorySpec.h"

#include <memory>
#include <string>

class OVFileSpecImp;

// The location of a file, which need not exist. Copies share one platform
// implementation; an empty specification answers every query neutrally.
class OVFileSpec
{
public:
    OVFileSpec() = default;
    // A path in the platform's syntax (a file URL string is accepted too),
    // through the file-system factory.
    explicit OVFileSpec(const std::string& path);
    // The file of that name in that folder, through the file-system factory.
    OVFileSpec(const OVDirectorySpec& directory, const std::string& name);
    // Adopts the implementation.
    explicit OVFileSpec(OVFileSpecImp* imp);

    bool Exists() const;
    std::string GetPath() const;
    std::string GetName() const;
    // The containing folder; empty when this location is.
    OVDirectorySpec GetDirectory() const;
    bool IsLocked() const;
    void SetLocked(bool locked);

    // Never equal when either side is empty; equal at once when both share
    // one implementation; otherwise the implementations decide.
    bool operator==(const OVFileSpec& other) const;
    bool operator!=(const OVFileSpec& other) const { return !(*this == other); }

    // The implementation, or null when empty.
    OVFileSpecImp* Get() const { return mImp.get(); }

private:
    std::shared_ptr<OVFileSpecImp> mImp;
};
