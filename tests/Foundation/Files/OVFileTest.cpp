/*
 * Exercises files and folders without touching a disk, by installing a factory whose products are
 * in-memory fakes. The fixture installs a new factory before each test and calls DeleteInstance
 * afterwards; folders built from a spec in between get their implementation from it. The fake
 * folder adds an entry to the factory's call list when GetFile or CreateSubdirectory reaches it,
 * so a test can tell an operation that got to the platform from one settled earlier. Paths are
 * plain joins of text, so the folder paths must end in a slash.
 */
#include "OVFile.h"
#include "OVDirectory.h"
#include "OVDirectoryImp.h"
#include "OVDirectorySpecImp.h"
#include "OVFileImp.h"
#include "OVFileSpec.h"
#include "OVFileSystemFactory.h"
#include "OVFileType.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class FileTestDirectorySpecImp : public OVDirectorySpecImp
{
public:
    FileTestDirectorySpecImp(std::string path, bool exists)
        : mPath(std::move(path)), mExists(exists)
    {}
    bool Exists() const override { return mExists; }
    std::string GetPath() const override { return mPath; }
    // Existence is left out of the comparison: specs for "/scripts/" built with true and with
    // false are equal.
    bool IsEqual(const OVDirectorySpecImp& other) const override
    {
        return other.GetPath() == mPath;
    }

private:
    std::string mPath;
    bool mExists;
};

class FakeFileImp : public OVFileImp
{
public:
    explicit FakeFileImp(std::string path) : mPath(std::move(path)) {}
    OVDirectorySpec GetDirectory() const override { return OVDirectorySpec(); }
    int GetFileType() const override { return GetFileTypeFromExtension(); }
    bool IsWritable() const override { return true; }
    bool CopyTo(const OVFileSpec&, bool) override { return false; }
    std::string GetModificationDate() const override { return FormatModificationDate(""); }
    // For "/scripts/Draft.ovx" the last slash is at 8, so the name starts at 9. Without a slash,
    // npos + 1 wraps to 0 and the whole path is the name.
    std::string GetName() const override { return mPath.substr(mPath.rfind('/') + 1); }
    std::string GetPath() const override { return mPath; }
    bool IsEqual(const OVFileImp& other) const override { return other.GetPath() == mPath; }
    std::string FormatModificationDate(const std::string& format) const override { return format; }
    int CloseFork() override { return 0; }

private:
    std::string mPath;
};

// Records which child operations reach the platform.
class FakeDirectoryImp : public OVDirectoryImp
{
public:
    FakeDirectoryImp(const OVDirectorySpec& spec, std::vector<std::string>& calls)
        : OVDirectoryImp(spec), mCalls(calls)
    {}
    // Logs the call before handing over to GetFileObject, so a file fetched through GetFileObject
    // directly leaves no entry. The type argument is ignored.
    OVFile GetFile(const std::string& name, int) override
    {
        mCalls.push_back("GetFile " + name);
        return GetFileObject(name);
    }
    bool DeleteFile(const std::string&) override { return false; }
    std::string GetName() const override { return "name"; }
    OVDirectory GetSubdirectory(const std::string&) override
    {
        return OVDirectory(OVDirectorySpec());
    }
    // The new folder counts as existing and its path gets the closing slash that later joins need:
    // "/scripts/" and "child" give "/scripts/child/".
    OVDirectory CreateSubdirectory(const std::string& name) override
    {
        mCalls.push_back("CreateSubdirectory " + name);
        return OVDirectory(
            OVDirectorySpec(new FileTestDirectorySpecImp(GetPath() + name + "/", true)));
    }
    bool IsWritable() const override { return true; }

private:
    // Refers to the factory's own list, so a folder must not make these calls once the factory is
    // gone.
    std::vector<std::string>& mCalls;
};

class FileTestFileSystemFactory : public OVFileSystemFactory
{
public:
    OVDirectoryImp* NewDirectory(const OVDirectorySpec& spec) override
    {
        return new FakeDirectoryImp(spec, mCalls);
    }
    OVFileSpecImp* NewFileSpec(const OVDirectorySpec&, const std::string&) override
    {
        return nullptr;
    }
    OVFileSpecImp* NewFileSpec(const std::string&) override { return nullptr; }
    OVFileImp* NewFile(const OVDirectory& directory, const std::string& name) override
    {
        return new FakeFileImp(directory.GetPath() + name);
    }
    OVIterationState* NewIterationState(const OVDirectory&) override { return nullptr; }

    // Shared by the folders this factory makes, in call order. It starts empty in each test
    // because SetUp builds a new factory.
    std::vector<std::string> mCalls;
};

class OVFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture keeps this pointer only to read the call list; it hands the factory to
        // SetInstance and never deletes it itself.
        mFactory = new FileTestFileSystemFactory;
        OVFileSystemFactory::SetInstance(mFactory);
    }
    void TearDown() override { OVFileSystemFactory::DeleteInstance(); }

    static OVDirectory Folder(const std::string& path, bool exists)
    {
        return OVDirectory(OVDirectorySpec(new FileTestDirectorySpecImp(path, exists)));
    }

    FileTestFileSystemFactory* mFactory = nullptr;
};

TEST_F(OVFileTest, FileTypeFromTheExtensionOfTheWholePath)
{
    // Upper-case "OVX" and "TXT" count here, whereas OVFileTypeRegistry matches extensions exactly
    // and answers kFileTypeUnknown for "OVX".
    const struct
    {
        const char* path;
        int type;
    } cases[] = {
        {"/Users/x/Script.OVX", kFileTypeOvx},
        {"/Users/x/Draft.ovr", kFileTypeOvr},
        {"/Users/x/notes.TXT", kFileTypeTxt},
        {"/Users/x/README", kFileTypeUnknown},
        // The period of the folder name is the last one: "y/file" is no type.
        {"/Users/x.y/file", kFileTypeUnknown},
        {"README", kFileTypeUnknown},
        {"/Users/x/trailing.", kFileTypeUnknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FakeFileImp(c.path).GetFileTypeFromExtension(), c.type) << c.path;
}

TEST_F(OVFileTest, FilesAndFoldersTellThemselvesApart)
{
    OVDirectory folder = Folder("/scripts/", true);
    const OVFile file(folder, "Draft.ovx");

    EXPECT_EQ(folder.GetFileType(), kFileTypeFolder);
    EXPECT_FALSE(folder.IsFile());
    EXPECT_TRUE(file.IsFile());
    EXPECT_EQ(file.GetFileType(), kFileTypeOvx);
    EXPECT_EQ(file.GetPath(), "/scripts/Draft.ovx");
    EXPECT_EQ(file.GetFileName(), "Draft.ovx");
    EXPECT_EQ(folder.GetPath(), "/scripts/");

    // Checked from both sides, since each call runs the comparison of a different class.
    EXPECT_FALSE(file.IsEqual(folder));
    EXPECT_FALSE(folder.IsEqual(file));
    EXPECT_TRUE(file.IsEqual(OVFile(folder, "Draft.ovx")));
    EXPECT_FALSE(file.IsEqual(OVFile(folder, "Other.ovx")));
    EXPECT_TRUE(folder.IsEqual(Folder("/scripts/", false)));
    EXPECT_FALSE(folder.IsEqual(Folder("/other/", true)));
}

TEST_F(OVFileTest, FileOperationsForward)
{
    // The implementation is passed in directly, so the factory plays no part in making this file.
    OVFile file(new FakeFileImp("/scripts/Draft.ovx"));
    // The fake returns the format it is given, so getting "yyyy" back shows that the argument
    // arrived unchanged.
    EXPECT_EQ(file.FormatModificationDate("yyyy"), "yyyy");
    // The interface's own OpenFork answers failure.
    EXPECT_EQ(file.Open(false), 1);
    EXPECT_FALSE(file.CopyTo(OVFileSpec(), true));
}

TEST_F(OVFileTest, CreateSubdirectoryNeedsAnExistingParent)
{
    // A parent whose spec does not exist yields a folder with an empty path, and the empty call
    // list shows that the request stopped before the fake's CreateSubdirectory.
    OVDirectory missing = Folder("/missing/", false);
    const OVDirectory child = missing.CreateSubdirectory("child");
    EXPECT_EQ(child.GetPath(), "");
    EXPECT_FALSE(child.GetDirectory().Exists());
    EXPECT_TRUE(mFactory->mCalls.empty());

    OVDirectory existing = Folder("/scripts/", true);
    EXPECT_EQ(existing.CreateSubdirectory("child").GetPath(), "/scripts/child/");
    EXPECT_EQ(mFactory->mCalls, std::vector<std::string>{"CreateSubdirectory child"});
}

TEST_F(OVFileTest, GetFileObjectNeverAsksForCreation)
{
    // Both calls give the same path, but only GetFile reaches the fake's logging method, so the
    // list goes from empty to one entry.
    OVDirectory folder = Folder("/scripts/", true);
    EXPECT_EQ(folder.GetFileObject("a.txt").GetPath(), "/scripts/a.txt");
    EXPECT_TRUE(mFactory->mCalls.empty());
    EXPECT_EQ(folder.GetFile("a.txt", kFileTypeTxt).GetPath(), "/scripts/a.txt");
    EXPECT_EQ(mFactory->mCalls, std::vector<std::string>{"GetFile a.txt"});
}

} // namespace
