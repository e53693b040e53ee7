/*
 * Checks that a file's content is replaced as a whole: new bytes go into a separate hidden file in
 * the target's folder, and the target takes them over at Commit. The order of use is construct,
 * fill through GetFile, then Commit. A replacement that goes out of scope uncommitted, or whose
 * commit throws, must leave the folder as it was, which the tests see by listing the names after
 * the scope has closed.
 */
#include "StFileReplacement.h"

#include "FileTestSupport.h"
#include "OVFile.h"
#include "OVFileException.h"
#include "OVFileStream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

class StFileReplacementTest : public DesktopFileTest
{
protected:
    std::set<std::string> Names() const
    {
        // directory_iterator also yields names that start with a dot, so a hidden file left behind
        // would show up here.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mFolder.GetPath()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Through the file stream, as the document writers do.
    static void Fill(const StFileReplacement& replacement, const std::string& bytes)
    {
        // The stream lives only within this call, so it is gone before the test goes on to Commit.
        OVFileStream stream(replacement.GetFile(), OVFileStream::kWriteMode);
        stream.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        stream.Flush();
    }

    static mode_t Mode(const std::string& path)
    {
        struct stat info;
        // The mask drops the file type bits and keeps the permissions. A failed stat gives 0,
        // which differs from the mode the test expects.
        return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
    }
};

TEST_F(StFileReplacementTest, TheTargetChangesOnlyAtCommit)
{
    const std::string target = mFolder / "Script.ovr";
    // Longer than "new", so any tail left from the old content would show in the final comparison.
    WriteWholeFile(target, "an old and longer content");
    // Set explicitly because the commit has to keep the target's permissions along with changing
    // its content.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    {
        StFileReplacement replacement(target);
        const std::string hidden = std::filesystem::path(replacement.GetPath()).filename();
        EXPECT_EQ(hidden.rfind(".Script.ovr.", 0), 0u) << hidden;
        EXPECT_EQ(std::filesystem::path(replacement.GetPath()).parent_path(),
                  std::filesystem::path(mFolder.GetPath()));

        Fill(replacement, "new");
        EXPECT_EQ(ReadWholeFile(target), "an old and longer content");
        replacement.Commit();
    }
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_EQ(Mode(target), 0640u);
    EXPECT_EQ(Names(), std::set<std::string>{"Script.ovr"});
}

TEST_F(StFileReplacementTest, AMissingTargetIsMadeByTheCommit)
{
    const std::string target = mFolder / "New.ovr";
    {
        StFileReplacement replacement(target);
        Fill(replacement, "first");
        replacement.Commit();
    }
    EXPECT_EQ(ReadWholeFile(target), "first");
    EXPECT_EQ(Names(), std::set<std::string>{"New.ovr"});
}

TEST_F(StFileReplacementTest, AReplacementNotCommittedLeavesTheFolderAsItWas)
{
    const std::string target = mFolder / "Script.ovr";
    WriteWholeFile(target, "kept");
    const std::set<std::string> before = Names();
    {
        // No Commit follows, so the new file has to disappear when this scope ends.
        StFileReplacement replacement(target);
        Fill(replacement, "half of it");
    }
    EXPECT_EQ(ReadWholeFile(target), "kept");
    EXPECT_EQ(Names(), before);

    // Two replacements of one file never share their new file.
    StFileReplacement first(target);
    StFileReplacement second(target);
    EXPECT_NE(first.GetPath(), second.GetPath());
}

TEST_F(StFileReplacementTest, FailuresThrowAndLeaveNothingBehind)
{
    {
        SCOPED_TRACE("a read-only folder");
        const std::string target = mFolder / "Script.ovr";
        WriteWholeFile(target, "kept");
        // Without write permission on the folder no file can be created in it. The mode is put
        // back afterwards, as a later block makes entries in the same folder.
        ASSERT_EQ(::chmod(mFolder.GetPath().c_str(), 0555), 0);
        {
            StOrdinaryFileUser user;
            // Braces matter: StFileReplacement(target) as a statement would declare a variable
            // named target instead of using the path.
            EXPECT_THROW(StFileReplacement{target}, OVFileException);
        }
        ::chmod(mFolder.GetPath().c_str(), 0700);
        EXPECT_EQ(ReadWholeFile(target), "kept");
        EXPECT_EQ(Names(), std::set<std::string>{"Script.ovr"});
    }
    {
        SCOPED_TRACE("a missing folder");
        EXPECT_THROW(StFileReplacement{mFolder / "Gone/Script.ovr"}, OVFileException);
    }
    {
        SCOPED_TRACE("a target the new file cannot replace");
        const std::string target = mFolder / "Folder.ovr";
        std::filesystem::create_directory(target);
        // With a filled folder as the target, construction and writing still succeed, and the
        // failure comes only at Commit.
        WriteWholeFile(target + "/inside", "x");
        {
            StFileReplacement replacement(target);
            Fill(replacement, "new");
            EXPECT_THROW(replacement.Commit(), OVFileException);
        }
        EXPECT_EQ(ReadWholeFile(target + "/inside"), "x");
        // Script.ovr is still there from the first block; the hidden file of the failed commit is
        // not.
        EXPECT_EQ(Names(), (std::set<std::string>{"Folder.ovr", "Script.ovr"}));
    }
}

} // namespace
