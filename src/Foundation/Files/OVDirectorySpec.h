#pragma once

#include <memory>
#include <string>

class OVDirectorySpecImp;

// The location of a folder, which need not exist. Copies share one platform
// implementation; an empty specification has path "" and does not exist.
class OVDirectorySpec
{
public:
    OVDirectorySpec() = default;
    // Adopts the implementation.
    explicit OVDirectorySpec(OVDirectorySpecImp* imp);

    bool Exists() const;
    // Ends in "/"; "" when empty.
    std::string GetPath() const;

    // Never equal when either side is empty; equal at once when both share
    // one implementation; otherwise the implementations decide.
    bool operator==(const OVDirectorySpec& other) const;
    bool operator!=(const OVDirectorySpec& other) const { return !(*this == other); }

    // The implementation, or null when empty.
    OVDirectorySpecImp* Get() const { return mImp.get(); }

private:
    std::shared_ptr<OVDirectorySpecImp> mImp;
};
