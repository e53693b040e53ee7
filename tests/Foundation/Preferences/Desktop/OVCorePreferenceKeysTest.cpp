/*
 * Pins down the core preference keys: their exact texts, the defaults a reader ends up with when
 * nothing is stored, and how a stored value overrides them. The fixture redirects the user's data
 * folder through XDG_DATA_HOME and installs a directory factory, because the default backup folder
 * is looked up beneath it. Readers follow one pattern throughout: fill a variable with the
 * default, then let the preference call replace it if the key exists.
 */
#include "PreferenceTestSupport.h"

#include "OMOrvaneDirectoryFactory.h"
#include "OVCorePreferenceKeys.h"
#include "OVDirectoryFactory.h"
#include "OVPreference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The core keys over an empty store, with the user's data folder in the
// temporary folder too.
class OVCorePreferenceKeysTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        if (qEnvironmentVariableIsSet("XDG_DATA_HOME"))
            mOldDataHome = qgetenv("XDG_DATA_HOME");
        // Set before the factory is installed, so the factory has no chance to pick up the real
        // data folder.
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(mDataFolder));
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the factory goes first, then the variable, then the base
        // fixture.
        OVDirectoryFactory::DeleteInstance();
        if (mOldDataHome)
            qputenv("XDG_DATA_HOME", *mOldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        DesktopPreferenceTest::TearDown();
    }

    // Initialised from a base class member, which is already constructed at this point.
    const std::string mDataFolder = mFolder / "data";

private:
    // Empty when the variable wasn't set at all, which differs from being set to an empty text;
    // TearDown restores either state exactly.
    std::optional<QByteArray> mOldDataHome;
};

TEST_F(OVCorePreferenceKeysTest, KeysAreTheStoredTexts)
{
    // Literals are repeated on purpose: if a key's text changed, values already stored under the
    // old text would no longer be found.
    EXPECT_EQ(kDefaultTemplatePrefKey, "Default Template");
    EXPECT_EQ(kBackupDirectoryPrefKey, "Backup Directory");
    EXPECT_EQ(kBackupActivePrefKey, "Backup Active");
    EXPECT_EQ(kBackupMaximumFilesPrefKey, "Backup Maximum Files");
    EXPECT_EQ(kRulerShownPrefKey, "Ruler Shown");
    EXPECT_EQ(kNavigationKeysMimicWordPrefKey, "Navigation Keys Mimic Word Processors");
    EXPECT_EQ(kUsageTrackingEnabledPrefKey, "Usage Tracking Enabled");
    EXPECT_EQ(kDontShowDeprecatedFileWarningPrefKey, "Dont Show Deprecated File Warning");
    EXPECT_EQ(kDocumentsFolderPrefKey, "Documents Folder");
    EXPECT_EQ(kQuartzAntiAliasingPrefKey, "Quartz AntiAliasing");
    EXPECT_EQ(kSaveWarningShownPrefKey, "Save Warning Shown");
    EXPECT_EQ(kTheSPrefKey, "TheS");
}

TEST_F(OVCorePreferenceKeysTest, EmptyStoreGivesTheReadersDefaults)
{
    const OVPreference preference;
    bool backupActive = kBackupActiveDefault;
    int backupMaximum = kBackupMaximumFilesDefault;
    OVDirectorySpec backupFolder = GetDefaultBackupDirectorySpec();
    bool rulerShown = kRulerShownDefault;
    bool mimicWord = kNavigationKeysMimicWordDefault;
    bool tracking = kUsageTrackingEnabledDefault;
    bool dontWarn = kDontShowDeprecatedFileWarningDefault;
    preference.GetBool(kBackupActivePrefKey, backupActive);
    preference.GetInt(kBackupMaximumFilesPrefKey, backupMaximum);
    preference.GetDirectory(kBackupDirectoryPrefKey, backupFolder);
    preference.GetBool(kRulerShownPrefKey, rulerShown);
    preference.GetBool(kNavigationKeysMimicWordPrefKey, mimicWord);
    preference.GetBool(kUsageTrackingEnabledPrefKey, tracking);
    preference.GetBool(kDontShowDeprecatedFileWarningPrefKey, dontWarn);

    EXPECT_TRUE(backupActive);
    EXPECT_EQ(backupMaximum, 50);
    EXPECT_EQ(backupFolder.GetPath(), mDataFolder + "/Orvane/Orvane 9/Backup/");
    // The path alone isn't enough; after the lookups the default folder must also exist on disk.
    EXPECT_TRUE(std::filesystem::is_directory(mDataFolder + "/Orvane/Orvane 9/Backup"));
    EXPECT_TRUE(rulerShown);
    EXPECT_TRUE(mimicWord);
    // Usage tracking waits for the writer's choice.
    EXPECT_FALSE(tracking);
    EXPECT_FALSE(dontWarn);
    // Reading wrote nothing.
    EXPECT_FALSE(PathExists(StorePath()));
}

TEST_F(OVCorePreferenceKeysTest, HiddenRulerStaysHiddenForTheNextReader)
{
    // Writer and readers are separate temporary objects, so the value has to travel through the
    // store. The variable starts as true, so false can only come from there.
    OVPreference().SetBool(kRulerShownPrefKey, false);
    bool rulerShown = kRulerShownDefault;
    OVPreference().GetBool(kRulerShownPrefKey, rulerShown);
    EXPECT_FALSE(rulerShown);
}

TEST_F(OVCorePreferenceKeysTest, ChosenBackupFolderWinsOverTheDefault)
{
    const std::string chosen = mFolder / "My Backups";
    // The folder is created before its spec is requested, so the spec names an existing directory.
    std::filesystem::create_directories(chosen);
    OVPreference().SetDirectory(kBackupDirectoryPrefKey,
                                OVDirectoryFactory::Instance()->GetDirectorySpecForPath(chosen));
    OVDirectorySpec backupFolder = GetDefaultBackupDirectorySpec();
    OVPreference().GetDirectory(kBackupDirectoryPrefKey, backupFolder);
    // The path went in without a trailing slash and comes back with one.
    EXPECT_EQ(backupFolder.GetPath(), chosen + "/");
}
