/*
 * Checks folder iteration against real files, folders and links made below the fixture's temporary
 * folder. A test builds its tree with the Make helpers, wraps a path in an OVDirectory and, in the
 * tree tests, lets Walk turn the iteration into relative path strings. Such lists are sorted
 * before they are compared, and order is checked only where the walk itself fixes it: between a
 * folder and what follows it. The last tests are about iterator identity, where copies share one
 * walk and an end matches only the folder object it came from.
 */
#include "FileTestSupport.h"

#include "OMDirectorySpec.h"
#include "OVDirectory.h"
#include "OVDirectoryIterator.h"
#include "OVFile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Walks over real folders: the platform lists in its own order, so the
// checks are about membership and about what follows a folder.

class OMIterationStateTest : public DesktopFileTest
{
protected:
    // The path need not name a folder: tests also pass a missing one and a plain file, and expect
    // a walk that is over at once.
    OVDirectory Folder(const std::string& path)
    {
        return OVDirectory(OVDirectorySpec(new OMDirectorySpec(path)));
    }
    void MakeFolder(const std::string& name)
    {
        // create_directory makes a single level and returns false for a folder that is already
        // there, so parents come first and a repeated name fails. The ASSERT leaves only this
        // helper; the calling test goes on.
        ASSERT_TRUE(std::filesystem::create_directory(mFolder / name)) << name;
    }
    void MakeFile(const std::string& name) { WriteWholeFile(mFolder / name, "x"); }
    void MakeLink(const std::string& target, const std::string& name)
    {
        // The target is stored as written and need not exist. A relative one is resolved from the
        // folder that holds the link, not from the root of the tree.
        ASSERT_EQ(::symlink(target.c_str(), (mFolder / name).c_str()), 0) << name;
    }

    // The paths below the temporary folder that a walk yields, folders with
    // a closing "/"; stops at 100 entries so that a walk without end fails.
    std::vector<std::string> Walk(OVDirectory& folder, bool recursive)
    {
        std::vector<std::string> paths;
        const std::string prefix = mFolder.GetPath() + "/";
        // The end has to come from this same folder object, since the end of another object would
        // never compare equal.
        const OVDirectoryIterator end = folder.End();
        for (OVDirectoryIterator it = folder.Begin(recursive); it != end; it.Next()) {
            const OVFileSysObj* entry = it.GetCurrent();
            if (entry == nullptr) {
                // ASSERT macros need a function returning void, so here the failure is recorded
                // and the loop is left by hand.
                ADD_FAILURE() << "a running walk without an entry";
                break;
            }
            // Checked before the push, so a walk of exactly 100 entries still passes and the 101st
            // is the one that fails.
            if (paths.size() == 100) {
                ADD_FAILURE() << "the walk does not end";
                break;
            }
            const std::string path = entry->GetPath();
            // With position 0, rfind can match only at the start, so a result of 0 means that the
            // path begins with the prefix. The substr below relies on this, as it cuts by length
            // alone.
            EXPECT_EQ(path.rfind(prefix, 0), 0u) << path;
            paths.push_back(path.substr(prefix.size()));
        }
        return paths;
    }
    static std::vector<std::string> Sorted(std::vector<std::string> paths)
    {
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    static std::size_t IndexOf(const std::vector<std::string>& paths, const std::string& path)
    {
        // Gives paths.size() when the path is not in the list, so callers check the result before
        // they use it as an index.
        return static_cast<std::size_t>(std::find(paths.begin(), paths.end(), path) -
                                        paths.begin());
    }
};

TEST_F(OMIterationStateTest, RecursiveWalkYieldsAFolderRightBeforeItsContents)
{
    MakeFile("a.txt");
    MakeFolder("s");
    MakeFile("s/b.txt");
    OVDirectory root = Folder(mFolder.GetPath());

    const std::vector<std::string> recursive = Walk(root, true);
    EXPECT_EQ(Sorted(recursive), (std::vector<std::string>{"a.txt", "s/", "s/b.txt"}));
    const std::size_t folder = IndexOf(recursive, "s/");
    // Covers both a missing "s/" and one without a successor: in a list of 3, index 3 gives 4 and
    // index 2 gives 3, and neither is below 3.
    ASSERT_LT(folder + 1, recursive.size());
    // Safe to pin down in any listing order, because b.txt is the only entry of s.
    EXPECT_EQ(recursive[folder + 1], "s/b.txt");

    EXPECT_EQ(Sorted(Walk(root, false)), (std::vector<std::string>{"a.txt", "s/"}));
}

TEST_F(OMIterationStateTest, EmptySubfolderIsYieldedAndTheWalkGoesOnInItsParent)
{
    MakeFolder("s");
    MakeFolder("s/e");
    MakeFile("s/c.txt");
    MakeFile("z.txt");
    OVDirectory root = Folder(mFolder.GetPath());

    const std::vector<std::string> walk = Walk(root, true);
    EXPECT_EQ(Sorted(walk), (std::vector<std::string>{"s/", "s/c.txt", "s/e/", "z.txt"}));
    const std::size_t empty = IndexOf(walk, "s/e/");
    ASSERT_LT(empty, walk.size());
    // After the empty folder comes its parent's next entry or, when it was
    // the last one there, the grandparent's.
    if (empty + 1 < walk.size()) {
        EXPECT_TRUE(walk[empty + 1] == "s/c.txt" || walk[empty + 1] == "z.txt");
    }
}

TEST_F(OMIterationStateTest, EmptyMissingOrNoFolderBeginsAtItsEnd)
{
    MakeFolder("empty");
    for (const std::string& path : {mFolder / "empty", mFolder / "missing", std::string()}) {
        OVDirectory folder = Folder(path);
        for (const bool recursive : {false, true}) {
            const OVDirectoryIterator begin = folder.Begin(recursive);
            EXPECT_TRUE(begin == folder.End()) << path;
            EXPECT_EQ(begin.GetCurrent(), nullptr) << path;
        }
    }
    // A plain file is no folder to list.
    MakeFile("plain");
    OVDirectory file = Folder(mFolder / "plain");
    EXPECT_TRUE(file.Begin(true) == file.End());
}

TEST_F(OMIterationStateTest, EntriesAreFilesAndFoldersOfTheirOwnKind)
{
    MakeFile("Script.ovx");
    MakeFolder("Sub");
    OVDirectory root = Folder(mFolder.GetPath());
    int files = 0;
    int folders = 0;
    const OVDirectoryIterator end = root.End();
    for (OVDirectoryIterator it = root.Begin(false); it != end; it.Next()) {
        const OVFileSysObj* entry = it.GetCurrent();
        ASSERT_NE(entry, nullptr);
        if (entry->IsFile()) {
            ++files;
            // IsFile is only the entry's own claim; the cast checks that the object really has the
            // matching class.
            ASSERT_NE(dynamic_cast<const OVFile*>(entry), nullptr);
            EXPECT_EQ(entry->GetName(), "Script.ovx");
            EXPECT_EQ(entry->GetPath(), mFolder / "Script.ovx");
            EXPECT_EQ(entry->GetFileType(), 6);
        } else {
            ++folders;
            ASSERT_NE(dynamic_cast<const OVDirectory*>(entry), nullptr);
            // A folder's name comes without the closing "/" that its path carries.
            EXPECT_EQ(entry->GetName(), "Sub");
            EXPECT_EQ(entry->GetPath(), mFolder / "Sub/");
            EXPECT_EQ(entry->GetFileType(), 27);
        }
    }
    EXPECT_EQ(files, 1);
    EXPECT_EQ(folders, 1);
}

TEST_F(OMIterationStateTest, HiddenEntriesAndUtf8NamesComeAsTheyAre)
{
    MakeFile(".DS_Store");
    MakeFolder(".hidden");
    MakeFile(".hidden/.inner");
    // Not Mac OS Roman: the bytes must pass through unconverted.
    MakeFile("Caf\xC3\xA9 \xE2\x9C\x93.txt");
    OVDirectory root = Folder(mFolder.GetPath());
    // Sorting goes by bytes, so names starting with "." (0x2E) come before "C" (0x43), and "D"
    // comes before "h".
    EXPECT_EQ(Sorted(Walk(root, true)),
              (std::vector<std::string>{".DS_Store", ".hidden/", ".hidden/.inner",
                                        "Caf\xC3\xA9 \xE2\x9C\x93.txt"}));
}

TEST_F(OMIterationStateTest, LinkCycleEndsAndLinkedFoldersAreNotEntered)
{
    MakeFolder("s");
    MakeFile("s/b.txt");
    // s/up points back at the root, s/self at s itself: following either loops.
    MakeLink(mFolder.GetPath(), "s/up");
    MakeLink(".", "s/self");
    MakeLink("s/b.txt", "file-link");
    MakeLink("nowhere", "dangling");
    OVDirectory root = Folder(mFolder.GetPath());

    const std::vector<std::string> walk = Walk(root, true);
    // Links to folders get the closing "/" of a folder, but nothing below them is listed. The
    // dangling link is still yielded, without a slash, like the link to a file.
    EXPECT_EQ(Sorted(walk), (std::vector<std::string>{"dangling", "file-link", "s/", "s/b.txt",
                                                      "s/self/", "s/up/"}));
}

TEST_F(OMIterationStateTest, CopiesOfAnIteratorShareTheWalk)
{
    MakeFile("one");
    MakeFile("two");
    OVDirectory root = Folder(mFolder.GetPath());
    OVDirectoryIterator original = root.Begin(false);
    ASSERT_NE(original.GetCurrent(), nullptr);
    // Either file may be listed first, so the name is remembered instead of being written into the
    // test.
    const std::string first = original.GetCurrent()->GetName();
    OVDirectoryIterator copy = original;
    copy.Next();
    ASSERT_NE(original.GetCurrent(), nullptr);
    EXPECT_NE(original.GetCurrent()->GetName(), first);
    copy.Next();
    // Two entries and two steps, both made through the copy, bring the original to the end as
    // well.
    EXPECT_TRUE(original == root.End());
}

TEST_F(OMIterationStateTest, EndOfAnotherObjectForTheSameFolderIsNeverReached)
{
    MakeFile("one");
    OVDirectory first = Folder(mFolder.GetPath());
    OVDirectory second = Folder(mFolder.GetPath());
    OVDirectoryIterator it = first.Begin(false);
    EXPECT_FALSE(it == second.End());
    it.Next();
    EXPECT_TRUE(it == first.End());
    // Still unequal once the walk is over, so a loop that took its end from another object would
    // not stop at the last entry.
    EXPECT_FALSE(it == second.End());
}
