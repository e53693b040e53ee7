/*
 * Tests file specifications: building them from a path, a file URL or a folder and a name,
 * comparing them, and locking the file they name. A specification stores only a location, so
 * existence and lock state are read from disk at each call. Locking works through the write
 * permission bits, which is why the tests compare exact modes. Paths are expected to keep their
 * bytes throughout.
 */
#include "OMFileSpec.h"

#include "FileTestSupport.h"
#include "OMDirectorySpec.h"
#include "OVException.h"
#include "OVFile.h"
#include "OVFileException.h"
#include "OVFileSpec.h"

#include <sys/stat.h>

#include <cerrno>
#include <typeinfo>

namespace {

using OMFileSpecTest = DesktopFileTest;

// A foreign implementation whose only use is to make the comparison with OMFileSpec fail.
class OtherFileSpecImp : public OVFileSpecImp
{
public:
    std::string GetName() const override { return ""; }
    std::string GetPath() const override { return ""; }
    bool Exists() const override { return false; }
    bool IsEqual(const OVFileSpecImp&) const override { return false; }
};

// Masks off the file type that st_mode also carries: a regular file with 0100664 gives 0664. The
// check is an EXPECT because ASSERT macros can only be used in functions returning void.
mode_t PermissionsOf(const std::string& path)
{
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST_F(OMFileSpecTest, FromAPath)
{
    const OVFileSpec spec(mFolder / "Draft.ovx");
    EXPECT_EQ(spec.GetPath(), mFolder / "Draft.ovx");
    EXPECT_EQ(spec.GetName(), "Draft.ovx");
    EXPECT_EQ(spec.GetDirectory().GetPath(), mFolder.GetPath() + "/");
    // A path to a missing file is still a valid location. The same object reports true once the
    // file has been written.
    EXPECT_FALSE(spec.Exists());
    WriteWholeFile(mFolder / "Draft.ovx", "x");
    EXPECT_TRUE(spec.Exists());
}

TEST_F(OMFileSpecTest, AFileURLAndAPathWithABlankGiveThePlainPath)
{
    const std::string path = mFolder / "My Script.ovx";
    // The escape %20 must become a blank, and both an empty host and localhost mean this machine.
    // The folder's path goes in unescaped, so it must not contain a percent sign.
    const OVFileSpec fromURL("file://" + mFolder.GetPath() + "/My%20Script.ovx");
    const OVFileSpec fromLocalhostURL("file://localhost" + mFolder.GetPath() + "/My%20Script.ovx");
    const OVFileSpec fromPath(path);
    EXPECT_EQ(fromURL.GetPath(), path);
    EXPECT_EQ(fromLocalhostURL.GetPath(), path);
    EXPECT_EQ(fromPath.GetPath(), path);
    EXPECT_EQ(fromURL.GetName(), "My Script.ovx");
    EXPECT_TRUE(fromURL == fromPath);
}

TEST_F(OMFileSpecTest, InAFolder)
{
    const OVDirectorySpec folder(new OMDirectorySpec(mFolder.GetPath()));
    const OVFileSpec spec(folder, "Draft.ovx");
    EXPECT_EQ(spec.GetPath(), mFolder / "Draft.ovx");
    EXPECT_TRUE(spec == OVFileSpec(mFolder / "Draft.ovx"));

    // A folder that is not there gives no location at all.
    const OVDirectorySpec missing(new OMDirectorySpec(mFolder / "missing"));
    // Here the folder is checked when the specification is built, and the name is dropped together
    // with the path. A specification built from a whole path makes no such check.
    const OVFileSpec nowhere(missing, "Draft.ovx");
    EXPECT_EQ(nowhere.GetPath(), "");
    EXPECT_EQ(nowhere.GetName(), "");
    EXPECT_FALSE(nowhere.Exists());
    EXPECT_EQ(nowhere.GetDirectory().Get(), nullptr);
}

TEST_F(OMFileSpecTest, Equality)
{
    const OMFileSpec spec(mFolder / "a.txt");
    EXPECT_TRUE(spec.IsEqual(OMFileSpec(mFolder / "a.txt")));
    EXPECT_FALSE(spec.IsEqual(OMFileSpec(mFolder / "b.txt")));
    EXPECT_THROW(spec.IsEqual(OtherFileSpecImp()), std::bad_cast);
}

TEST_F(OMFileSpecTest, LockingClearsAndRestoresWritePermission)
{
    const std::string path = mFolder / "a.txt";
    WriteWholeFile(path, "x");
    // Sets the mode explicitly, because the mode of a new file depends on the umask.
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);
    OVFileSpec spec(path);
    const OVFile file(spec);

    EXPECT_FALSE(spec.IsLocked());
    EXPECT_TRUE(file.IsWritable());

    spec.SetLocked(true);
    // Locking clears the write bits of owner, group and others: 0664 without 0222 is 0444.
    EXPECT_EQ(PermissionsOf(path), 0444u);
    EXPECT_TRUE(spec.IsLocked());
    EXPECT_FALSE(file.IsWritable());

    spec.SetLocked(false);
    // Unlocking gives back only the owner's write bit: 0444 with 0200 is 0644. The group's bit
    // from the original 0664 does not return.
    EXPECT_EQ(PermissionsOf(path), 0644u);
    EXPECT_FALSE(spec.IsLocked());
    EXPECT_TRUE(file.IsWritable());
}

TEST_F(OMFileSpecTest, LockingAMissingFileThrows)
{
    OVFileSpec spec(mFolder / "missing.txt");
    try {
        // The exception carries the system's error number. A try block is used because
        // EXPECT_THROW checks only the type, not the code.
        spec.IsLocked();
        ADD_FAILURE() << "no exception";
    } catch (const OVFileException& e) {
        EXPECT_EQ(e.GetCode(), ENOENT);
    }
    EXPECT_THROW(spec.SetLocked(true), OVFileException);
}

TEST_F(OMFileSpecTest, UTF8PathsAreNotConverted)
{
    const std::string name = "\xC3\xA9t\xC3\xA9 \xE2\x98\x83.ovx"; // "été ☃.ovx"
    WriteWholeFile(mFolder / name, "x");
    const OVFileSpec spec(mFolder / name);
    EXPECT_EQ(spec.GetName(), name);
    EXPECT_TRUE(spec.Exists());
}

} // namespace
