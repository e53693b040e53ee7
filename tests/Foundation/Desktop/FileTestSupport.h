#pragma once

#include "OMFileSystemFactory.h"
#include "OMStreamFactory.h"
#include "OVFileSystemFactory.h"
#include "OVStreamFactory.h"

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Shared helpers of the file tests: a real temporary folder per test and
// small readers and writers of whole files.

// A fresh folder from mkdtemp, removed with its contents at the end (write
// permission is given back first, so locked files go too).
class StTemporaryFolder
{
public:
    StTemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvane-g-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data()))
            ADD_FAILURE() << "mkdtemp failed";
        mPath = buffer.data();
    }
    ~StTemporaryFolder()
    {
        std::error_code error;
        for (auto it = std::filesystem::recursive_directory_iterator(mPath, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            ::chmod(it->path().c_str(), 0700);
        std::filesystem::remove_all(mPath, error);
    }
    StTemporaryFolder(const StTemporaryFolder&) = delete;
    StTemporaryFolder& operator=(const StTemporaryFolder&) = delete;

    // Without a closing "/".
    const std::string& GetPath() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// While it lives, this thread's file access is checked as an ordinary
// user's even when the tests run as root, so that permissions bite.
class StOrdinaryFileUser
{
public:
    StOrdinaryFileUser()
    {
        if (::geteuid() == 0) {
            mOld = ::setfsuid(65534);
            mChanged = true;
        }
    }
    ~StOrdinaryFileUser()
    {
        if (mChanged)
            ::setfsuid(static_cast<uid_t>(mOld));
    }
    StOrdinaryFileUser(const StOrdinaryFileUser&) = delete;
    StOrdinaryFileUser& operator=(const StOrdinaryFileUser&) = delete;

private:
    int mOld = 0;
    bool mChanged = false;
};

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool PathExists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Installs the desktop file-system and stream factories for one test, so
// that no other test's removal of the platform services matters.
class DesktopFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVFileSystemFactory::SetInstance(new OMFileSystemFactory);
        OVStreamFactory::SetInstance(new OMStreamFactory);
    }
    void TearDown() override
    {
        OVStreamFactory::DeleteInstance();
        OVFileSystemFactory::DeleteInstance();
    }

    StTemporaryFolder mFolder;
};
