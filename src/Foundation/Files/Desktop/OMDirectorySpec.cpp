#include "OMDirectorySpec.h"

#include "OMPathUtilities.h"

#include <sys/stat.h>

OMDirectorySpec::OMDirectorySpec(const std::string& path) : mLocation(MakeLocationPath(path)) {}

OMDirectorySpec::~OMDirectorySpec() = default;

bool OMDirectorySpec::Exists() const
{
    struct stat info;
    return !mLocation.empty() && ::stat(mLocation.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string OMDirectorySpec::GetPath() const
{
    // The root keeps its own separator too ("//"), as every folder path is
    // its location followed by one.
    return mLocation.empty() ? std::string() : mLocation + "/";
}

bool OMDirectorySpec::IsEqual(const OVDirectorySpecImp& other) const
{
    return mLocation == dynamic_cast<const OMDirectorySpec&>(other).mLocation;
}

std::string OMDirectorySpec::GetName() const
{
    return GetLastPathComponent(mLocation);
}
