/*
 * Drives the desktop store for streamed objects, first on its own with a small object, then
 * together with the font mapping manager and the colour and window preferences. The plain fixture
 * checks the stored bytes through the base class's view of the settings. The probe fixture
 * installs a second store as the process-wide one, so a manager's Save and Load go through that,
 * while its own mStore writes values straight to the same settings. One probe test starts this
 * program again to read what it wrote, and the two runs meet through an environment variable and
 * standard output.
 */
#include "PreferenceTestSupport.h"

#include "OMCorePlatform.h"
#include "OMPrefsDataStore.h"
#include "OVColor.h"
#include "OVFontMapObject.h"
#include "OVFontMappingMgr.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVPreference.h"
#include "OVStoredFontMap.h"
#include "OVStreamObject.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A small streamable object. Read takes the fields in the order Write puts them, which the plain
// stream depends on, as its bytes hold no keys to find a field by.
class Settings : public OVStreamObject
{
public:
    void Read(OVIStream& stream) override
    {
        stream.ReadLong(mCount);
        stream.ReadStdString(mName);
    }
    void Write(OVOStream& stream) override
    {
        stream.WriteLong(mCount);
        stream.WriteStdString(mName);
    }

    std::int32_t mCount = 0;
    std::string mName;
};

} // namespace

class OMPrefsDataStoreTest : public DesktopPreferenceTest
{
protected:
    OMPrefsDataStore mStore;
};

// The settings file as the program uses it: the process-wide font mapping
// manager saving through the installed store, colours and window frames
// through preferences.
class OMPrefsDataStoreProbeTest : public DesktopPreferenceTest
{
protected:
    // The base set-up goes first and its tear-down last, so the store is installed and deleted
    // while the base fixture's settings are in place.
    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
    }
    void TearDown() override
    {
        OVPrefsDataStore::DeleteInstance();
        // The manager outlives the test and may hold a table the test loaded. Putting the defaults
        // back keeps that table from reaching later tests in the same process.
        if (OVFontMappingMgr* manager = OVFontMappingMgr::Instance())
            manager->SetDefaults();
        DesktopPreferenceTest::TearDown();
    }

    // A store of its own, for values the manager does not write.
    OMPrefsDataStore mStore;
};

namespace {

// Names the folder that a second run reads the settings of; set only for the
// second run that the probe starts.
const char kSecondRunVariable[] = "ORVANE_PREFS_PROBE_SECOND_RUN";
const char kColorKey[] = "Note Color";
const char kWindowKey[] = "Script Window Frame";

// What a run finds in the settings, one line each.
std::string DescribeStoredSettings()
{
    // Uses a manager of its own, not the process-wide one, so the table printed comes from Load.
    // The colour and the frame start as all ones, which no test here stores, so a value that was
    // not found shows up in the text.
    std::ostringstream text;
    OVFontMappingMgr manager;
    manager.Load();
    text << "font map:";
    for (const OVFontMapObject& entry : manager.GetMap())
        text << " " << entry.GetMissingFont() << " > " << entry.GetReplacementFont() << ";";
    OVColor color(1, 1, 1);
    OVPreference().GetColor(kColorKey, color);
    text << "\ncolour: " << color.GetRed() << " " << color.GetGreen() << " " << color.GetBlue();
    OVGenericRect<int> frame(1, 1, 1, 1);
    OVPreference().GetWindowRect(kWindowKey, frame);
    text << "\nwindow: " << frame.mX << " " << frame.mY << " " << frame.mWidth << " "
         << frame.mHeight << "\n";
    return text.str();
}

} // namespace

TEST_F(OMPrefsDataStoreTest, LoadOfAKeyNeverSavedLeavesTheObject)
{
    Settings settings;
    settings.mCount = 5;
    settings.mName = "default";
    // A failed Load must report false, keep both fields and also leave no entry behind under the
    // key.
    EXPECT_FALSE(mStore.Load(settings, "AppP"));
    EXPECT_EQ(settings.mCount, 5);
    EXPECT_EQ(settings.mName, "default");
    EXPECT_FALSE(StoredValue("AppP").isValid());
}

TEST_F(OMPrefsDataStoreTest, SaveThenLoadRestoresTheObject)
{
    Settings saved;
    saved.mCount = 0x01020304;
    saved.mName = "Caf\x8E";
    // The frame length is 12: four bytes of count, four of name length and four characters. With
    // the length itself that makes the 16 bytes below, given as a size because the data contains
    // zero bytes.
    mStore.Save(saved, "AppP");

    // One framed object: its length, then the fields.
    EXPECT_EQ(StoredValue("AppP"), QVariant(QByteArray("\x00\x00\x00\x0C"
                                                       "\x01\x02\x03\x04"
                                                       "\x00\x00\x00\x04"
                                                       "Caf\x8E",
                                                       16)));

    Settings loaded;
    EXPECT_TRUE(mStore.Load(loaded, "AppP"));
    EXPECT_EQ(loaded.mCount, 0x01020304);
    EXPECT_EQ(loaded.mName, "Caf\x8E");

    // Saving again replaces the blob rather than adding to it.
    saved.mName = "";
    mStore.Save(saved, "AppP");
    // An empty name leaves 4 bytes of frame length, 4 of count and 4 of name length. The object
    // loaded next still holds the old name, so the last check shows that an empty string
    // overwrites it.
    EXPECT_EQ(StoredValue("AppP").toByteArray().size(), 12);
    EXPECT_TRUE(mStore.Load(loaded, "AppP"));
    EXPECT_EQ(loaded.mName, "");
}

TEST_F(OMPrefsDataStoreTest, PlatformInstallsTheStoreAndThePreferences)
{
    OMCorePlatform::Install();
    // The cast gives null both for a missing instance and for one of another type, so one check
    // covers both.
    EXPECT_NE(dynamic_cast<OMPrefsDataStore*>(OVPrefsDataStore::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<OMPreferencesFactory*>(OVPreferencesFactory::Instance()), nullptr);
    OMCorePlatform::Remove();
    EXPECT_EQ(OVPrefsDataStore::Instance(), nullptr);
    EXPECT_EQ(OVPreferencesFactory::Instance(), nullptr);
}

TEST_F(OMPrefsDataStoreProbeTest, TheSettingsFileCarriesFontMapColourAndWindowToTheNextRun)
{
    // The process-wide table, changed from the defaults so that reading it
    // back shows something.
    OVFontMappingMgr& manager = *OVFontMappingMgr::Instance();
    {
        // The table takes a detour: mStore writes it, the manager loads it, then the key is
        // removed. What the file holds under that key afterwards can only come from the manager's
        // own Save.
        OVStoredFontMap table({{"Courier New", "Courier Orvane"},
                               {"Prestige Elite", "Courier Orvane"},
                               {"Letter Gothic", "Courier Orvane"}});
        mStore.Save(table, OVFontMappingMgr::kPreferenceKey);
        manager.Load();
        ASSERT_EQ(manager.GetMap().size(), 3u);
        OVPreference().RemoveKey(OVFontMappingMgr::kPreferenceKey);
    }
    manager.Save();
    OVPreference().SetColor(kColorKey, OVColor(65535, 32768, 0));
    OVPreference().SetWindowRect(kWindowKey, OVGenericRect<int>(30, 40, 400, 300));

    const std::string file = ReadWholeFile(StorePath());
    // Each search starts with a line break so that it matches a key at the start of a line. Spaces
    // in keys are written as %20, and the three values take different forms: a byte array, a
    // variant and plain text.
    EXPECT_NE(file.find("\nFmaP=@ByteArray("), std::string::npos) << file;
    EXPECT_NE(file.find("\nNote%20Color=@Variant("), std::string::npos) << file;
    EXPECT_NE(file.find("\nScript%20Window%20Frame=\"30 "), std::string::npos) << file;

    const std::string expected = "font map: Courier New > Courier Orvane; Prestige Elite > "
                                 "Courier Orvane; Letter Gothic > Courier Orvane;\n"
                                 "colour: 65535 32768 0\n"
                                 "window: 30 40 400 300\n";
    // Read back in this process first. The second run then shows that the result does not depend
    // on anything kept in memory.
    EXPECT_EQ(DescribeStoredSettings(), expected);

    // A second run of the program: this test program, running only the test
    // below, on the same settings folder.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Hands over this test's folder. The child's own fixture also runs its set-up, so the child
    // has to be told which settings to read.
    environment.insert(QString::fromLatin1(kSecondRunVariable),
                       QString::fromStdString(mConfigFolder));
    run.setProcessEnvironment(environment);
    // Error output goes straight through, while standard output is kept apart to be searched
    // below.
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(
        QCoreApplication::applicationFilePath(),
        {QStringLiteral("--gtest_filter=OMPrefsDataStoreProbeTest.SecondRunReadsTheSettings")});
    // Waits up to a minute. The exit status and code mean nothing until the process has ended,
    // hence the assertion.
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
    const std::string output = run.readAllStandardOutput().toStdString();
    // A skipped test also exits with code 0, so the count of passed tests is what proves that the
    // second run did its reading.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    EXPECT_NE(output.find("\n" + expected), std::string::npos) << output;

    // Set the variable to a file name to keep the settings file.
    const QString copy = qEnvironmentVariable("ORVANE_PREFS_PROBE_FILE");
    if (!copy.isEmpty()) {
        // QFile::copy does not overwrite, so a file left by an earlier run has to go first.
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(QString::fromStdString(StorePath()), copy));
    }
}

// The second run of the test above; skipped when run on its own.
TEST_F(OMPrefsDataStoreProbeTest, SecondRunReadsTheSettings)
{
    const QByteArray folder = qgetenv(kSecondRunVariable);
    if (folder.isEmpty())
        GTEST_SKIP()
            << "the second run of TheSettingsFileCarriesFontMapColourAndWindowToTheNextRun";
    // Set after the fixture's set-up and before the first read, so that the settings are looked up
    // in the first run's folder.
    qputenv("XDG_CONFIG_HOME", folder);
    std::cout << DescribeStoredSettings() << std::flush;
}

TEST_F(OMPrefsDataStoreProbeTest, ADamagedFontMapInTheSettingsFileLeavesTheDefaults)
{
    OVFontMappingMgr defaults;
    const std::vector<OVFontMapObject> expected = defaults.GetMap();
    // Guards the comparison below: the defaults must differ from the two-entry table used here.
    ASSERT_EQ(expected.size(), 5u);
    // A good table, saved, then damaged in the file.
    OVStoredFontMap table({{"Courier New", "Times"}, {"Arial", "Helvetica"}});
    mStore.Save(table, OVFontMappingMgr::kPreferenceKey);
    const QByteArray good = StoredValue(OVFontMappingMgr::kPreferenceKey).toByteArray();
    ASSERT_GT(good.size(), 12);
    QByteArray longCount = good;
    // Bytes 8 to 11 hold the entry count, high byte first. Changing the last of them from 2 to
    // 0x50 claims 80 entries where the data has two.
    longCount[11] = '\x50';
    // The first three are byte arrays with broken contents, the second ending inside the second
    // four-byte number. The last two are values of another type altogether.
    const std::pair<const char*, QVariant> damaged[] = {
        {"cut short", good.left(good.size() - 5)},
        {"cut in a length", good.left(6)},
        {"count beyond the data", longCount},
        {"text", QString::fromLatin1("Courier New")},
        {"dictionary", QVariantMap{{"Courier New", "Times"}}},
    };
    for (const auto& [title, value] : damaged) {
        SCOPED_TRACE(title);
        StoreValue(OVFontMappingMgr::kPreferenceKey, value);
        // A new manager for each case, so that no case sees a table left by the one before.
        OVFontMappingMgr manager;
        EXPECT_NO_THROW(manager.Load());
        EXPECT_EQ(manager.GetMap(), expected);
    }
    // The undamaged value does replace them.
    StoreValue(OVFontMappingMgr::kPreferenceKey, good);
    // Without this check the cases above would also pass if Load never took anything from the
    // settings.
    OVFontMappingMgr manager;
    manager.Load();
    EXPECT_EQ(manager.GetMap(),
              (std::vector<OVFontMapObject>{{"Courier New", "Times"}, {"Arial", "Helvetica"}}));
}
