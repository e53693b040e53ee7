#include "FaultTableSupport.h"
#include "OMPreference.h"
#include "OVPreference.h"
#include "PreferenceTestSupport.h"
#include "StFileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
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
};

TEST_F(NoLostWordSettingsTest, AChangeUnderEveryFaultLeavesTheStoreAsItWasOrChangedWhole)
{
    const std::string before = ReadWholeFile(StorePath());
    const std::set<std::string> names = FolderNames(mConfigFolder);
    WalkFaultPoints(
        "settings file",
        [&] {
            OVPreference().SetString("AppP", "changed");
            return StoredText("AppP") == "changed";
        },
        [&](bool saved, std::uint64_t, int) {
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

TEST_F(NoLostWordSettingsTest, AFullDiskForRealKeepsEverySetting)
{
    const std::string before = ReadWholeFile(StorePath());
    {
        StFileSizeLimit limit(1024);
        OVPreference().SetString("AppP", std::string(5000, 'y'));
    }
    EXPECT_EQ(ReadWholeFile(StorePath()), before);
    EXPECT_EQ(StoredText("Setting 49"), std::string(300, 'x'));
    EXPECT_TRUE(StoredText("AppP").empty());
    OVPreference().SetString("AppP", "small");
    EXPECT_EQ(StoredText("AppP"), "small");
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
