/*
 * Checks the "ovr" format through real files: its name and extension, the opening bytes, that the
 * script can be read back, and that a failed save leaves things as they were. The failures come
 * from a writer that throws, a folder without write permission and a folder that does not exist.
 */
#include "OVOVRFormat.h"

#include "FormatTestSupport.h"
#include "OVFileException.h"
#include "OVSaveAsFormat.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>

namespace {

class OVOVRFormatTest : public FormatTest
{
protected:
    void Save(const std::string& path) const
    {
        OVSaveAsFormat(new OVOVRFormat).Save(&*mScript, Spec(path), false);
    }
};

TEST_F(OVOVRFormatTest, NamesItsFileAndItsFormat)
{
    OVOVRFormat format;
    EXPECT_EQ(format.GetExtension(), "ovr");
    EXPECT_EQ(format.GetDescription(), "Orvane 5-7 Document");
}

TEST_F(OVOVRFormatTest, AMissingTargetIsCreatedAndTheScriptOpensAgain)
{
    const std::string path = Path("Script.ovr");
    Save(path);

    const std::string bytes = ReadWholeFile(path);
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ(bytes.substr(0, 4), "\xA7\xA7\xA7\xA7");
    // Names lists hidden files too, so a working file left beside the target would show.
    EXPECT_EQ(Names(), std::set<std::string>{"Script.ovr"});

    const auto read = Reopen(path);
    EXPECT_EQ(Text(read->Text()), Text(mScript.Text()));
    EXPECT_EQ(Types(read->Script()), Types(mScript.Script()));
    EXPECT_FALSE((*read)->IsSecure());
}

TEST_F(OVOVRFormatTest, ASaveThatFailsLeavesTheTargetAndNoNewFile)
{
    const std::string target = Path("Script.ovr");
    WriteWholeFile(target, "the script as it was");
    // Taken after the target is written, so it is part of what must still be there.
    const std::set<std::string> before = Names();
    {
        SCOPED_TRACE("a throwing writer");
        mScript.mPlatform->mFailWriting = true;
        EXPECT_THROW(Save(target), std::runtime_error);
        // Left on, it would make the next saves throw this error too, and not the file exception
        // they expect.
        mScript.mPlatform->mFailWriting = false;
        EXPECT_EQ(ReadWholeFile(target), "the script as it was");
        EXPECT_EQ(Names(), before);
    }
    {
        SCOPED_TRACE("a read-only folder");
        ASSERT_EQ(::chmod(mFolder.GetPath().c_str(), 0555), 0);
        {
            // Permission bits do not stop root, so the save is tried as an ordinary user.
            StOrdinaryFileUser user;
            EXPECT_THROW(Save(target), OVFileException);
        }
        ::chmod(mFolder.GetPath().c_str(), 0700);
        EXPECT_EQ(ReadWholeFile(target), "the script as it was");
        EXPECT_EQ(Names(), before);
    }
    {
        SCOPED_TRACE("a missing folder");
        EXPECT_THROW(Save(Path("Gone/Script.ovr")), OVFileException);
        EXPECT_EQ(Names(), before);
    }
}

} // namespace
