#include "PreferenceTestSupport.h"

#include "OMPreference.h"
#include "OVPreference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A settings file with a damaged line: the settings class reads the rest of
// it but refuses to write it again, so that every change would be dropped.
class WindowTellsTruthSettingsTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        OMPreference::SetDamagedStoreTeller(
            [this](const std::string& path) { mToldOf.push_back(path); });
        OMPreference::SetWriteFailureTeller([this](const std::string&) { ++mFailuresTold; });
        std::filesystem::create_directories(mConfigFolder);
    }
    void TearDown() override
    {
        OMPreference::SetDamagedStoreTeller(nullptr);
        OMPreference::SetWriteFailureTeller(nullptr);
        DesktopPreferenceTest::TearDown();
    }

    std::vector<std::string> mToldOf;
    int mFailuresTold = 0;
};

// Each a line a flipped byte leaves in the file; the settings around it
// must survive, the change must reach the disk, and the damaged file must
// be kept under a name that says so.
TEST_F(WindowTellsTruthSettingsTest, ADamagedFileIsSetAsideOnceAndEveryChangeIsSavedAgain)
{
    const std::vector<std::string> damagedLines = {
        "Recent\xF3"
        "Files",        // the '=' turned into another byte
        "Window Width", // a key whose value is gone with its '='
    };
    for (const std::string& line : damagedLines) {
        SCOPED_TRACE(line);
        mToldOf.clear();
        mFailuresTold = 0;
        std::filesystem::remove_all(mConfigFolder);
        std::filesystem::create_directories(mConfigFolder);
        const std::string damaged = "[General]\nShow%20Ruler=true\n" + line + "\nZoom=150\n";
        WriteWholeFile(StorePath(), damaged);

        OVPreference().SetInt("Backup Maximum Files", 7);

        // The writer is told where the damaged file went, and of no failure.
        ASSERT_EQ(mToldOf.size(), 1u);
        EXPECT_EQ(mToldOf[0], StorePath() + ".damaged");
        EXPECT_EQ(ReadWholeFile(mToldOf[0]), damaged);
        EXPECT_EQ(mFailuresTold, 0);
        EXPECT_FALSE(OMPreference::HasUnwrittenChanges(OMCBundle().GetIdentifierString()));
        // The new file is one the settings class reads whole, with what the
        // old one held and the change.
        {
            const QSettings settings(QString::fromStdString(StorePath()), QSettings::IniFormat);
            static_cast<void>(settings.allKeys());
            EXPECT_EQ(settings.status(), QSettings::NoError);
        }
        EXPECT_EQ(StoredValue("Show Ruler").toString(), "true");
        EXPECT_EQ(StoredValue("Zoom").toString(), "150");
        int kept = 0;
        OVPreference().GetInt("Backup Maximum Files", kept);
        EXPECT_EQ(kept, 7);
        EXPECT_TRUE(StoredValue("Backup Maximum Files").isValid());

        // Later changes reach the disk as ever, and nothing more is said.
        const std::string before = ReadWholeFile(StorePath());
        OVPreference().SetString("Last Folder", "/tmp/scripts");
        EXPECT_NE(ReadWholeFile(StorePath()), before);
        EXPECT_EQ(StoredValue("Last Folder").toString(), "/tmp/scripts");
        EXPECT_EQ(mToldOf.size(), 1u);
        EXPECT_EQ(mFailuresTold, 0);
    }
}

// A second damaged file is set aside beside the first, never over it.
TEST_F(WindowTellsTruthSettingsTest, AnEarlierSetAsideFileIsKept)
{
    WriteWholeFile(StorePath() + ".damaged", "the first");
    WriteWholeFile(StorePath(), "[General]\nBroken line\n");
    OVPreference().SetInt("Count", 1);
    ASSERT_EQ(mToldOf.size(), 1u);
    EXPECT_EQ(mToldOf[0], StorePath() + ".damaged-2");
    EXPECT_EQ(ReadWholeFile(StorePath() + ".damaged"), "the first");
    EXPECT_EQ(ReadWholeFile(mToldOf[0]), "[General]\nBroken line\n");
    EXPECT_TRUE(StoredValue("Count").isValid());
}

// The write that sets a damaged file aside may come at quit, too late to
// tell the writer: the next start tells of it, and only until the writer has
// heard of it once. A change made meanwhile keeps it untold.
TEST_F(WindowTellsTruthSettingsTest, ACopyNotYetToldOfIsToldAtTheNextStartOnce)
{
    const std::string domain = OMCBundle().GetIdentifierString();
    WriteWholeFile(StorePath(), "[General]\nZoom=150\nBroken line\n");
    OVPreference().SetInt("Window Count", 2);
    ASSERT_EQ(mToldOf.size(), 1u);
    const std::string aside = StorePath() + ".damaged";
    ASSERT_EQ(mToldOf[0], aside);

    // Quit came before the telling: every later start tells of it again.
    OVPreference().SetInt("Window Count", 3);
    OMPreference::TellUntoldSetAside(domain);
    OMPreference::TellUntoldSetAside(domain);
    EXPECT_EQ(mToldOf, std::vector<std::string>(3, aside));

    // Told at last: never again, and the settings are as they were.
    EXPECT_TRUE(OMPreference::SetAsideTold(aside));
    EXPECT_FALSE(OMPreference::SetAsideTold(aside));
    OMPreference::TellUntoldSetAside(domain);
    EXPECT_EQ(mToldOf.size(), 3u);
    int count = 0;
    OVPreference().GetInt("Window Count", count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(StoredValue("Zoom").toString(), "150");
    EXPECT_EQ(mFailuresTold, 0);
}
