/*
 * Tests file objects on real files: names and types, dates, copying, moving, comparing, opening
 * and locking. Most tests create a file with MakeFile and work through OVFile, and they use Imp to
 * reach the OMFile behind it for calls made on the implementation. Both views share one state, so
 * a move made through the implementation changes the path the OVFile reports. Copying reports
 * success as a bool, whereas opening, closing and moving return 0 on success and a code otherwise.
 */
#include "OMFile.h"

#include "FileTestSupport.h"
#include "OMDirectorySpec.h"
#include "OVDirectory.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileType.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <typeinfo>

namespace {

// Sets TZ for one scope and restores it.
class StTimeZone
{
public:
    // The C library keeps its own copy of the zone, so tzset has to follow each change of TZ.
    explicit StTimeZone(const char* zone)
    {
        // The old value is copied into a string before setenv runs, because setenv may invalidate
        // the pointer that getenv returned.
        const char* previous = std::getenv("TZ");
        mHadZone = previous != nullptr;
        if (mHadZone)
            mPrevious = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An unset TZ must be unset again: an empty TZ means UTC, while a missing one means the
    // system's zone.
    ~StTimeZone()
    {
        if (mHadZone)
            ::setenv("TZ", mPrevious.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    bool mHadZone = false;
    std::string mPrevious;
};

class OMFileTest : public DesktopFileTest
{
protected:
    OVDirectory Root() const
    {
        return OVDirectory(OVDirectorySpec(new OMDirectorySpec(mFolder.GetPath())));
    }

    // A file with the contents, as an OVFile.
    OVFile MakeFile(const std::string& name, const std::string& contents)
    {
        WriteWholeFile(mFolder / name, contents);
        return OVFile(Root(), name);
    }

    // The reference points into the file object, which must outlive it; a temporary OVFile lasts
    // only to the end of the full expression. If the implementation is of another kind, the cast
    // throws.
    static OMFile& Imp(const OVFile& file) { return dynamic_cast<OMFile&>(*file.GetImp()); }
};

// Its answers are never compared; it exists so that comparing it with an OMFile fails on the type.
class OtherFileImp : public OVFileImp
{
public:
    OVDirectorySpec GetDirectory() const override { return OVDirectorySpec(); }
    int GetFileType() const override { return kFileTypeUnknown; }
    bool IsWritable() const override { return false; }
    bool CopyTo(const OVFileSpec&, bool) override { return false; }
    std::string GetModificationDate() const override { return ""; }
    std::string GetName() const override { return ""; }
    std::string GetPath() const override { return ""; }
    bool IsEqual(const OVFileImp&) const override { return false; }
    std::string FormatModificationDate(const std::string&) const override { return ""; }
    int CloseFork() override { return 0; }
};

TEST_F(OMFileTest, NamesAndTypes)
{
    const OVFile file = MakeFile("Script.OVX", "x");
    EXPECT_EQ(file.GetName(), "Script.OVX");
    EXPECT_EQ(file.GetPath(), mFolder / "Script.OVX");
    // The ending is matched without regard to case, while the name keeps its capitals.
    EXPECT_EQ(file.GetFileType(), kFileTypeOvx);
    EXPECT_EQ(file.GetDirectory().GetPath(), mFolder.GetPath() + "/");
    EXPECT_EQ(file.GetContainingDirectory().GetPath(), mFolder.GetPath() + "/");
    // The extension decides even for a file that is not there.
    EXPECT_EQ(OVFile(Root(), "later.rtf").GetFileType(), kFileTypeRtf);
    EXPECT_EQ(OVFile(Root(), "README").GetFileType(), kFileTypeUnknown);

    const OVFile fromSpec{OVFileSpec(mFolder / "Script.OVX")};
    EXPECT_EQ(fromSpec.GetPath(), file.GetPath());
}

TEST_F(OMFileTest, AFileWithoutLocationHasNoName)
{
    // With an empty path each call fails in its own quiet way: an empty string, false or ENOENT,
    // but no exception. Even with overwriting allowed, the copy creates no target.
    OMFile none("");
    EXPECT_EQ(none.GetName(), "");
    EXPECT_EQ(none.GetPath(), "");
    EXPECT_EQ(none.GetDirectory().Get(), nullptr);
    EXPECT_EQ(none.OpenFork(false), ENOENT);
    EXPECT_FALSE(none.IsWritable());
    EXPECT_EQ(none.GetModificationDate(), "");
    EXPECT_FALSE(none.CopyTo(OVFileSpec(mFolder / "copy.txt"), true));
    EXPECT_FALSE(PathExists(mFolder / "copy.txt"));
}

TEST_F(OMFileTest, ModificationDateIsInUTC)
{
    const OVFile file = MakeFile("a.txt", "x");
    // 2021-03-04 23:30:05 in Tokyo (UTC+9) is 14:30:05 UTC.
    const timespec times[2] = {{1614868205, 0}, {1614868205, 0}};
    // The first entry is the access time and the second the modification time; both are set to the
    // same second.
    ASSERT_EQ(::utimensat(AT_FDCWD, file.GetPath().c_str(), times, 0), 0);

    StTimeZone tokyo("Asia/Tokyo");
    // Under the Tokyo zone a conversion to local time would show 23:30:05, so this result proves
    // that the zone is ignored.
    EXPECT_EQ(file.GetModificationDate(), "2021-03-04 14:30:05");
    // An empty pattern selects the default form: month, day, year.
    EXPECT_EQ(file.FormatModificationDate(""), "03-04-2021");
    EXPECT_EQ(file.FormatModificationDate("yyyyMMdd'T'HHmmss z"), "20210304T143005 GMT");
    // Outside quoted text two single quotes stand for one, so EEE is still a field and becomes
    // Thu. The hour 14 becomes 2 with PM, and a single d or h adds no leading zero.
    EXPECT_EQ(file.FormatModificationDate("d MMM yy, h:mm a ''EEE''"), "4 Mar 21, 2:30 PM 'Thu'");

    EXPECT_EQ(OVFile(Root(), "missing.txt").GetModificationDate(), "");
    EXPECT_EQ(OVFile(Root(), "missing.txt").FormatModificationDate(""), "");
}

TEST_F(OMFileTest, CopyTo)
{
    OVFile file = MakeFile("a.txt", "original");

    // The target's folder must already exist; CopyTo does not create it.
    EXPECT_FALSE(file.CopyTo(OVFileSpec(mFolder / "missing/b.txt"), true));
    EXPECT_FALSE(PathExists(mFolder / "missing"));

    ASSERT_TRUE(file.CopyTo(OVFileSpec(mFolder / "b.txt"), false));
    EXPECT_EQ(ReadWholeFile(mFolder / "b.txt"), "original");

    WriteWholeFile(mFolder / "c.txt", "kept");
    // The second argument allows overwriting. Without it an existing target makes the copy fail
    // and stays as it was.
    EXPECT_FALSE(file.CopyTo(OVFileSpec(mFolder / "c.txt"), false));
    EXPECT_EQ(ReadWholeFile(mFolder / "c.txt"), "kept");
    EXPECT_TRUE(file.CopyTo(OVFileSpec(mFolder / "c.txt"), true));
    EXPECT_EQ(ReadWholeFile(mFolder / "c.txt"), "original");

    // Only the three files: no temporary left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(mFolder.GetPath()))
        ++entries;
    EXPECT_EQ(entries, 3);

    // The missing source is noticed before anything is left at the target, even though overwriting
    // is allowed.
    EXPECT_FALSE(OVFile(Root(), "missing.txt").CopyTo(OVFileSpec(mFolder / "d.txt"), true));
    EXPECT_FALSE(PathExists(mFolder / "d.txt"));
}

TEST_F(OMFileTest, MoveTo)
{
    OVFile file = MakeFile("a.txt", "moved");
    OMFile& imp = Imp(file);

    // A missing target folder is reported with a negative code, unlike the errno value used for an
    // existing target below. Callers should test for nonzero, not for a positive result.
    EXPECT_EQ(imp.MoveTo(OVFileSpec(mFolder / "missing/b.txt"), true), -120);
    EXPECT_TRUE(PathExists(mFolder / "a.txt"));

    WriteWholeFile(mFolder / "taken.txt", "kept");
    EXPECT_EQ(imp.MoveTo(OVFileSpec(mFolder / "taken.txt"), false), EEXIST);
    EXPECT_EQ(ReadWholeFile(mFolder / "taken.txt"), "kept");

    Root().CreateSubdirectory("sub");
    ASSERT_EQ(imp.MoveTo(OVFileSpec(mFolder / "sub/b.txt"), false), 0);
    EXPECT_FALSE(PathExists(mFolder / "a.txt"));
    EXPECT_EQ(ReadWholeFile(mFolder / "sub/b.txt"), "moved");
    // After a successful move the object follows the file. The next move therefore starts from
    // sub/b.txt, not from the old path.
    EXPECT_EQ(file.GetPath(), mFolder / "sub/b.txt");
    EXPECT_EQ(file.GetName(), "b.txt");

    ASSERT_EQ(imp.MoveTo(OVFileSpec(mFolder / "taken.txt"), true), 0);
    EXPECT_EQ(ReadWholeFile(mFolder / "taken.txt"), "moved");
}

TEST_F(OMFileTest, EqualityIsTheSameFileOnDisk)
{
    const OVFile file = MakeFile("a.txt", "x");
    const OVFile samePath(OVFileSpec(mFolder / "a.txt"));
    // A hard link is a second name for the same file, so path and name differ although the file on
    // disk is one.
    ASSERT_EQ(::link((mFolder / "a.txt").c_str(), (mFolder / "hard.txt").c_str()), 0);
    const OVFile hardLink(Root(), "hard.txt");
    const OVFile other = MakeFile("b.txt", "x");

    EXPECT_TRUE(file.IsEqual(samePath));
    EXPECT_TRUE(file.IsEqual(hardLink));
    // Equal contents are not enough: this is a separate file.
    EXPECT_FALSE(file.IsEqual(other));
    // A folder is a valid argument and simply unequal, whereas a foreign implementation throws.
    EXPECT_FALSE(file.IsEqual(Root()));
    // Files that do not exist have no identity on disk to compare, so here the path decides.
    EXPECT_TRUE(OVFile(Root(), "n.txt").IsEqual(OVFile(OVFileSpec(mFolder / "n.txt"))));
    EXPECT_FALSE(OVFile(Root(), "n.txt").IsEqual(OVFile(Root(), "m.txt")));
    EXPECT_THROW(Imp(file).IsEqual(OtherFileImp()), std::bad_cast);
}

TEST_F(OMFileTest, OpeningAndClosing)
{
    OVFile file = MakeFile("a.txt", "x");
    OMFile& imp = Imp(file);

    // Closing is allowed when nothing is open and may be repeated; both times it returns 0.
    EXPECT_EQ(imp.CloseFork(), 0);
    EXPECT_EQ(file.Open(false), 0);
    EXPECT_GE(imp.GetDescriptor(), 0);
    // A second open replaces the first without leaking it.
    EXPECT_EQ(file.Open(true), 0);
    EXPECT_EQ(imp.CloseFork(), 0);
    // -1 marks a closed file. The check above accepts 0 because that is a valid descriptor.
    EXPECT_EQ(imp.GetDescriptor(), -1);
    EXPECT_EQ(imp.CloseFork(), 0);

    EXPECT_EQ(OVFile(Root(), "missing.txt").Open(false), ENOENT);
    Root().CreateSubdirectory("folder");
    // The system lets a folder be opened for reading, so EISDIR in this case has to come from a
    // separate check.
    EXPECT_EQ(OVFile(Root(), "folder").Open(false), EISDIR);
    EXPECT_EQ(OVFile(Root(), "folder").Open(true), EISDIR);
}

TEST_F(OMFileTest, ALockedFileIsNotOpenedForWriting)
{
    OVFile file = MakeFile("a.txt", "x");
    // The lock is set through a separate specification of the same path. The file object sees it
    // because the permission is on disk, not in the object.
    OVFileSpec(file.GetPath()).SetLocked(true);
    EXPECT_FALSE(file.IsWritable());
    EXPECT_FALSE(Imp(file).CanOpenForWriting());
    EXPECT_EQ(file.Open(true), EACCES);
    // Locking blocks only writing; reading still works.
    EXPECT_EQ(file.Open(false), 0);

    OVFileSpec(file.GetPath()).SetLocked(false);
    EXPECT_TRUE(Imp(file).CanOpenForWriting());
    // A missing file is not reported as writable, so this call cannot be used to ask whether a new
    // file could be created.
    EXPECT_FALSE(Imp(OVFile(Root(), "missing.txt")).CanOpenForWriting());
}

} // namespace
