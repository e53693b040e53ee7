#include "OVAutoSaveMgr.h"

#include "OMPrefsDataStore.h"
#include "OVPrefsDataStore.h"
#include "PreferenceTestSupport.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// The autosave settings in the user's real settings file (under a temporary
// configuration folder), written by one run of the program and read by the
// next.
class OVAutoSaveMgrSettingsFileTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
    }
    void TearDown() override
    {
        OVPrefsDataStore::DeleteInstance();
        DesktopPreferenceTest::TearDown();
    }

    // The program quits and starts again on the same settings file.
    static std::unique_ptr<OVAutoSaveMgr> Restart()
    {
        OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
        return std::make_unique<OVAutoSaveMgr>();
    }

    static const QString kKey;
};

const QString OVAutoSaveMgrSettingsFileTest::kKey =
    QString::fromLatin1(OVAutoSaveMgr::kPreferenceKey);

TEST_F(OVAutoSaveMgrSettingsFileTest, SettingsReachTheFileAsTwelveBytesAndAreReadByTheNextRun)
{
    struct Case
    {
        bool mEnabled;
        int mInterval;
        QByteArray mStored;
    };
    const Case cases[] = {
        {true, 30, QByteArray("\x00\x00\x00\x08\x00\x01\x00\x00\x00\x1E\x00\x01", 12)},
        // Turned off stays off after quitting.
        {false, 5, QByteArray("\x00\x00\x00\x08\x00\x00\x00\x00\x00\x05\x00\x01", 12)},
        {true, 60, QByteArray("\x00\x00\x00\x08\x00\x01\x00\x00\x00\x3C\x00\x01", 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mInterval);
        {
            OVAutoSaveMgr manager;
            manager.SetInterval(c.mInterval);
            manager.SetEnabled(c.mEnabled);
        }
        EXPECT_EQ(StoredValue(kKey), QVariant(c.mStored));

        const std::unique_ptr<OVAutoSaveMgr> next = Restart();
        EXPECT_EQ(next->IsEnabled(), c.mEnabled);
        EXPECT_EQ(next->GetInterval(), c.mInterval);
        EXPECT_TRUE(next->IsAskingFirst());
    }
}

TEST_F(OVAutoSaveMgrSettingsFileTest, AStoredValueThatDoesNotReadCleanlyKeepsTheDefaults)
{
    // Each damaged value would turn autosave off and ask nothing every 30
    // minutes if any part of it were taken.
    const std::pair<const char*, QVariant> damaged[] = {
        {"cut short inside the body", QByteArray("\x00\x00\x00\x08\x00\x00\x00\x00\x00\x1E", 10)},
        {"body without the ask flag", QByteArray("\x00\x00\x00\x06\x00\x00\x00\x00\x00\x1E", 10)},
        {"frame longer than any value", QByteArray("\xFF\xFF\xFF\xF0\x00\x00\x00\x00\x00\x1E"
                                                   "\x00\x00",
                                                   12)},
        {"cut inside the frame", QByteArray("\x00\x00", 2)},
        {"text", QString::fromLatin1("30")},
        {"dictionary", QVariantMap{{QStringLiteral("Interval"), 30}}},
    };
    for (const auto& [title, value] : damaged) {
        SCOPED_TRACE(title);
        StoreValue(kKey, value);
        std::unique_ptr<OVAutoSaveMgr> manager;
        ASSERT_NO_THROW(manager = Restart());
        EXPECT_TRUE(manager->IsEnabled());
        EXPECT_EQ(manager->GetInterval(), OVAutoSaveMgr::kDefaultInterval);
        EXPECT_TRUE(manager->IsAskingFirst());
    }
}

} // namespace
