#include "StFileReplacement.h"

#include "FileCalls.h"
#include "OVDiskFullException.h"
#include "OVFile.h"
#include "OVFileException.h"
#include "OVFileSpec.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

namespace {

constexpr int kNameAttempts = 1000;
constexpr char kReplacementSuffix[] = ".saving";
constexpr mode_t kAnyWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

[[noreturn]] void ThrowReplacementError(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        throw OVDiskFullException(error);
    throw OVFileException(error != 0 ? error : EIO);
}

// Hidden, and numbered so that two saves of one file never meet.
std::filesystem::path NumberedPathBeside(const std::filesystem::path& target)
{
    static std::minstd_rand sNumbers(std::random_device{}());
    return target.parent_path() / ("." + target.filename().string() + "." +
                                   std::to_string(sNumbers()) + kReplacementSuffix);
}

// The file a link points to, so that the link stays a link.
std::string FollowLinks(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    std::error_code error;
    const std::filesystem::path followed = std::filesystem::weakly_canonical(path, error);
    return error ? path : followed.string();
}

// Refuses a file the user may not write or has locked: a rename would
// replace it all the same. A missing target is fine; a folder is refused by
// the rename.
void CheckTarget(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return;
    if ((info.st_mode & kAnyWriteBits) == 0)
        throw OVFileException(EACCES);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT)
        throw OVFileException(errno);
}

void CloseOrThrow(int descriptor)
{
    if (FileCallClose(descriptor) != 0 && errno != EINTR)
        ThrowReplacementError(errno);
}

} // namespace

StFileReplacement::StFileReplacement(const std::string& targetPath, mode_t newFileMode)
    : mTargetPath(FollowLinks(targetPath))
{
    CheckTarget(mTargetPath);
    RemoveLeftovers();
    const std::filesystem::path target(mTargetPath);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = NumberedPathBeside(target);
        // Exclusive creation: a name someone else takes meanwhile is skipped,
        // never shared.
        const int descriptor =
            FileCallOpen(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (descriptor >= 0) {
            mPath = candidate.string();
            try {
                CloseOrThrow(descriptor);
            } catch (...) {
                ::unlink(mPath.c_str());
                throw;
            }
            return;
        }
        if (errno != EEXIST)
            ThrowReplacementError(errno);
    }
    throw OVFileException(EEXIST);
}

StFileReplacement::~StFileReplacement()
{
    if (!mCommitted && !mPath.empty())
        ::unlink(mPath.c_str());
}

OVFile StFileReplacement::GetFile() const
{
    return OVFile(OVFileSpec(mPath));
}

void StFileReplacement::Write(const std::string& bytes)
{
    const int descriptor = FileCallOpen(mPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0)
        ThrowReplacementError(errno);
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = FileCallWrite(descriptor, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A file system that takes nothing and names no error is full.
            const int error = written == 0 ? ENOSPC : errno;
            FileCallClose(descriptor);
            ThrowReplacementError(error);
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    CloseOrThrow(descriptor);
}

void StFileReplacement::Commit()
{
    // The data reaches the disk before the name does: a crash after the
    // rename must find the whole new file, never an empty one.
    const int descriptor = FileCallOpen(mPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        ThrowReplacementError(errno);
    int result = 0;
    while ((result = FileCallSync(descriptor)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        const int error = errno;
        FileCallClose(descriptor);
        ThrowReplacementError(error);
    }
    CloseOrThrow(descriptor);

    std::error_code error;
    const std::filesystem::file_status old = std::filesystem::status(mTargetPath, error);
    if (!error && std::filesystem::exists(old)) {
        std::filesystem::permissions(mPath, old.permissions(), error);
        if (error)
            ThrowReplacementError(error.value());
    }
    if (FileCallRename(mPath.c_str(), mTargetPath.c_str()) != 0)
        ThrowReplacementError(errno);
    mCommitted = true;
    // The new file is whole and in place; a folder that cannot be flushed
    // only leaves the rename to the system's own write-back, so the save
    // stands.
    const std::filesystem::path folder = std::filesystem::path(mTargetPath).parent_path();
    FileCallSyncFolder(folder.empty() ? "." : folder.c_str());
}

bool StFileReplacement::IsReplacementName(const std::string& name, const std::string& targetName)
{
    const std::string head = "." + targetName + ".";
    const std::string tail = kReplacementSuffix;
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    for (std::size_t i = head.size(); i < name.size() - tail.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

std::string StFileReplacement::GetReplacedName(const std::string& name)
{
    const std::string tail = kReplacementSuffix;
    if (name.size() <= tail.size() + 1 || name[0] != '.')
        return std::string();
    const std::string::size_type numberDot = name.rfind('.', name.size() - tail.size() - 1);
    if (numberDot == std::string::npos || numberDot < 2)
        return std::string();
    const std::string target = name.substr(1, numberDot - 1);
    return IsReplacementName(name, target) ? target : std::string();
}

void StFileReplacement::RemoveLeftovers() const
{
    const std::filesystem::path target(mTargetPath);
    const std::string targetName = target.filename().string();
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (IsReplacementName(name, targetName) && entry.is_regular_file(ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}
