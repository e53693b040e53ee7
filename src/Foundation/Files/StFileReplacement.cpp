#include "StFileReplacement.h"

#include "OVFile.h"
#include "OVFileException.h"
#include "OVFileSpec.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

constexpr int kNameAttempts = 1000;

// Hidden, and numbered so that two saves of one file never meet.
std::filesystem::path NumberedPathBeside(const std::filesystem::path& target)
{
    static std::minstd_rand sNumbers(std::random_device{}());
    return target.parent_path() /
           ("." + target.filename().string() + "." + std::to_string(sNumbers()) + ".saving");
}

} // namespace

StFileReplacement::StFileReplacement(const std::string& targetPath) : mTargetPath(targetPath)
{
    const std::filesystem::path target(targetPath);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate = NumberedPathBeside(target);
        // Exclusive creation: a name someone else takes meanwhile is skipped,
        // never shared.
        errno = 0;
        if (std::FILE* file = std::fopen(candidate.c_str(), "wbx")) {
            std::fclose(file);
            mPath = candidate.string();
            return;
        }
        if (errno != EEXIST)
            throw OVFileException(errno != 0 ? errno : EIO);
    }
    throw OVFileException(EEXIST);
}

StFileReplacement::~StFileReplacement()
{
    if (!mCommitted) {
        std::error_code error;
        std::filesystem::remove(mPath, error);
    }
}

OVFile StFileReplacement::GetFile() const
{
    return OVFile(OVFileSpec(mPath));
}

void StFileReplacement::Commit()
{
    std::error_code error;
    const std::filesystem::file_status old = std::filesystem::status(mTargetPath, error);
    if (!error && std::filesystem::exists(old)) {
        std::filesystem::permissions(mPath, old.permissions(), error);
        if (error)
            throw OVFileException(error.value());
    }
    error.clear();
    std::filesystem::rename(mPath, mTargetPath, error);
    if (error)
        throw OVFileException(error.value());
    mCommitted = true;
}
