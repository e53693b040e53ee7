/*
 * Carries out folder operations with POSIX calls on paths built from the folder's location and a
 * child name. Failures are not thrown: they come back as false or as an object without a location,
 * except that GetFile always returns a file object for the path.
 */
#include "OMDirectory.h"

#include "OMDirectorySpec.h"
#include "OMFile.h"
#include "OMPathUtilities.h"
#include "OVDirectory.h"
#include "OVFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

OVDirectory MakeDirectory(const std::string& location)
{
    if (location.empty())
        return OVDirectory(new OMDirectory(OVDirectorySpec()));
    return OVDirectory(new OMDirectory(OVDirectorySpec(new OMDirectorySpec(location))));
}

} // namespace

OMDirectory::OMDirectory(const OVDirectorySpec& spec) : OVDirectoryImp(spec) {}

OMDirectory::~OMDirectory() = default;

std::string OMDirectory::GetLocation() const
{
    return MakeLocationPath(GetPath());
}

// Asking for a file also creates it, empty, when nothing is found under the name. A failed
// creation is not reported here; the caller notices it when using the returned file.
OVFile OMDirectory::GetFile(const std::string& name, int /*fileType*/)
{
    const std::string location = AppendPathComponent(GetLocation(), name);
    struct stat info;
    if (!location.empty() && ::stat(location.c_str(), &info) != 0) {
        // Exclusive, so that a file made meanwhile by someone else is kept.
        const int descriptor =
            ::open(location.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            ::close(descriptor);
    }
    return OVFile(new OMFile(location));
}

bool OMDirectory::DeleteFile(const std::string& name)
{
    const std::string location = AppendPathComponent(GetLocation(), name);
    // lstat looks at the link itself, so a link whose target is gone can still be deleted.
    struct stat info;
    if (location.empty() || ::lstat(location.c_str(), &info) != 0)
        return false;
    // A folder goes only when it is empty.
    return std::remove(location.c_str()) == 0;
}

std::string OMDirectory::GetName() const
{
    return GetLastPathComponent(GetLocation());
}

OVDirectory OMDirectory::GetSubdirectory(const std::string& name)
{
    return MakeDirectory(AppendPathComponent(GetLocation(), name));
}

OVDirectory OMDirectory::CreateSubdirectory(const std::string& name)
{
    const std::string location = AppendPathComponent(GetLocation(), name);
    if (location.empty())
        return MakeDirectory(std::string());
    // Creating first and examining the failure afterwards leaves no gap between a check and the
    // creation.
    if (::mkdir(location.c_str(), 0777) != 0) {
        struct stat info;
        // errno is tested first because the stat call may overwrite it.
        const bool folderThere =
            errno == EEXIST && ::stat(location.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        if (!folderThere)
            return MakeDirectory(std::string());
    }
    return MakeDirectory(location);
}

bool OMDirectory::IsWritable() const
{
    const std::string location = GetLocation();
    struct stat info;
    // The mode bits are tested besides access because access grants root writing regardless of
    // them: a folder with mode 0555 is not writable here, even for root.
    return !location.empty() && ::stat(location.c_str(), &info) == 0 &&
           (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           ::access(location.c_str(), W_OK) == 0;
}
