/*
 * Exercises what a document does with its file on disk: moving, reloading, naming, saving to a
 * given file and telling online project files from others. The fixture joins a document to a fake
 * platform half whose path, title and save hook the tests set directly, and installs a real
 * directory factory over a temporary data folder. Calls that reach the fakes land in a shared log,
 * so a test can compare the logged calls with the bytes left on disk. The environment variable and
 * the directory factory are shared by the whole process and are put back in TearDown.
 */
#include "OVDocument.h"

#include "OMOrvaneDirectoryFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDocumentInfo.h"
#include "OVFakeDocument.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVPreference.h"
#include "OVTestApp.h"
#include "PreferenceTestSupport.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// An application that records the files it is asked to open.
class OpeningApp : public OVTestApp
{
public:
    // Reports success without opening anything, so a reload can be followed up to the point where
    // the application is handed the path.
    bool OpenDocument(const OVFileSpec& spec) override
    {
        mOpened.push_back(spec.GetPath());
        return true;
    }

    std::vector<std::string> mOpened;
};

// Documents with files in a temporary folder; the online project folder and
// the preferences live there too.
class OVDocumentFileTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        if (qEnvironmentVariableIsSet("XDG_DATA_HOME"))
            mOldDataHome = qgetenv("XDG_DATA_HOME");
        // The variable applies to the whole process. If TearDown did not restore it, later tests
        // would look for their data under this test's temporary folder.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(mDataFolder));
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        mPair = std::make_unique<OVFakeDocumentPair>(mLog, "Draft.ovx");
    }
    void TearDown() override
    {
        // The document pair goes first, while the directory factory and the data folder setting it
        // was made under are still in place.
        mPair.reset();
        OVDirectoryFactory::DeleteInstance();
        if (mOldDataHome)
            qputenv("XDG_DATA_HOME", *mOldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        DesktopPreferenceTest::TearDown();
    }

    OVFakeDocument& Document() const { return *mPair->mDocument; }
    OVFakePlatformDocument& Platform() const { return *mPair->mPlatform; }

    // The file the document had; the platform half takes the new path when
    // it saves, and writes the given bytes there.
    void GiveFile(const std::string& path, const std::string& bytes)
    {
        // The old and new bytes differ on purpose: a file that reads "moved contents" was written
        // by the save hook, one that still reads the given bytes was not touched.
        WriteWholeFile(path, bytes);
        Platform().mPath = path;
        Platform().mOnSaveAs = [](const OVFile& file) {
            WriteWholeFile(file.GetPath(), "moved contents");
        };
    }

    // Initialised when the fixture is constructed, so mFolder must be usable once the base class
    // constructor has ended, not only after SetUp.
    const std::string mDataFolder = mFolder / "data";
    OVFakeDocumentLog mLog;
    StTestNotificationCenter mNotifications;
    std::unique_ptr<OVFakeDocumentPair> mPair;

private:
    // No value means the variable was not set at all, and TearDown then unsets it. A variable that
    // was set but empty is held as an empty QByteArray and is put back as such.
    std::optional<QByteArray> mOldDataHome;
};

TEST_F(OVDocumentFileTest, MovingSavesAsTheNewFileAndThenDeletesTheOldOne)
{
    GiveFile(mFolder / "Draft.ovx", "old contents");
    OVFile target{OVFileSpec(mFolder / "Moved.ovx")};

    Document().MoveToFile(target);

    // The deletion of the old file is not a logged call, so it can only be checked on disk below.
    EXPECT_THAT(mLog.mCalls, ElementsAre("SaveAs Moved.ovx"));
    EXPECT_EQ(ReadWholeFile(mFolder / "Moved.ovx"), "moved contents");
    EXPECT_FALSE(PathExists(mFolder / "Draft.ovx"));
}

TEST_F(OVDocumentFileTest, MovingKeepsTheOldFileWhenTheSaveDidNotTakeHold)
{
    struct Case
    {
        std::string mName;
        bool mWriteNewFile;
        bool mFailSaveAs;
    };
    const std::vector<Case> cases = {
        // The save reported nothing but wrote no file.
        {"no new file", false, false},
        // A file appeared, but the document did not take it as its own.
        {"not taken", true, true},
    };
    for (const Case& c : cases) {
        // Runs again in every round because it also reinstalls the save hook, which the first case
        // sets to null. Without that the second case would write no new file either and would
        // repeat the first.
        GiveFile(mFolder / "Draft.ovx", "old contents");
        if (!c.mWriteNewFile)
            Platform().mOnSaveAs = nullptr;
        Platform().mFailSaveAs = c.mFailSaveAs;
        // Each case gets its own target, such as "Moved not taken.ovx", so a file left by one
        // round cannot pass for the new file of another.
        OVFile target{OVFileSpec(mFolder / ("Moved " + c.mName + ".ovx"))};

        Document().MoveToFile(target);

        EXPECT_EQ(ReadWholeFile(mFolder / "Draft.ovx"), "old contents") << c.mName;
    }
}

TEST_F(OVDocumentFileTest, MovingOntoItsOwnFileDeletesNothing)
{
    GiveFile(mFolder / "Draft.ovx", "old contents");
    OVFile same{OVFileSpec(mFolder / "Draft.ovx")};
    Document().MoveToFile(same);
    // The save did run, since the bytes changed. Old and new path are the same here, so deleting
    // the old file afterwards would remove the only copy.
    EXPECT_EQ(ReadWholeFile(mFolder / "Draft.ovx"), "moved contents");
}

TEST_F(OVDocumentFileTest, ReloadingClosesTheDocumentAndOpensItsFileAgain)
{
    OpeningApp app;
    GiveFile(mFolder / "Draft.ovx", "saved");
    Document().ReloadFromFile();
    EXPECT_THAT(mLog.mCalls, ElementsAre("Close"));
    EXPECT_THAT(app.mOpened, ElementsAre(mFolder / "Draft.ovx"));
}

TEST_F(OVDocumentFileTest, ReloadingADocumentWhoseFileIsGoneKeepsItOpen)
{
    OpeningApp app;
    GiveFile(mFolder / "Draft.ovx", "saved");
    // The platform half still holds the path, but nothing is there any more. Closing now would
    // lose the open document with no file to open in its place.
    ASSERT_EQ(::unlink((mFolder / "Draft.ovx").c_str()), 0);
    Document().ReloadFromFile();
    EXPECT_THAT(mLog.mCalls, IsEmpty());
    EXPECT_THAT(app.mOpened, IsEmpty());
}

TEST_F(OVDocumentFileTest, TheFileNameIsTheFilesOnceItExistsElseTheTitle)
{
    Platform().mTitle = "Untitled 3";
    EXPECT_EQ(Document().GetFileName(), "Untitled 3");
    // A file that is not there (yet) does not count.
    Platform().mPath = mFolder / "Later.ovx";
    EXPECT_EQ(Document().GetFileName(), "Untitled 3");
    WriteWholeFile(mFolder / "Later.ovx", "x");
    EXPECT_EQ(Document().GetFileName(), "Later.ovx");
}

TEST_F(OVDocumentFileTest, SaveToFileSpecCreatesTheFileAndHandsItToThePlatformHalf)
{
    Document().SaveToFileSpec(OVFileSpec(mFolder / "Copy.ovr"));
    EXPECT_THAT(mLog.mCalls, ElementsAre("SaveToFile Copy.ovr"));
    EXPECT_TRUE(PathExists(mFolder / "Copy.ovr"));
}

TEST_F(OVDocumentFileTest, AFileInTheCorlanFolderIsAnOnlineProjectFileOnlyWithAFileID)
{
    const OVDirectory corlan = OVDirectoryFactory::Instance()->GetCorlanDirectory();
    // With an empty folder path the name below would be relative, and the test would write into
    // the working directory.
    ASSERT_FALSE(corlan.GetPath().empty());
    // The name is appended without a separator, so this relies on the directory path ending in a
    // slash.
    const std::string path = corlan.GetPath() + "Draft.ovx";
    WriteWholeFile(path, "x");
    Platform().mPath = path;

    // Never bound: the file id reads as "0".
    EXPECT_FALSE(Platform().IsOnlineProjectFile());
    // Bound to no project.
    OVPreference().SetStringMap("Draft.ovx", {{"FileID", "0"}, {"Version", "3"}});
    EXPECT_FALSE(Platform().IsOnlineProjectFile());

    // The constructor reads the stored map, so the version is already 3. Setting a file ID other
    // than "0" completes the binding, and SetFileID then writes it to the preferences.
    OVDocumentInfo info("Draft.ovx");
    info.SetFileID("4711");
    EXPECT_TRUE(Platform().IsOnlineProjectFile());
    EXPECT_TRUE(Document().IsCorlanDocument());

    // The same binding for a file elsewhere does not count.
    WriteWholeFile(mFolder / "Draft.ovx", "x");
    // Bindings are keyed by the bare file name, so this file finds the one for "Draft.ovx" too.
    // Only its folder tells the two apart.
    Platform().mPath = mFolder / "Draft.ovx";
    EXPECT_FALSE(Platform().IsOnlineProjectFile());
    // Nor does a file that is gone.
    Platform().mPath = corlan.GetPath() + "Gone.ovx";
    EXPECT_FALSE(Platform().IsOnlineProjectFile());
}

} // namespace
