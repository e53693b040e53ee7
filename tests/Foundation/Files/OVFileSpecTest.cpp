/*
 * Checks the value objects OVFileSpec and OVDirectorySpec, which pass questions on to an
 * implementation object and answer neutrally when they have none. The implementations used here
 * work on path strings alone, so no real file is needed. Most tests hand an implementation
 * straight to the constructor; only the test of the path and folder constructors installs a
 * factory, and it removes it again at its end.
 */
#include "OVFileSpec.h"

#include "OVDirectorySpecImp.h"
#include "OVFileSpecImp.h"
#include "OVFileSystemFactory.h"

#include <gtest/gtest.h>

namespace {

// The path should end in "/", because the factory below appends a file name to it without a
// separator.
class FileSpecTestDirectorySpecImp : public OVDirectorySpecImp
{
public:
    explicit FileSpecTestDirectorySpecImp(std::string path) : mPath(std::move(path)) {}
    bool Exists() const override { return true; }
    std::string GetPath() const override { return mPath; }
    bool IsEqual(const OVDirectorySpecImp& other) const override
    {
        return other.GetPath() == mPath;
    }

private:
    std::string mPath;
};

class FileSpecTestFileSpecImp : public OVFileSpecImp
{
public:
    // The counter belongs to the test and may be null; it lets a test see whether IsEqual was
    // asked at all.
    explicit FileSpecTestFileSpecImp(std::string path, int* equalityQuestions = nullptr)
        : mPath(std::move(path)), mEqualityQuestions(equalityQuestions)
    {}

    OVDirectorySpec GetDirectory() const override
    {
        // For "/scripts/Draft.ovx" the last "/" is at 8, so the first 9 characters, "/scripts/",
        // are the folder and the rest is the name. Without any "/", npos + 1 wraps to 0: the
        // folder is empty and the name is the whole path.
        return OVDirectorySpec(
            new FileSpecTestDirectorySpecImp(mPath.substr(0, mPath.rfind('/') + 1)));
    }
    std::string GetName() const override { return mPath.substr(mPath.rfind('/') + 1); }
    std::string GetPath() const override { return mPath; }
    bool Exists() const override { return true; }
    bool IsLocked() const override { return mLocked; }
    void SetLocked(bool locked) override { mLocked = locked; }
    bool IsEqual(const OVFileSpecImp& other) const override
    {
        if (mEqualityQuestions)
            ++*mEqualityQuestions;
        return other.GetPath() == mPath;
    }

private:
    std::string mPath;
    int* mEqualityQuestions;
    bool mLocked = false;
};

// Only the location makers are needed here.
class FileSpecTestFileSystemFactory : public OVFileSystemFactory
{
public:
    OVDirectoryImp* NewDirectory(const OVDirectorySpec&) override { return nullptr; }
    OVFileSpecImp* NewFileSpec(const OVDirectorySpec& directory, const std::string& name) override
    {
        return new FileSpecTestFileSpecImp(directory.GetPath() + name);
    }
    OVFileSpecImp* NewFileSpec(const std::string& path) override
    {
        return new FileSpecTestFileSpecImp(path);
    }
    OVFileImp* NewFile(const OVDirectory&, const std::string&) override { return nullptr; }
    OVIterationState* NewIterationState(const OVDirectory&) override { return nullptr; }
};

TEST(OVFileSpecTest, EmptySpecificationAnswersNeutrally)
{
    OVFileSpec spec;
    EXPECT_FALSE(spec.Exists());
    EXPECT_EQ(spec.GetPath(), "");
    EXPECT_EQ(spec.GetName(), "");
    EXPECT_EQ(spec.GetDirectory().Get(), nullptr);
    EXPECT_EQ(spec.GetDirectory().GetPath(), "");
    spec.SetLocked(true);
    // The lock set just before had no implementation to go to, so it is dropped without an error.
    EXPECT_FALSE(spec.IsLocked());
    EXPECT_EQ(spec.Get(), nullptr);
}

TEST(OVFileSpecTest, ForwardsToItsImplementation)
{
    // The raw pointer is kept only to check that Get returns this same object.
    auto* imp = new FileSpecTestFileSpecImp("/scripts/Draft.ovx");
    OVFileSpec spec(imp);
    EXPECT_EQ(spec.Get(), imp);
    EXPECT_TRUE(spec.Exists());
    EXPECT_EQ(spec.GetPath(), "/scripts/Draft.ovx");
    EXPECT_EQ(spec.GetName(), "Draft.ovx");
    EXPECT_EQ(spec.GetDirectory().GetPath(), "/scripts/");

    OVFileSpec copy = spec;
    copy.SetLocked(true);
    // The copy shares the implementation, so a lock set through it shows in the original.
    EXPECT_TRUE(spec.IsLocked());
}

TEST(OVFileSpecTest, Equality)
{
    int questions = 0;
    OVFileSpec draft(new FileSpecTestFileSpecImp("/scripts/Draft.ovx", &questions));
    OVFileSpec sameDraft(new FileSpecTestFileSpecImp("/scripts/Draft.ovx"));
    OVFileSpec other(new FileSpecTestFileSpecImp("/scripts/Other.ovx"));

    // An empty spec equals nothing, not even another empty one, so comparing with OVFileSpec()
    // cannot tell whether a spec is empty; Get() returning null can.
    EXPECT_FALSE(OVFileSpec() == OVFileSpec());
    EXPECT_TRUE(OVFileSpec() != OVFileSpec());
    EXPECT_FALSE(draft == OVFileSpec());
    EXPECT_FALSE(OVFileSpec() == draft);

    const OVFileSpec copy = draft;
    EXPECT_TRUE(draft == copy);
    // A copy has the same implementation object, which settles equality without a call to IsEqual.
    EXPECT_EQ(questions, 0);

    EXPECT_TRUE(draft == sameDraft);
    EXPECT_FALSE(draft == other);
    EXPECT_TRUE(draft != other);
    // One question for each of the three comparisons above, the != included. Only draft carries
    // the counter, so it was the left side's implementation that was asked.
    EXPECT_EQ(questions, 3);
}

TEST(OVFileSpecTest, PathAndFolderConstructorsGoThroughTheFactory)
{
    // The instance is shared by the whole process, so it must be removed before the test ends. The
    // checks are EXPECTs, which let the test run on to DeleteInstance even when one fails.
    OVFileSystemFactory::SetInstance(new FileSpecTestFileSystemFactory);

    const OVFileSpec fromPath("/scripts/Draft.ovx");
    EXPECT_EQ(fromPath.GetPath(), "/scripts/Draft.ovx");

    const OVDirectorySpec folder(new FileSpecTestDirectorySpecImp("/scripts/"));
    const OVFileSpec inFolder(folder, "Draft.ovx");
    EXPECT_EQ(inFolder.GetPath(), "/scripts/Draft.ovx");
    // The two specs have separate implementations, so they are equal by path and not by identity.
    EXPECT_TRUE(inFolder == fromPath);

    OVFileSystemFactory::DeleteInstance();
}

TEST(OVFileSpecTest, DirectorySpecificationEquality)
{
    const OVDirectorySpec scripts(new FileSpecTestDirectorySpecImp("/scripts/"));
    const OVDirectorySpec sameScripts(new FileSpecTestDirectorySpecImp("/scripts/"));
    const OVDirectorySpec other(new FileSpecTestDirectorySpecImp("/other/"));
    const OVDirectorySpec copy = scripts;

    EXPECT_TRUE(scripts == copy);
    EXPECT_TRUE(scripts == sameScripts);
    EXPECT_TRUE(scripts != other);
    // The same rule as for file specs: without an implementation, a spec equals nothing.
    EXPECT_FALSE(OVDirectorySpec() == OVDirectorySpec());
    EXPECT_FALSE(scripts == OVDirectorySpec());
    EXPECT_FALSE(OVDirectorySpec().Exists());
    EXPECT_EQ(OVDirectorySpec().GetPath(), "");
}

} // namespace
