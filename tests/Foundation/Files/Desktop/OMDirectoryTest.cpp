/*
 * Tests folder specifications and the folder objects built on them against a real scratch folder.
 * A specification holds a path and answers questions about it; a folder object uses that path to
 * name, create and delete its direct children. The tests compare returned paths with what is then
 * on disk, because several calls return an object even when nothing was created. An empty path
 * stands for no location, and it has to stay empty through every call that derives a child from
 * it.
 */
#include "OMDirectory.h"

#include "FileTestSupport.h"
#include "OMDirectorySpec.h"
#include "OVDirectory.h"
#include "OVFile.h"
#include "OVFileType.h"

#include <sys/stat.h>
#include <unistd.h>

#include <typeinfo>

namespace {

class OMDirectoryTest : public DesktopFileTest
{
protected:
    // Builds a folder object from a path alone. Nothing is created or checked, so tests can also
    // use it for folders that do not exist.
    OVDirectory Folder(const std::string& path) const
    {
        return OVDirectory(OVDirectorySpec(new OMDirectorySpec(path)));
    }
    OVDirectory Root() const { return Folder(mFolder.GetPath()); }
};

// Another kind of folder specification, as a second platform would have.
class OtherDirectorySpecImp : public OVDirectorySpecImp
{
public:
    // These answers play no part in the equality test below; what counts there is that the object
    // is not an OMDirectorySpec.
    bool Exists() const override { return false; }
    std::string GetPath() const override { return "/x/"; }
    bool IsEqual(const OVDirectorySpecImp&) const override { return false; }
};

TEST_F(OMDirectoryTest, SpecificationPathsEndInASeparator)
{
    // A separator is added when missing and not doubled when present, so file names can be
    // appended directly to the path.
    EXPECT_EQ(OMDirectorySpec(mFolder.GetPath()).GetPath(), mFolder.GetPath() + "/");
    EXPECT_EQ(OMDirectorySpec(mFolder.GetPath() + "/").GetPath(), mFolder.GetPath() + "/");
    EXPECT_EQ(OMDirectorySpec("/Users/x/Documents").GetPath(), "/Users/x/Documents/");
    EXPECT_EQ(OMDirectorySpec("/Users/x/Documents").GetName(), "Documents");
    // The root is the exception: its only separator is kept and another is added. Code that looks
    // for the root must not compare the path with "/".
    EXPECT_EQ(OMDirectorySpec("/").GetPath(), "//");
    EXPECT_TRUE(OMDirectorySpec("/").Exists());
    EXPECT_TRUE(OMDirectorySpec(mFolder.GetPath()).Exists());
    EXPECT_FALSE(OMDirectorySpec(mFolder / "missing").Exists());

    // No location: never the root, never the current folder.
    EXPECT_EQ(OMDirectorySpec("").GetPath(), "");
    EXPECT_FALSE(OMDirectorySpec("").Exists());
}

TEST_F(OMDirectoryTest, SpecificationEquality)
{
    const OMDirectorySpec folder(mFolder.GetPath());
    EXPECT_TRUE(folder.IsEqual(OMDirectorySpec(mFolder.GetPath() + "/")));
    EXPECT_FALSE(folder.IsEqual(OMDirectorySpec(mFolder / "other")));
    // Specifications of different kinds are not merely unequal: the comparison throws, so callers
    // must not mix implementations.
    EXPECT_THROW(folder.IsEqual(OtherDirectorySpecImp()), std::bad_cast);
}

TEST_F(OMDirectoryTest, AFileIsNotAFolder)
{
    WriteWholeFile(mFolder / "a.txt", "text");
    // Exists means that a folder is there, not just that something has this name.
    EXPECT_FALSE(OMDirectorySpec(mFolder / "a.txt").Exists());
}

TEST_F(OMDirectoryTest, ReportsItselfAsAFolder)
{
    OVDirectory folder = Root();
    EXPECT_EQ(folder.GetFileType(), kFileTypeFolder);
    EXPECT_FALSE(folder.IsFile());
    EXPECT_EQ(folder.GetPath(), mFolder.GetPath() + "/");
    // The name is the last component without the trailing separator that GetPath adds. For a
    // folder at /tmp/ab the path is /tmp/ab/ and the name is ab.
    EXPECT_EQ(folder.GetName(), mFolder.GetPath().substr(mFolder.GetPath().rfind('/') + 1));
    EXPECT_TRUE(folder.GetDirectory() == OVDirectorySpec(new OMDirectorySpec(mFolder.GetPath())));
    EXPECT_TRUE(folder.IsEqual(Folder(mFolder.GetPath() + "/")));
}

TEST_F(OMDirectoryTest, GetFileCreatesAMissingFileAndGetFileObjectDoesNot)
{
    OVDirectory folder = Root();

    // GetFileObject only joins folder and name, so the returned file may not exist yet.
    const OVFile object = folder.GetFileObject("object.txt");
    EXPECT_EQ(object.GetPath(), mFolder / "object.txt");
    EXPECT_FALSE(PathExists(mFolder / "object.txt"));

    // GetFile has a side effect: a missing file is created empty before the object is returned.
    const OVFile created = folder.GetFile("created.txt", kFileTypeTxt);
    EXPECT_EQ(created.GetPath(), mFolder / "created.txt");
    ASSERT_TRUE(PathExists(mFolder / "created.txt"));
    EXPECT_EQ(ReadWholeFile(mFolder / "created.txt"), "");

    WriteWholeFile(mFolder / "kept.txt", "contents");
    // An existing file must be left alone; creating it with truncation would lose its contents
    // here.
    folder.GetFile("kept.txt", kFileTypeTxt);
    EXPECT_EQ(ReadWholeFile(mFolder / "kept.txt"), "contents");
}

TEST_F(OMDirectoryTest, GetFileInAMissingFolderCreatesNothing)
{
    OVDirectory missing = Folder(mFolder / "missing");
    // GetFile does not make the parent folder and does not report the failure: the path comes back
    // as usual. A caller notices only when it checks or opens the file.
    const OVFile file = missing.GetFile("a.txt", kFileTypeTxt);
    EXPECT_EQ(file.GetPath(), mFolder / "missing/a.txt");
    EXPECT_FALSE(PathExists(mFolder / "missing"));
}

TEST_F(OMDirectoryTest, CreateSubdirectoryMakesOneLevel)
{
    OVDirectory folder = Root();

    OVDirectory child = folder.CreateSubdirectory("child");
    EXPECT_EQ(child.GetPath(), mFolder / "child/");
    EXPECT_TRUE(child.GetDirectory().Exists());

    // Already there: the same child, nothing lost inside it.
    WriteWholeFile(mFolder / "child/inner.txt", "x");
    OVDirectory again = folder.CreateSubdirectory("child");
    EXPECT_TRUE(again.IsEqual(child));
    EXPECT_TRUE(PathExists(mFolder / "child/inner.txt"));

    // No intermediate folders.
    OVDirectory missingParent = Folder(mFolder / "a");
    // The parent "a" is missing, so "b" cannot be made. Unlike GetFile, a failed
    // CreateSubdirectory returns a folder with an empty path, which is how callers recognize the
    // failure.
    const OVDirectory deep = missingParent.CreateSubdirectory("b");
    EXPECT_EQ(deep.GetPath(), "");
    EXPECT_FALSE(deep.GetDirectory().Exists());
    EXPECT_FALSE(PathExists(mFolder / "a"));

    // A file in the way is no folder.
    WriteWholeFile(mFolder / "plain", "x");
    EXPECT_EQ(folder.CreateSubdirectory("plain").GetPath(), "");
}

TEST_F(OMDirectoryTest, GetSubdirectoryCreatesNothing)
{
    OVDirectory folder = Root();
    // The counterpart to CreateSubdirectory: it returns the full path even for a folder that does
    // not exist.
    const OVDirectory child = folder.GetSubdirectory("later");
    EXPECT_EQ(child.GetPath(), mFolder / "later/");
    EXPECT_FALSE(PathExists(mFolder / "later"));
}

TEST_F(OMDirectoryTest, DeleteFile)
{
    OVDirectory folder = Root();
    // A missing file counts as a failure, not as already deleted.
    EXPECT_FALSE(folder.DeleteFile("missing.txt"));

    WriteWholeFile(mFolder / "a.txt", "x");
    EXPECT_TRUE(folder.DeleteFile("a.txt"));
    EXPECT_FALSE(PathExists(mFolder / "a.txt"));

    folder.CreateSubdirectory("full");
    WriteWholeFile(mFolder / "full/inner.txt", "x");
    // DeleteFile also accepts folders, but only empty ones. It never deletes recursively, so the
    // file inside survives.
    EXPECT_FALSE(folder.DeleteFile("full"));
    EXPECT_TRUE(PathExists(mFolder / "full/inner.txt"));

    folder.CreateSubdirectory("empty");
    EXPECT_TRUE(folder.DeleteFile("empty"));
    EXPECT_FALSE(PathExists(mFolder / "empty"));
}

TEST_F(OMDirectoryTest, WritableFollowsThePermissionBits)
{
    OVDirectory child = Root().CreateSubdirectory("child");
    EXPECT_TRUE(child.IsWritable());
    // Mode 0555 takes the write bit from everyone. The same object then gives a different answer,
    // so the permission is read at each call and not remembered. The empty child can still be
    // removed afterwards, since that needs write permission only on its parent.
    ASSERT_EQ(::chmod((mFolder / "child").c_str(), 0555), 0);
    EXPECT_FALSE(child.IsWritable());
    EXPECT_FALSE(Folder(mFolder / "missing").IsWritable());
}

// A folder object without a location must not turn names into paths
// relative to the current folder.
TEST_F(OMDirectoryTest, AFolderWithoutLocationCreatesNothing)
{
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    // From here on, a child path made relative by mistake would land in the scratch folder, where
    // the checks at the end look for it.
    ASSERT_EQ(::chdir(mFolder.GetPath().c_str()), 0);

    // The specification has no implementation behind it, which is a different case from a path
    // that leads nowhere.
    OVDirectory none{OVDirectorySpec()};
    EXPECT_EQ(none.GetPath(), "");
    EXPECT_EQ(none.GetName(), "");
    EXPECT_FALSE(none.IsWritable());

    const OVFile file = none.GetFile("Backup.ovx", kFileTypeOvx);
    EXPECT_EQ(file.GetPath(), "");
    EXPECT_EQ(file.GetName(), "");
    // The file is const, so a copy is opened. Any nonzero result is an error code.
    EXPECT_NE(OVFile(file).Open(true), 0);
    EXPECT_EQ(none.GetFileObject("Backup.ovx").GetPath(), "");
    EXPECT_EQ(none.CreateSubdirectory("Orvane").GetPath(), "");
    EXPECT_EQ(none.GetSubdirectory("Orvane").GetPath(), "");
    EXPECT_FALSE(none.DeleteFile("Backup.ovx"));
    // Also reached through the implementation itself.
    EXPECT_EQ(OMDirectory(OVDirectorySpec()).CreateSubdirectory("Orvane").GetPath(), "");

    EXPECT_FALSE(PathExists(mFolder / "Backup.ovx"));
    EXPECT_FALSE(PathExists(mFolder / "Orvane"));
    // Goes back before the fixture is torn down, so the scratch folder is not the current folder
    // by then.
    ASSERT_EQ(::chdir(previous), 0);
}

TEST_F(OMDirectoryTest, UTF8NamesKeepTheirBytes)
{
    // "Szene – Tōkyō 東京.ovx": outside Mac OS Roman, stored as it stands.
    const std::string name = "Szene \xE2\x80\x93 T\xC5\x8Dky\xC5\x8D \xE6\x9D\xB1\xE4\xBA\xAC.ovx";
    OVDirectory folder = Root();
    OVDirectory sub = folder.CreateSubdirectory("\xE6\x9D\xB1\xE4\xBA\xAC");
    EXPECT_EQ(sub.GetName(), "\xE6\x9D\xB1\xE4\xBA\xAC");

    // A non-ASCII file name inside a non-ASCII folder checks that joining the two leaves both
    // unchanged and that the type is still found from the .ovx ending.
    const OVFile file = sub.GetFile(name, kFileTypeOvx);
    EXPECT_EQ(file.GetName(), name);
    EXPECT_EQ(file.GetPath(), mFolder / ("\xE6\x9D\xB1\xE4\xBA\xAC/" + name));
    EXPECT_EQ(file.GetFileType(), kFileTypeOvx);
    EXPECT_TRUE(PathExists(mFolder / ("\xE6\x9D\xB1\xE4\xBA\xAC/" + name)));
}

} // namespace
