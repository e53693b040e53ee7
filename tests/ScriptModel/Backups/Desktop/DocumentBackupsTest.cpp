/*
 * Tests the backup copies written when a document is saved: their names, their number, and what
 * the user is asked or told when one can't be made. The fixture points the data folder at a test
 * directory and fixes the clock, so folder and stamp are known beforehand. Tests set the
 * preferences, call MakeBackup with a fake document, then compare the files on disk, the
 * preferences and the message boxes the fake dialog factory recorded. Clock, factories and
 * environment variable are process-wide, so SetUp installs them and TearDown takes them away
 * again.
 */
#include "DocumentBackups.h"

#include "OMCBundle.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMStringResourceFactory.h"
#include "OMXMLStringMgr.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDocument.h"
#include "OVStringResource.h"
#include "OVStringResourceFactory.h"
#include "OVXMLStringMgr.h"
#include "PreferenceTestSupport.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// A document whose copy is a small file, or a failure.
class CopiedDocument : public OVDocument
{
public:
    void Read(OVIStream&) override {}
    void Write(OVOStream&) override {}
    int GetPageCount() override { return 1; }
    OVTextInterface* GetTextInterface() override { return nullptr; }
    std::shared_ptr<OVTextInterface> GetTextObject() override { return nullptr; }
    // Fails in two ways: mFail throws before the disk is touched, mFailAfterCreating throws once
    // the file exists. Append mode creates a missing file but does not truncate one already there,
    // so the fake itself never damages an earlier backup.
    void SaveToFileSpec(const OVFileSpec& spec) override
    {
        // As the real copy does, the file is made before it is written.
        if (mFailAfterCreating)
            std::ofstream{spec.GetPath(), std::ios::app};
        if (mFail || mFailAfterCreating)
            throw std::runtime_error("disk full");
        std::ofstream(spec.GetPath()) << "<Orvane/>";
    }

    bool mFail = false;
    bool mFailAfterCreating = false;
};

// A chooser that answers as told.
class ScriptedBackupChooser : public OVChooseDirectoryDialogImp
{
public:
    ScriptedBackupChooser(int answer, std::string path) : mAnswer(answer), mPath(std::move(path)) {}
    OVDirectory GetDirectory() override
    {
        // The "x" stands in for a file name: GetDirectory drops it and leaves mPath as the folder.
        return OVDirectory(OVFileSpec(mPath + "/x").GetDirectory());
    }
    int Run() override { return mAnswer; }

private:
    int mAnswer;
    std::string mPath;
};

// 14:05 on 7 March 2025, local time.
std::time_t MarchSeventh(int minute = 5)
{
    std::tm local{};
    local.tm_year = 2025 - 1900;
    // Months count from zero, so 2 is March.
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 14;
    local.tm_min = minute;
    // A negative value lets mktime work out whether summer time applies. A fixed 0 would move the
    // hour to 15 in zones that have summer time on this date, and the expected 1405 stamps would
    // no longer match.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class DocumentBackupsTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        // Must agree with BackupPath, which builds the expected default folder from the same
        // mDataFolder.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(mDataFolder));
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OVXMLStringMgr::SetInstance(new OMXMLStringMgr);
        OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
        // Each backup made in a test is stamped 202503071405 unless the test sets another clock.
        SetBackupClock([] { return MarchSeventh(); });
    }
    void TearDown() override
    {
        SetBackupClock({});
        OVStringResourceFactory::DeleteInstance();
        OVXMLStringMgr::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
        OVDirectoryFactory::DeleteInstance();
        qunsetenv("XDG_DATA_HOME");
        DesktopPreferenceTest::TearDown();
    }

    std::string BackupPath() const { return mDataFolder + "/Orvane/Orvane 9/Backup"; }

    // Gives file and subfolder names alike, without their paths. A missing folder yields an empty
    // set, because directory_iterator would throw on it; an empty result therefore doesn't prove
    // that the folder exists.
    std::set<std::string> Entries(const std::string& folder) const
    {
        std::set<std::string> names;
        if (!std::filesystem::exists(folder))
            return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    static void Touch(const std::string& path) { std::ofstream(path) << "x"; }

    const std::string mDataFolder = mFolder / "data";
    StFakeDialogFactory mDialogs;
    CopiedDocument mDocument;
};

TEST_F(DocumentBackupsTest, TheSettingsHaveTheirDefaultsAndTheDefaultFolderIsMade)
{
    EXPECT_TRUE(IsBackupActive());
    EXPECT_EQ(GetBackupMaxFiles(), 50);
    EXPECT_EQ(GetBackupFolder().GetPath(), BackupPath() + "/");
    // No backup has been made at this point, so asking for the folder is enough to create it.
    EXPECT_TRUE(std::filesystem::is_directory(BackupPath()));

    // Values below one are raised to one, so the newest backup always has room.
    SetBackupMaxFiles(-2);
    EXPECT_EQ(GetBackupMaxFiles(), 1);
}

TEST_F(DocumentBackupsTest, BackupNamesAreStampedAndCut)
{
    // A name is the twelve-digit stamp, at most fifteen characters of the base, then ".ovx". "A
    // name of twent" is exactly fifteen. The limit counts characters, not bytes: the last case
    // keeps sixteen bytes.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"My Script", "202503071405My Script.ovx"},
        {"A name of twenty-eight chars", "202503071405A name of twent.ovx"},
        {"", "202503071405.ovx"},
        // Fourteen characters, then one of two bytes: kept whole.
        {"Fourteen chars\xC3\xA9 and more", "202503071405Fourteen chars\xC3\xA9.ovx"},
    };
    for (const auto& [base, name] : cases)
        EXPECT_EQ(MakeBackupFileName(base), name) << base;
}

TEST_F(DocumentBackupsTest, OnlyStampedDocumentFilesAreBackups)
{
    // Twelve leading digits and a document extension are both needed. The digits need not form a
    // real date, as 999999999999 shows, and nothing has to follow them. The .ovx names refused
    // here have only eleven and ten digits.
    const std::vector<std::pair<std::string, bool>> cases{
        {"202503071405My Script.ovx", true}, {"999999999999.ovr", true},
        {"202503071405 notes.txt", false},   {"20250307.txt", false},
        {"20250307140A.ovx", false},         {"2025030714.ovx", false},
    };
    for (const auto& [name, backup] : cases)
        EXPECT_EQ(IsBackupFileName(name), backup) << name;
}

TEST_F(DocumentBackupsTest, ABackupIsWrittenAndTheOldestBeyondTheMaximumGo)
{
    const std::string folder = BackupPath();
    std::filesystem::create_directories(folder);
    for (const char* name : {"202401010000a.ovx", "202401020000b.ovx", "202401030000c.ovx",
                             "202401040000d.ovx", "202401050000e.ovx", "20250307.txt"})
        Touch(folder + "/" + name);
    // Its stamp is as old as the oldest backup, yet the folder must be neither counted nor
    // removed.
    std::filesystem::create_directory(folder + "/202401010000 folder");
    SetBackupMaxFiles(3);

    // Makes six backups where three are allowed, so a, b and c go while d, e and the new one stay.
    // The text file doesn't count towards the three.
    MakeBackup(mDocument, "My Script.ovx");

    EXPECT_EQ(Entries(folder), (std::set<std::string>{"202401040000d.ovx", "202401050000e.ovx",
                                                      "202503071405My Script.ovx", "20250307.txt",
                                                      "202401010000 folder"}));
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
    EXPECT_TRUE(IsBackupActive());
}

TEST_F(DocumentBackupsTest, SavesWithinAMinuteShareOneBackup)
{
    MakeBackup(mDocument, "Draft.ovx");
    MakeBackup(mDocument, "Draft.ovx");
    SetBackupClock([] { return MarchSeventh(6); });
    // The title has no extension this time but gives the same base name, so only the minute tells
    // the two files apart.
    MakeBackup(mDocument, "Draft");

    EXPECT_EQ(Entries(BackupPath()),
              (std::set<std::string>{"202503071405Draft.ovx", "202503071406Draft.ovx"}));
}

TEST_F(DocumentBackupsTest, WithBackupsOffNothingIsWrittenOrAsked)
{
    SetBackupActive(false);
    // This folder doesn't exist. With backups on, that would bring up the question tested in
    // AMissingFolderIsAskedAbout.
    SetBackupFolder(OVFileSpec(mFolder / "gone/x").GetDirectory());

    MakeBackup(mDocument, "Draft.ovx");

    EXPECT_FALSE(std::filesystem::exists(mFolder / "gone"));
    EXPECT_TRUE(Entries(BackupPath()).empty());
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
}

TEST_F(DocumentBackupsTest, AFailedCopyIsShownAndLeavesBackupsOn)
{
    mDocument.mFail = true;

    MakeBackup(mDocument, "Draft.ovx");

    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes[0];
    EXPECT_EQ(box.mMessage, OVStringResource(121).GetString());
    // Two empty strings would satisfy the comparison above, so this proves the resource was really
    // found.
    EXPECT_FALSE(box.mMessage.empty());
    EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_TRUE(box.mType.IsSameAs(kStopDialogType));
    EXPECT_TRUE(IsBackupActive());
}

TEST_F(DocumentBackupsTest, AFailedCopyLeavesNoEmptyBackupButKeepsAnEarlierOne)
{
    mDocument.mFailAfterCreating = true;
    MakeBackup(mDocument, "Draft.ovx");
    EXPECT_TRUE(Entries(BackupPath()).empty());

    // A backup made earlier in the same minute stays as it was.
    mDocument.mFailAfterCreating = false;
    MakeBackup(mDocument, "Draft.ovx");
    mDocument.mFailAfterCreating = true;
    MakeBackup(mDocument, "Draft.ovx");
    ASSERT_EQ(Entries(BackupPath()), std::set<std::string>{"202503071405Draft.ovx"});
    std::ifstream kept(BackupPath() + "/202503071405Draft.ovx");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "<Orvane/>");
    // One box for each failed copy, the first and the third; the successful one between them shows
    // nothing.
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes.size(), 2u);
}

TEST_F(DocumentBackupsTest, AMissingFolderIsAskedAbout)
{
    struct Case
    {
        const char* mName;
        int mAnswer;
        int mChooserAnswer; // -1: no chooser is shown
        bool mActiveAfter;
        std::string mFolderAfter; // where the backup is then written, if any
    };
    const std::string chosen = mFolder / "chosen";
    const std::vector<Case> cases{
        {"another folder chosen", OVDialogFactory::kOKAnswer, OVChooseDirectoryDialogImp::kChosen,
         true, chosen},
        {"the chooser cancelled", OVDialogFactory::kOKAnswer,
         OVChooseDirectoryDialogImp::kCancelled, true, BackupPath()},
        {"backups turned off", OVDialogFactory::kCancelAnswer, -1, false, ""},
    };
    std::filesystem::create_directory(chosen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // The settings outlast a pass and a case may turn backups off, so each pass starts by
        // setting them again.
        SetBackupActive(true);
        const std::string missing = mFolder / "missing";
        SetBackupFolder(OVFileSpec(missing + "/x").GetDirectory());
        mDialogs.Factory().mMessageBoxes.clear();
        mDialogs.Factory().mRequests.clear();
        mDialogs.Factory().mNextAnswer = c.mAnswer;
        // A chooser is supplied only where the case expects one to open.
        if (c.mChooserAnswer >= 0)
            mDialogs.Factory().mNextChooseDirectoryDialog =
                std::make_unique<ScriptedBackupChooser>(c.mChooserAnswer, chosen);

        MakeBackup(mDocument, "Draft.ovx");

        ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
        const OVFakeMessageBox& box = mDialogs.Factory().mMessageBoxes[0];
        EXPECT_NE(box.mMessage.find("\"" + missing + "/\""), std::string::npos) << box.mMessage;
        EXPECT_EQ(box.mFirstTitle, OVStringResource(125).GetString());
        EXPECT_EQ(box.mSecondTitle, OVStringResource(127).GetString());
        EXPECT_TRUE(box.mType.IsSameAs(kCautionDialogType));
        if (c.mChooserAnswer >= 0) {
            EXPECT_EQ(mDialogs.Factory().mRequests,
                      (std::vector<std::string>{"CreateChooseDirectoryDialog " +
                                                OVStringResource(131).GetString()}));
        }
        EXPECT_EQ(IsBackupActive(), c.mActiveAfter);
        // When the chooser is cancelled or backups are turned off, the missing folder is given up
        // and the default one applies again.
        EXPECT_EQ(GetBackupFolder().GetPath(),
                  (c.mFolderAfter.empty() ? BackupPath() : c.mFolderAfter) + "/");
        if (!c.mFolderAfter.empty()) {
            EXPECT_TRUE(std::filesystem::exists(c.mFolderAfter + "/202503071405Draft.ovx"));
            // Cleared so that no later case can pass on this file, and so that the final check on
            // the default folder shows that turning backups off wrote nothing there.
            std::filesystem::remove(c.mFolderAfter + "/202503071405Draft.ovx");
        }
        // The missing folder must not be quietly created in place of asking.
        EXPECT_FALSE(std::filesystem::exists(missing));
    }
    EXPECT_TRUE(Entries(BackupPath()).empty());
}

} // namespace
