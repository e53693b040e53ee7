#include "OVOrvaneApp.h"

#include "FileTestSupport.h"
#include "OMCBundle.h"
#include "OMOrvaneApp.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMPrefsDataStore.h"
#include "OMStringResourceFactory.h"
#include "OVAdditionalStrings.h"
#include "OVAppLaunchServices.h"
#include "OVAppPrefs.h"
#include "OVDirectoryFactory.h"
#include "OVFontMappingMgr.h"
#include "OVPreference.h"
#include "OVPrefsDataStore.h"
#include "OVStringResourceFactory.h"
#include "OVStringResourceMgr.h"
#include "OVTextToSpeechEngine.h"
#include "PreferenceTestSupport.h"
#include "StandInSpeechImp.h"
#include "XMLValueCodecs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The later services, writing what they were asked into the log.
class RecordingLaunchServices : public OVAppLaunchServices
{
public:
    explicit RecordingLaunchServices(Log& log) : mLog(log) {}

    void InitializeScribefill() override
    {
        OVOrvaneApp* app = GetOrvaneApp();
        // The good entry needs a started application and a speech engine, so a launch without
        // speech is logged as "too early" too.
        mLog.push_back(app && app->IsStarted() && app->GetSpeechEngine() ? "Scribefill after start"
                                                                         : "Scribefill too early");
    }
    void ShowNavigatorPalette() override { mLog.push_back("show navigator"); }
    void DeleteNavigatorWindow() override
    {
        OVOrvaneApp* app = GetOrvaneApp();
        // The engine must still exist here; an engine deleted first turns the entry into
        // "navigator window after speech".
        mLog.push_back(app && app->GetSpeechEngine() ? "delete navigator window"
                                                     : "navigator window after speech");
    }
    void RemoveUpdateLeftovers() override { mLog.push_back("remove update leftovers"); }
    void CheckForUpdates(const std::string& prompt, const std::string& accept,
                         const std::string& decline, bool force) override
    {
        // The texts and the force flag are joined into one entry, so a single comparison covers
        // the wording, the order of the arguments and the flag.
        mLog.push_back("check: " + prompt + " / " + accept + " / " + decline +
                       (force ? " / forced" : " / unforced"));
    }
    void StartUsageTracking() override { mLog.push_back("start usage tracking"); }

private:
    Log& mLog;
};

// The same, also telling when it is asked to sign in to the online projects.
class SigningInLaunchServices : public RecordingLaunchServices
{
public:
    // The base class keeps its log private, so this class holds a second reference to the same
    // one.
    explicit SigningInLaunchServices(Log& log) : RecordingLaunchServices(log), mLog(log) {}

    void SignInAutomatically() override { mLog.push_back("sign in automatically"); }

private:
    Log& mLog;
};

// A synthesizer that says nothing and logs when it is made and deleted.
class SilentSpeechImp : public StandInSpeechImp
{
public:
    explicit SilentSpeechImp(Log& log) : mLog(log)
    {
        OVOrvaneApp* app = GetOrvaneApp();
        // The presence of the autosave manager tells how far start-up had come when the
        // synthesizer was made.
        mLog.push_back(app && app->GetAutoSaveMgr() ? "speech made after autosave"
                                                    : "speech made before autosave");
    }
    ~SilentSpeechImp() override { mLog.push_back("speech deleted"); }

private:
    Log& mLog;
};

// The font map, logging when it is written to the preferences.
class LoggingFontMappingMgr : public OVFontMappingMgr
{
public:
    explicit LoggingFontMappingMgr(Log& log) : mLog(log) {}
    // Logs first and then does the real writing, so the preferences still receive the map.
    void Write(OVOStream& stream) override
    {
        mLog.push_back("font map saved");
        OVFontMappingMgr::Write(stream);
    }

private:
    Log& mLog;
};

// The real application object over a settings file, a data home and the
// program's folders in a temporary folder; the later services record.
class OVOrvaneAppLaunchTest : public DesktopPreferenceTest
{
protected:
    // The shipped string lists, read once for the process: start-up takes
    // its locale from them.
    static void SetUpTestSuite()
    {
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
        OVFileSystemFactory::SetInstance(new OMFileSystemFactory);
        OVStreamFactory::SetInstance(new OMStreamFactory);
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        // This call reads the lists through the factories set above, so it has to stand between
        // setting and deleting them.
        OVStringResourceMgr::GetInstance();
        // The string resource factory stays until the suite ends, while these three were needed
        // only for the reading; SetUp installs a directory factory of its own for each test.
        OVDirectoryFactory::DeleteInstance();
        OVStreamFactory::DeleteInstance();
        OVFileSystemFactory::DeleteInstance();
    }
    static void TearDownTestSuite()
    {
        OVStringResourceFactory::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
    }

    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        // The optional keeps "not set" apart from "set but empty", so that TearDown can either
        // restore the variable or remove it.
        if (qEnvironmentVariableIsSet("XDG_DATA_HOME"))
            mOldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(mDataHome));
        // A null argument only asks for the current locale. The answer is copied into a string
        // because a later setlocale call may overwrite the returned buffer.
        mOldLocale = std::setlocale(LC_ALL, nullptr);
        OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        OVAppLaunchServices::Install(std::make_unique<RecordingLaunchServices>(mLog));
        mOldMigrate = OVAppPrefs::GetInstance().GetMigrateDictionaries();
        // A finished launch switches this preference off, so it is switched on here for each test
        // whatever ran before.
        OVAppPrefs::GetInstance().SetMigrateDictionaries(true);
    }
    void TearDown() override
    {
        OVAppPrefs::GetInstance().SetMigrateDictionaries(mOldMigrate);
        // The speech source captures the fixture and the recording services refer to its log, so
        // both are dropped while the fixture still exists.
        OVTextToSpeechEngine::SetImpSource({});
        OVAppLaunchServices::Install(nullptr);
        OVDirectoryFactory::DeleteInstance();
        OVPrefsDataStore::DeleteInstance();
        std::setlocale(LC_ALL, mOldLocale.c_str());
        if (mOldDataHome)
            qputenv("XDG_DATA_HOME", *mOldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        DesktopPreferenceTest::TearDown();
    }

    void InstallSilentSpeech()
    {
        // The synthesizer is made when the engine asks for it, not here, so its log entry falls
        // within the launch.
        OVTextToSpeechEngine::SetImpSource(
            [this] { return std::make_unique<SilentSpeechImp>(mLog); });
    }

    // A folder of the program's data home, "Orvane/<version>/<rest>".
    std::filesystem::path DataFolder(const std::string& version) const
    {
        return std::filesystem::path(mDataHome) / "Orvane" / version;
    }
    // A user dictionary holding the text, its folders made.
    static void WriteDictionary(const std::filesystem::path& folder, const std::string& text)
    {
        std::filesystem::create_directories(folder);
        WriteWholeFile((folder / OVOrvaneApp::kUserDictionaryFileName).string(), text);
    }
    // The text of a dictionary of this version, or nothing when it is missing.
    std::optional<std::string> CurrentDictionary(const std::string& subfolder) const
    {
        const std::filesystem::path path =
            DataFolder("Orvane 9") / subfolder / OVOrvaneApp::kUserDictionaryFileName;
        // A missing file and an empty one stay distinguishable: the first gives nothing, the
        // second an empty string.
        if (!std::filesystem::exists(path))
            return std::nullopt;
        return ReadWholeFile(path.string());
    }

    // mFolder comes from the base class and is therefore set before this initializer runs.
    const std::string mDataHome = mFolder / "data";
    Log mLog;

private:
    std::optional<QByteArray> mOldDataHome;
    std::string mOldLocale;
    bool mOldMigrate = true;
};

TEST_F(OVOrvaneAppLaunchTest, TheDefaultFontIsTheShippedScreenplayFont)
{
    OMOrvaneApp app;
    EXPECT_EQ(app.GetDefaultFontName(), "Courier Orvane");
    // Constructing the object is enough to make it the one that GetOrvaneApp returns; no launch is
    // needed.
    EXPECT_EQ(GetOrvaneApp(), &app);
}

TEST_F(OVOrvaneAppLaunchTest, StartUpMakesTheSpeechEngineAfterTheBaseStartThenStartsScribefill)
{
    InstallSilentSpeech();
    OMOrvaneApp app;
    app.Launch();
    ASSERT_NE(app.GetSpeechEngine(), nullptr);
    EXPECT_EQ(mLog, (Log{"speech made after autosave", "Scribefill after start"}));
    // A second launch starts nothing again.
    app.Launch();
    // The first launch left two entries and the second added only Scribefill's. The absence of
    // another "speech made" entry shows that the engine was kept.
    EXPECT_EQ(mLog.size(), 3u);
    EXPECT_EQ(mLog.back(), "Scribefill after start");
    app.Stop();
}

TEST_F(OVOrvaneAppLaunchTest, AMachineWithoutSpeechStartsWithNoEngine)
{
    // No speech source is installed in this test, so no engine can be made, and the launch has to
    // go on without one.
    OMOrvaneApp app;
    EXPECT_NO_THROW(app.Launch());
    EXPECT_TRUE(app.IsStarted());
    EXPECT_EQ(app.GetSpeechEngine(), nullptr);
    EXPECT_FALSE(OVTextToSpeechEngine::HasInstance());
    app.Stop();
}

TEST_F(OVOrvaneAppLaunchTest,
       ShutDownDeletesTheNavigatorWindowThenTheSpeechEngineThenSavesTheFontMap)
{
    InstallSilentSpeech();
    OVFontMappingMgr::SetInstance(new LoggingFontMappingMgr(mLog));
    {
        // The inner scope destroys the application before the font map is deleted. The log is
        // compared after both, so a second save made on destruction would show up as well.
        OMOrvaneApp app;
        app.Launch();
        // Drops the entries of the start, leaving the shut-down alone to be compared.
        mLog.clear();
        app.Stop();
        EXPECT_EQ(app.GetSpeechEngine(), nullptr);
        EXPECT_EQ(app.GetAutoSaveMgr(), nullptr);
    }
    OVFontMappingMgr::DeleteInstance();
    EXPECT_EQ(mLog, (Log{"delete navigator window", "speech deleted", "font map saved"}));
}

TEST_F(OVOrvaneAppLaunchTest, FinishingTheLaunchShowsTheNavigatorChecksForUpdatesAndStartsTracking)
{
    OMOrvaneApp app;
    app.Launch();
    mLog.clear();
    app.DidFinishLaunching();
    // This recorder does not override SignInAutomatically, so signing in leaves no entry in the
    // list.
    EXPECT_EQ(mLog, (Log{"show navigator", "remove update leftovers",
                         "check: An update for Orvane is available. Would you like to download "
                         "it? / Yes / No / unforced",
                         "start usage tracking"}));
    app.Stop();
}

TEST_F(OVOrvaneAppLaunchTest, FinishingTheLaunchSignsInAutomaticallyOnceAfterTheOtherSteps)
{
    // Takes the place of the recorder that SetUp installed but writes to the same log.
    OVAppLaunchServices::Install(std::make_unique<SigningInLaunchServices>(mLog));
    OMOrvaneApp app;
    app.Launch();
    mLog.clear();
    app.DidFinishLaunching();
    // back() is undefined on an empty vector, so the test must stop here if nothing was logged.
    ASSERT_FALSE(mLog.empty());
    EXPECT_EQ(mLog.back(), "sign in automatically");
    EXPECT_EQ(std::count(mLog.begin(), mLog.end(), "sign in automatically"), 1);
    app.Stop();
}

TEST_F(OVOrvaneAppLaunchTest, TheNavigatorIsShownUnlessItsPreferenceIsFalse)
{
    struct Case
    {
        std::optional<bool> mStored;
        bool mShown;
    };
    // A preference that was never stored counts as true: only a stored false hides the navigator.
    for (const Case& c : {Case{std::nullopt, true}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.mStored ? (*c.mStored ? "true" : "false") : "absent");
        // The value stored in one round would still be there in the next, so the absent case
        // removes the key explicitly.
        if (c.mStored)
            OVPreference().SetBool(OVOrvaneApp::kNavigatorVisiblePrefKey, *c.mStored);
        else
            OVPreference().RemoveKey(OVOrvaneApp::kNavigatorVisiblePrefKey);
        mLog.clear();
        OMOrvaneApp app;
        app.ShowNavigatorIfVisible();
        EXPECT_EQ(mLog == Log{"show navigator"}, c.mShown);
    }
}

TEST_F(OVOrvaneAppLaunchTest, WithoutInstalledServicesTheStepsDoNothing)
{
    OVAppLaunchServices::Install(nullptr);
    OMOrvaneApp app;
    EXPECT_NO_THROW(app.Launch());
    EXPECT_NO_THROW(app.DidFinishLaunching());
    EXPECT_NO_THROW(app.Stop());
}

TEST_F(OVOrvaneAppLaunchTest, StartUpCopiesTheDictionariesOfTheNewestEarlierVersionOnly)
{
    WriteDictionary(DataFolder("Orvane 8") / "English", "eight");
    WriteDictionary(DataFolder("Orvane 7") / "English", "seven");
    // French exists only in version 7. Version 8 is the newest earlier one, so it alone is the
    // source, and French must not be filled in from 7.
    WriteDictionary(DataFolder("Orvane 7") / "French", "seven");
    OMOrvaneApp app;
    app.Launch();
    EXPECT_EQ(CurrentDictionary("English"), "eight");
    EXPECT_EQ(CurrentDictionary("French"), std::nullopt);
    app.Stop();
}

TEST_F(OVOrvaneAppLaunchTest, MigrationCases)
{
    struct Case
    {
        const char* mName;
        // Called after the data home has been emptied, to put in place just the files that the
        // case needs.
        std::function<void()> mArrange;
        std::optional<std::string> mEnglish;
    };
    const std::vector<Case> cases{
        {"only version 7", [this] { WriteDictionary(DataFolder("Orvane 7") / "English", "seven"); },
         "seven"},
        {"a dictionary at the top of the earlier folder is skipped",
         [this] { WriteDictionary(DataFolder("Orvane 8"), "top"); }, std::nullopt},
        {"a dictionary already there is kept",
         [this] {
             WriteDictionary(DataFolder("Orvane 8") / "English", "eight");
             WriteDictionary(DataFolder("Orvane 9") / "English", "mine");
         },
         "mine"},
        {"a folder without a dictionary makes nothing",
         [this] { std::filesystem::create_directories(DataFolder("Orvane 8") / "English"); },
         std::nullopt},
        {"no earlier version", [] {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Without this, the dictionary copied in one case would count as one already there in the
        // next.
        std::filesystem::remove_all(mDataHome);
        c.mArrange();
        OMOrvaneApp app;
        EXPECT_NO_THROW(app.MigrateUserDictionaries());
        EXPECT_EQ(CurrentDictionary("English"), c.mEnglish);
        // Checked for each case, and it matters most where the earlier folder has a dictionary at
        // its top: that one must not be copied to the same place.
        EXPECT_FALSE(
            std::filesystem::exists(DataFolder("Orvane 9") / OVOrvaneApp::kUserDictionaryFileName));
    }
}

TEST_F(OVOrvaneAppLaunchTest, ANextStartAfterAFinishedLaunchCopiesNothing)
{
    WriteDictionary(DataFolder("Orvane 8") / "English", "eight");
    {
        OMOrvaneApp app;
        app.Launch();
        app.DidFinishLaunching();
        // This flag is what stops the second start below from migrating.
        EXPECT_FALSE(OVAppPrefs::GetInstance().GetMigrateDictionaries());
    }
    // Removes the copy made by the first start, so a dictionary found later could only come from a
    // second migration.
    std::filesystem::remove_all(DataFolder("Orvane 9"));
    OMOrvaneApp app;
    app.Launch();
    EXPECT_EQ(CurrentDictionary("English"), std::nullopt);
    app.Stop();
}

TEST_F(OVOrvaneAppLaunchTest, AnUnreadableEarlierFolderStopsOnlyTheMigration)
{
    WriteDictionary(DataFolder("Orvane 8") / "English", "eight");
    std::filesystem::permissions(DataFolder("Orvane 8"), std::filesystem::perms::none);
    {
        StOrdinaryFileUser ordinary;
        OMOrvaneApp app;
        EXPECT_NO_THROW(app.MigrateUserDictionaries());
    }
    // The permissions are put back before the check, since the contents of a folder without them
    // can be neither listed nor deleted.
    std::filesystem::permissions(DataFolder("Orvane 8"), std::filesystem::perms::owner_all);
    EXPECT_EQ(CurrentDictionary("English"), std::nullopt);
}

TEST_F(OVOrvaneAppLaunchTest, StartUpSetsTheLocaleOfTheStringLists)
{
    const std::string locale = GetResourceString(kAdditionalLocaleNameStr);
    ASSERT_FALSE(locale.empty());
    // Starting from "C" makes a change by the launch visible.
    std::setlocale(LC_ALL, "C");
    OMOrvaneApp app;
    app.Launch();
    const std::string now = std::setlocale(LC_ALL, nullptr);
    // Stop comes before the skip below, because GTEST_SKIP returns from the test at once.
    app.Stop();
    // setlocale leaves the locale unchanged when the name is not available, so "C" here is taken
    // to mean that the machine lacks it.
    if (now == "C")
        GTEST_SKIP() << "the locale " << locale << " is not installed";
    EXPECT_EQ(now, locale);
}

// Numbers in files do not follow the process locale that start-up sets.
TEST(OVOrvaneAppLocaleTest, ANumberWrittenUnderADecimalCommaLocaleKeepsItsPoint)
{
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale returns null and changes nothing, so there is nothing to restore before
    // skipping.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed";
    // The printf family would write 7,75 under this locale; the codec must give 7.75.
    const std::string written = DoubleToString(7.75, 2);
    // The old locale is restored before the check, so that a failure does not leave the German one
    // set for later tests.
    std::setlocale(LC_ALL, old.c_str());
    EXPECT_EQ(written, "7.75");
}

} // namespace
