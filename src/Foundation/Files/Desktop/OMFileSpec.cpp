/*
 * Turns text, or a folder and name, into one location string at construction; later queries work
 * on that string and reach the disk through stat and chmod. Nothing about the file is cached, so
 * existence and lock state are read afresh on each call. Failed system calls go through
 * ThrowFileError, except in Exists, which answers false.
 */
#include "OMFileSpec.h"

#include "OMDirectorySpec.h"
#include "OMFileErrors.h"
#include "OMPathUtilities.h"
#include "OVDirectorySpec.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

constexpr mode_t kFileSpecWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

std::string LocationFromText(const std::string& text)
{
    std::string path;
    if (FileURLToPath(text, path))
        return path;
    return MakeLocationPath(text);
}

} // namespace

OMFileSpec::OMFileSpec(const std::string& path) : mLocation(LocationFromText(path)) {}

OMFileSpec::OMFileSpec(const OVDirectorySpec& directory, const std::string& name)
{
    if (directory.Exists())
        mLocation = AppendPathComponent(MakeLocationPath(directory.GetPath()), name);
}

OMFileSpec::~OMFileSpec() = default;

OVDirectorySpec OMFileSpec::GetDirectory() const
{
    const std::string parent = DeleteLastPathComponent(mLocation);
    if (parent.empty())
        return OVDirectorySpec();
    return OVDirectorySpec(new OMDirectorySpec(parent));
}

std::string OMFileSpec::GetName() const
{
    return GetLastPathComponent(mLocation);
}

std::string OMFileSpec::GetPath() const
{
    return mLocation;
}

bool OMFileSpec::Exists() const
{
    struct stat info;
    return !mLocation.empty() && ::stat(mLocation.c_str(), &info) == 0;
}

bool OMFileSpec::IsLocked() const
{
    struct stat info;
    if (mLocation.empty())
        ThrowFileError(ENOENT);
    if (::stat(mLocation.c_str(), &info) != 0)
        ThrowFileError(errno);
    return (info.st_mode & kFileSpecWriteBits) == 0;
}

void OMFileSpec::SetLocked(bool locked)
{
    struct stat info;
    if (mLocation.empty())
        ThrowFileError(ENOENT);
    if (::stat(mLocation.c_str(), &info) != 0)
        ThrowFileError(errno);
    const mode_t permissions = info.st_mode & 07777;
    // Mode 0664 locks to 0444 and unlocks to 0644, because write permission for group and others
    // is not remembered.
    const mode_t changed = locked ? (permissions & ~kFileSpecWriteBits) : (permissions | S_IWUSR);
    if (::chmod(mLocation.c_str(), changed) != 0)
        ThrowFileError(errno);
}

bool OMFileSpec::IsEqual(const OVFileSpecImp& other) const
{
    // Compares text alone, so two links to one file are unequal.
    return mLocation == dynamic_cast<const OMFileSpec&>(other).mLocation;
}
