#include "FaultTableSupport.h"
#include "OMPreference.h"
#include "OVPreference.h"
#include "PreferenceTestSupport.h"
#include "StFileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

// The settings store: every change replaces the file whole, so a change
// that fails leaves every other setting.
class NoLostWordSettingsTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        // A store with something to lose: the other settings a writer made.
        for (int i = 0; i < 50; ++i)
            OVPreference().SetString("Setting " + std::to_string(i), std::string(300, 'x'));
    }
    static std::string StoredText(const std::string& key)
    {
        std::string value;
        OVPreference().GetString(key, value);
        return value;
    }
    // What the store on disk holds under the key.
    std::string OnDisk(const std::string& key) const
    {
        return StoredValue(QString::fromStdString(key)).toString().toStdString();
    }
};

TEST_F(NoLostWordSettingsTest, AChangeUnderEveryFaultLeavesTheStoreAsItWasOrChangedWhole)
{
    const std::string before = ReadWholeFile(StorePath());
    const std::set<std::string> names = FolderNames(mConfigFolder);
    WalkFaultPoints(
        "settings file",
        [&] {
            OVPreference().SetString("AppP", "changed");
            return OnDisk("AppP") == "changed";
        },
        [&](bool saved, std::uint64_t, int) {
            // Written or not, the change stands for this run.
            EXPECT_EQ(StoredText("AppP"), "changed");
            if (saved) {
                EXPECT_NE(ReadWholeFile(StorePath()), before);
                OVPreference().RemoveKey("AppP");
            }
            EXPECT_EQ(ReadWholeFile(StorePath()), before);
            EXPECT_EQ(FolderNames(mConfigFolder), names);
            EXPECT_EQ(StoredText("Setting 49"), std::string(300, 'x'));
        });
    EXPECT_EQ(StoredText("AppP"), "changed");
    EXPECT_EQ(StoredText("Setting 0"), std::string(300, 'x'));
    EXPECT_EQ(FolderNames(mConfigFolder), names);
    EXPECT_EQ(std::filesystem::status(StorePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(NoLostWordSettingsTest, AChangeIsFlushedBeforeItsRenameAndTheFolderAfterIt)
{
    StFileCallFaults faults;
    faults.FailCall(0, 0);
    OVPreference().SetInt("Backup Maximum Files", 7);
    ExpectDurableOrder(faults.GetCalls());
}

// The disk fills as the store's replacement is made, after the change has
// been worked on a copy: the store's own write is what fails. The store
// keeps every setting, the change stands in memory, the writer is told once,
// and the next change, with room again, writes them all.
TEST_F(NoLostWordSettingsTest, AFullDiskForRealKeepsEverySettingAndTheChangeForTheNextWrite)
{
    const std::string before = ReadWholeFile(StorePath());
    const std::set<std::string> names = FolderNames(mConfigFolder);
    int told = 0;
    OMPreference::SetWriteFailureTeller([&told](const std::string&) { ++told; });
    {
        std::optional<StFileSizeLimit> limit;
        StFileCallFaults faults;
        faults.RunAtCallOfKind(OVFileCall::kOpen, 1, [&limit] { limit.emplace(1024); });
        OVPreference().SetString("AppP", std::string(5000, 'y'));
        EXPECT_TRUE(limit.has_value()) << "the store's replacement was never made";
        OVPreference().SetString("AppQ", "second");
    }
    EXPECT_EQ(told, 1);
    EXPECT_EQ(ReadWholeFile(StorePath()), before);
    EXPECT_EQ(FolderNames(mConfigFolder), names);
    EXPECT_EQ(StoredText("Setting 49"), std::string(300, 'x'));
    EXPECT_EQ(StoredText("AppP"), std::string(5000, 'y'));
    EXPECT_EQ(StoredText("AppQ"), "second");
    EXPECT_TRUE(OVPreference().HasKey("AppQ"));

    OVPreference().SetString("AppR", "small");
    EXPECT_EQ(OnDisk("AppP"), std::string(5000, 'y'));
    EXPECT_EQ(OnDisk("AppQ"), "second");
    EXPECT_EQ(OnDisk("AppR"), "small");
    EXPECT_EQ(OnDisk("Setting 0"), std::string(300, 'x'));

    // After a write that succeeded, the next failure is told again.
    {
        StFileCallFaults faults;
        faults.FailCallOfKind(OVFileCall::kWrite, 1, ENOSPC);
        OVPreference().SetString("AppR", "again");
        EXPECT_TRUE(faults.HasFailed());
    }
    EXPECT_EQ(told, 2);
    EXPECT_EQ(StoredText("AppR"), "again");
    OMPreference::SetWriteFailureTeller(nullptr);
    OVPreference().SetString("AppS", "last");
    EXPECT_EQ(OnDisk("AppR"), "again");
}

TEST_F(NoLostWordSettingsTest, ChangesInQuickSuccessionAreEachSeenByTheNextRead)
{
    // Same-sized values one after another: a reader that kept the file it
    // parsed by its size and time would miss them.
    for (int i = 0; i < 20; ++i) {
        OVPreference().SetBool("Backup Active", i % 2 == 0);
        bool active = i % 2 != 0;
        OVPreference().GetBool("Backup Active", active);
        ASSERT_EQ(active, i % 2 == 0) << i;
    }
}
