#pragma once

#include <string>
#include <vector>

// One saved version of a project, as the server lists it.
struct OVCorlanVersion
{
    std::string mVersion;
    std::string mDraftName;
    std::string mComment;
    std::string mSaveDate;
};

// The versions of the project whose history is shown.
struct OVCorlanVersionList
{
    std::vector<OVCorlanVersion> mVersions;
};
