/*
 * Checks the order and bookkeeping of directory walks over an in-memory tree, without touching the
 * disk. SetUp fills a map from folder paths to listings and installs a factory whose directories,
 * files and iteration states are fakes. An iteration state is a cursor over one folder's listing
 * and makes the object for its current entry, so the map alone decides what a walk can see. The
 * fakes refer to the fixture's map instead of copying it, so the map has to outlive the factory
 * and the walks.
 */
#include "OVDirectoryIterator.h"
#include "OVDirectory.h"
#include "OVDirectoryImp.h"
#include "OVDirectorySpecImp.h"
#include "OVFile.h"
#include "OVFileImp.h"
#include "OVFileSysObjIterator.h"
#include "OVFileSystemFactory.h"
#include "OVIterationState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// The walk's order and bookkeeping over an in-memory tree whose listing
// order is fixed, so that every step can be checked exactly.

struct DirectoryIteratorFakeEntry
{
    // The order of these members is the one used by the brace lists in SetUp: a name alone makes a
    // file, a following true makes a folder, and a second true makes a link.
    std::string name;
    bool isFolder = false;
    // Set together with isFolder for a link that leads to a folder; this flag is then what tells
    // it from a real folder.
    bool isLink = false;
};

namespace {

// Folder path (ending in "/") to its entries in listing order.
using FakeTree = std::map<std::string, std::vector<DirectoryIteratorFakeEntry>>;

// The path is used as a key of the tree exactly as given, so it needs its closing "/": "/r/"
// exists, "/r" does not.
class FakeDirectorySpec : public OVDirectorySpecImp
{
public:
    FakeDirectorySpec(const FakeTree& tree, std::string path) : mTree(tree), mPath(std::move(path))
    {}
    bool Exists() const override { return mTree.count(mPath) != 0; }
    std::string GetPath() const override { return mPath; }
    bool IsEqual(const OVDirectorySpecImp& other) const override
    {
        return mPath == other.GetPath();
    }

private:
    const FakeTree& mTree;
    std::string mPath;
};

// Entries come from the iteration state and not from this class, so most overrides here just
// answer with false or an empty object.
class FakeDirectory : public OVDirectoryImp
{
public:
    explicit FakeDirectory(const OVDirectorySpec& spec) : OVDirectoryImp(spec) {}
    OVFile GetFile(const std::string& name, int /*fileType*/) override
    {
        return GetFileObject(name);
    }
    bool DeleteFile(const std::string& /*name*/) override { return false; }
    std::string GetName() const override { return GetPath(); }
    OVDirectory GetSubdirectory(const std::string& /*name*/) override
    {
        return OVDirectory(OVDirectorySpec());
    }
    OVDirectory CreateSubdirectory(const std::string& /*name*/) override
    {
        return OVDirectory(OVDirectorySpec());
    }
    bool IsWritable() const override { return false; }
};

// Name and path are both the full path, so the tests tell files apart by GetPath.
class FakeFile : public OVFileImp
{
public:
    explicit FakeFile(std::string path) : mPath(std::move(path)) {}
    OVDirectorySpec GetDirectory() const override { return OVDirectorySpec(); }
    int GetFileType() const override { return 0; }
    bool IsWritable() const override { return false; }
    bool CopyTo(const OVFileSpec& /*destination*/, bool /*overwrite*/) override { return false; }
    std::string GetModificationDate() const override { return std::string(); }
    std::string GetName() const override { return mPath; }
    std::string GetPath() const override { return mPath; }
    bool IsEqual(const OVFileImp& other) const override { return mPath == other.GetPath(); }
    std::string FormatModificationDate(const std::string& /*format*/) const override
    {
        return std::string();
    }
    int CloseFork() override { return 0; }

private:
    std::string mPath;
};

// Starts before the first entry: mEntry is blank until MoveNext has returned true once, and keeps
// the last entry after MoveNext has returned false.
class FakeIterationState : public OVIterationState
{
public:
    FakeIterationState(const FakeTree& tree, const OVDirectory& directory)
        : OVIterationState(directory), mTree(tree)
    {}
    bool MoveNext() override
    {
        const auto folder = mTree.find(GetDirectory().GetPath());
        // A folder missing from the tree and a listing that is used up give the same answer. For
        // "/r/s/" with 3 entries, three calls succeed and the fourth finds mNext at 3 and returns
        // false.
        if (folder == mTree.end() || mNext >= folder->second.size())
            return false;
        // mNext is moved on at once, so it stands one past the entry held in mEntry.
        mEntry = folder->second[mNext++];
        return true;
    }
    OVDirectory* MakeDirectoryObject() override
    {
        // The added "/" turns the entry's path into a key of the tree: "/r/" and "s" become
        // "/r/s/".
        return new OVDirectory(OVDirectorySpec(new FakeDirectorySpec(mTree, CurrentPath() + "/")));
    }
    OVFile* MakeFileObject() override { return new OVFile(GetDirectory(), mEntry.name); }
    bool IsDirectory() override { return mEntry.isFolder; }
    bool IsSymbolicLink() override { return mEntry.isLink; }

private:
    std::string CurrentPath() const { return GetDirectory().GetPath() + mEntry.name; }

    const FakeTree& mTree;
    std::size_t mNext = 0;
    DirectoryIteratorFakeEntry mEntry;
};

// Every iteration state made here gets the same tree, so a walk that goes down into a subfolder
// finds its listing in the same map.
class IteratorTestFileSystemFactory : public OVFileSystemFactory
{
public:
    explicit IteratorTestFileSystemFactory(const FakeTree& tree) : mTree(tree) {}
    OVDirectoryImp* NewDirectory(const OVDirectorySpec& spec) override
    {
        return new FakeDirectory(spec);
    }
    OVFileSpecImp* NewFileSpec(const OVDirectorySpec& /*directory*/,
                               const std::string& /*name*/) override
    {
        return nullptr;
    }
    OVFileSpecImp* NewFileSpec(const std::string& /*path*/) override { return nullptr; }
    OVFileImp* NewFile(const OVDirectory& directory, const std::string& name) override
    {
        // The folder's path already ends in "/", so "/r/" and "a.txt" join to "/r/a.txt" without a
        // separator.
        return new FakeFile(directory.GetPath() + name);
    }
    OVIterationState* NewIterationState(const OVDirectory& directory) override
    {
        return new FakeIterationState(mTree, directory);
    }

private:
    const FakeTree& mTree;
};

} // namespace

class OVDirectoryIteratorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // /r/: a.txt, s/ (b.txt, e/ (empty), c.txt), link -> s (a link to a folder), z.txt
        mTree["/r/"] = {{"a.txt"}, {"s", true}, {"link", true, true}, {"z.txt"}};
        mTree["/r/s/"] = {{"b.txt"}, {"e", true}, {"c.txt"}};
        mTree["/r/s/e/"] = {};
        // The link gets a filled listing of its own, so a walk that wrongly entered it would yield
        // extra paths. Without this, such a mistake would look like an empty folder and pass
        // unnoticed.
        mTree["/r/link/"] = mTree["/r/s/"];
        // An empty listing is a folder that exists; a missing one, such as "/missing/", has no key
        // at all.
        mTree["/empty/"] = {};
        OVFileSystemFactory::SetInstance(new IteratorTestFileSystemFactory(mTree));
    }
    // Runs before the fixture's members are destroyed, so the factory goes while the tree it
    // refers to is still there.
    void TearDown() override { OVFileSystemFactory::DeleteInstance(); }

    OVDirectory Folder(const std::string& path)
    {
        return OVDirectory(OVDirectorySpec(new FakeDirectorySpec(mTree, path)));
    }

    // The paths a walk yields, with "/" after folders.
    static std::vector<std::string> Walk(OVDirectory& folder, bool recursive)
    {
        std::vector<std::string> paths;
        const OVDirectoryIterator end = folder.End();
        for (OVDirectoryIterator it = folder.Begin(recursive); it != end; it.Next()) {
            const OVFileSysObj* entry = it.GetCurrent();
            EXPECT_NE(entry, nullptr);
            // Ends a runaway walk after 101 paths; the overlong list then fails the caller's
            // comparison.
            if (entry == nullptr || paths.size() > 100)
                break;
            paths.push_back(entry->GetPath());
        }
        return paths;
    }

    FakeTree mTree;
};

TEST_F(OVDirectoryIteratorTest, RecursiveWalkIsPreOrderAndNeverEntersLinks)
{
    OVDirectory root = Folder("/r/");
    // After the empty e/ the walk goes back to /r/s/ for c.txt, and when that folder is used up,
    // to /r/ for link. The link itself is yielded, but no /r/link/b.txt follows.
    const std::vector<std::string> expected = {"/r/a.txt",   "/r/s/",    "/r/s/b.txt", "/r/s/e/",
                                               "/r/s/c.txt", "/r/link/", "/r/z.txt"};
    EXPECT_EQ(Walk(root, true), expected);
}

TEST_F(OVDirectoryIteratorTest, FlatWalkStaysInTheFolder)
{
    OVDirectory root = Folder("/r/");
    const std::vector<std::string> expected = {"/r/a.txt", "/r/s/", "/r/link/", "/r/z.txt"};
    EXPECT_EQ(Walk(root, false), expected);
}

TEST_F(OVDirectoryIteratorTest, EmptyOrMissingFolderBeginsAtItsEnd)
{
    for (const char* path : {"/empty/", "/missing/", "/r/s/e/"}) {
        OVDirectory folder = Folder(path);
        for (const bool recursive : {false, true}) {
            OVDirectoryIterator begin = folder.Begin(recursive);
            EXPECT_TRUE(begin == folder.End()) << path;
            EXPECT_EQ(begin.GetCurrent(), nullptr) << path;
        }
    }
}

TEST_F(OVDirectoryIteratorTest, EntriesYieldFilesAndFolders)
{
    OVDirectory root = Folder("/r/");
    OVDirectoryIterator it = root.Begin(false);
    ASSERT_NE(it.GetCurrent(), nullptr);
    EXPECT_TRUE(it.GetCurrent()->IsFile());
    it.Next();
    ASSERT_NE(it.GetCurrent(), nullptr);
    EXPECT_FALSE(it.GetCurrent()->IsFile());
    EXPECT_NE(dynamic_cast<const OVDirectory*>(it.GetCurrent()), nullptr);
}

TEST_F(OVDirectoryIteratorTest, EndBelongsToOneFolderObject)
{
    OVDirectory first = Folder("/empty/");
    // The two specs are equal by path, so only the identity of the folder objects can tell the
    // ends apart.
    OVDirectory second = Folder("/empty/");
    EXPECT_TRUE(first.End() == first.End());
    EXPECT_TRUE(first.Begin(true) == first.End());
    EXPECT_FALSE(first.Begin(true) == second.End()) << "same folder, other object";
    EXPECT_FALSE(first.End() == second.End());
}

TEST_F(OVDirectoryIteratorTest, RunningWalksCompareByEntry)
{
    OVDirectory root = Folder("/r/");
    OVDirectoryIterator one = root.Begin(false);
    // One walk is flat and the other recursive. Both yield a.txt and then s, and they would part
    // only after s, so the steps below stay where the walks agree.
    OVDirectoryIterator two = root.Begin(true);
    EXPECT_TRUE(one == two) << "both on a.txt";
    EXPECT_FALSE(one == root.End());
    EXPECT_FALSE(root.End() == one);
    two.Next();
    EXPECT_FALSE(one == two) << "a.txt against s";
    one.Next();
    EXPECT_TRUE(one == two);
}

TEST_F(OVDirectoryIteratorTest, CopiesShareTheWalk)
{
    OVDirectory root = Folder("/r/");
    OVDirectoryIterator original = root.Begin(false);
    OVDirectoryIterator copy = original;
    copy.Next();
    ASSERT_NE(original.GetCurrent(), nullptr);
    EXPECT_EQ(original.GetCurrent()->GetPath(), "/r/s/");
    // Compares pointers, not paths: the copy and the original hold the very same entry object.
    EXPECT_EQ(original.GetCurrent(), copy.GetCurrent());
}

TEST_F(OVDirectoryIteratorTest, NextAfterTheEndStaysEnded)
{
    OVDirectory root = Folder("/r/s/e/");
    OVDirectoryIterator it = root.Begin(true);
    ASSERT_TRUE(it == root.End());
    it.Next();
    EXPECT_TRUE(it == root.End());
    EXPECT_EQ(it.GetCurrent(), nullptr);
}

TEST_F(OVDirectoryIteratorTest, SkipLevelContinuesInTheParent)
{
    OVDirectory root = Folder("/r/");
    OVFileSysObjIterator walk(&root, true);
    // Start puts the walk on a.txt, the first entry, so two steps lead to s/b.txt.
    walk.Start(root);
    walk.Next(); // s
    walk.Next(); // s/b.txt
    ASSERT_NE(walk.GetCurrent(), nullptr);
    ASSERT_EQ(walk.GetCurrent()->GetPath(), "/r/s/b.txt");
    // Gives up the rest of /r/s/, here e/ and c.txt, and goes on with the entry after s in /r/,
    // which is the link.
    walk.SkipLevel();
    ASSERT_NE(walk.GetCurrent(), nullptr);
    EXPECT_EQ(walk.GetCurrent()->GetPath(), "/r/link/");
    // z.txt has not been visited yet, so it is Clear and not the end of the listing that finishes
    // the walk.
    walk.Clear();
    EXPECT_TRUE(walk.IsEnded());
    EXPECT_EQ(walk.GetCurrent(), nullptr);
}
