/*
 * Tests the special folders a directory factory hands out: the user's data, version and documents
 * folders, the bundle's package folders and the executable's folder. The fixture redirects the
 * environment into a scratch folder, then installs a factory as the shared instance, and each
 * fixture test asks that instance for folders and compares both the returned paths and the disk.
 * Environment, current folder, bundle path and factory are state of the whole process, so each
 * change is undone by a destructor or in TearDown. User folders are made on request, while package
 * and documents folders are only looked up.
 */
#include "FileTestSupport.h"

#include "OMCBundle.h"
#include "OMCorePlatform.h"
#include "OMDirectoryFactory.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMProgramFolders.h"
#include "OVDirectoryFactory.h"
#include "OVFileException.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

// The special folders on a real file system: HOME and the XDG folders point
// into a fresh temporary folder, so the user's folders are made for real.

// Sets an environment variable for one test and puts the old value back.
class StDirectoryFactoryTestVariable
{
public:
    // Only the pointer to the name is kept, so the name must outlive the object; the string
    // literals used here do. Passing nullopt removes the variable instead of setting it to an
    // empty value.
    StDirectoryFactoryTestVariable(const char* name, const std::optional<std::string>& value)
        : mName(name)
    {
        // A variable that is set but empty is kept apart from one that is not set at all, because
        // qgetenv alone returns an empty array for both.
        if (qEnvironmentVariableIsSet(name))
            mOld = qgetenv(name).toStdString();
        if (value)
            qputenv(name, QByteArray::fromStdString(*value));
        else
            qunsetenv(name);
    }
    // Objects for the same variable may nest: a local one in a test puts back the fixture's value,
    // and the fixture's member later puts back the value from before the test.
    ~StDirectoryFactoryTestVariable()
    {
        if (mOld)
            qputenv(mName, QByteArray::fromStdString(*mOld));
        else
            qunsetenv(mName);
    }
    // A copy would restore the variable a second time, possibly after another object had changed
    // it.
    StDirectoryFactoryTestVariable(const StDirectoryFactoryTestVariable&) = delete;
    StDirectoryFactoryTestVariable& operator=(const StDirectoryFactoryTestVariable&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

namespace {

// Runs in a scratch current folder, so that a path made relative by mistake
// shows up there.
class StCurrentFolder
{
public:
    // The old folder is read in the initializer, before the change. The new path must already
    // exist, or current_path throws.
    explicit StCurrentFolder(const std::string& path)
        : mOld(std::filesystem::current_path().string())
    {
        std::filesystem::current_path(path);
    }
    // Leaving the scratch folder here, at the end of the test body, means it is no longer the
    // current folder when the fixture is torn down.
    ~StCurrentFolder() { std::filesystem::current_path(mOld); }
    StCurrentFolder(const StCurrentFolder&) = delete;
    StCurrentFolder& operator=(const StCurrentFolder&) = delete;

private:
    std::string mOld;
};

// Stricter than asking whether the path exists: a plain file with that name gives false, and so
// does a missing path.
bool IsFolder(const std::string& path)
{
    return std::filesystem::is_directory(path);
}

} // namespace

// The variables are set while the fixture is constructed, so they are already in place when SetUp
// installs the factory. They are restored when the fixture is destroyed, after TearDown.
class OMDirectoryFactoryTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        // The bundle path is only named here, not created, so a test that wants package folders to
        // exist has to make them itself.
        OMCBundle::SetMainBundlePath(mFolder / "bundle");
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
    }
    // Undoes SetUp in reverse order, with the base class last, so no later test finds this
    // fixture's factory.
    void TearDown() override
    {
        OVDirectoryFactory::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
        DesktopFileTest::TearDown();
    }

    // Dereferences the shared instance, so it may be called only between SetUp and TearDown.
    OVDirectoryFactory& Factory() { return *OVDirectoryFactory::Instance(); }

    // The declaration order matters: members are initialized from top to bottom, so the two paths
    // must come before the variables that take their values from them.
    const std::string mHome = mFolder / "home";
    const std::string mData = mFolder / "data";
    StDirectoryFactoryTestVariable mHomeVariable{"HOME", mHome};
    StDirectoryFactoryTestVariable mDataVariable{"XDG_DATA_HOME", mData};
    // XDG keeps a user's renamed folders in user-dirs.dirs below the config folder. Pointing that
    // at the scratch folder keeps the real user's settings from changing the documents path
    // expected below.
    StDirectoryFactoryTestVariable mConfigVariable{"XDG_CONFIG_HOME", mFolder / "config"};
};

TEST_F(OMDirectoryFactoryTest, UserVersionFolderIsMadeLevelByLevel)
{
    // Makes sure that the data folder itself is missing too, so the next call has three levels to
    // make: data, Orvane and Orvane 9.
    ASSERT_FALSE(PathExists(mData));
    const OVDirectory version = Factory().GetUserVersionDirectory();
    EXPECT_EQ(version.GetPath(), mData + "/Orvane/Orvane 9/");
    EXPECT_EQ(version.GetName(), "Orvane 9");
    EXPECT_TRUE(version.GetDirectory().Exists());
    EXPECT_TRUE(IsFolder(mData + "/Orvane/Orvane 9"));

    // Once more, with every level already there.
    WriteWholeFile(mData + "/Orvane/Orvane 9/keep", "kept");
    // The file written above shows that a second call takes the existing folder as it is and does
    // not empty or replace it.
    const OVDirectory again = Factory().GetUserVersionDirectory();
    EXPECT_TRUE(again.IsEqual(version));
    EXPECT_EQ(ReadWholeFile(mData + "/Orvane/Orvane 9/keep"), "kept");
}

TEST_F(OMDirectoryFactoryTest, UserFoldersFallBackToTheHomeFolder)
{
    // The probe: a scratch home alone, no XDG data home.
    StDirectoryFactoryTestVariable noDataHome("XDG_DATA_HOME", std::nullopt);
    // With no data home the base becomes .local/share below HOME, and those levels are made on the
    // way as well.
    const OVDirectory version = Factory().GetUserVersionDirectory();
    EXPECT_EQ(version.GetPath(), mHome + "/.local/share/Orvane/Orvane 9/");
    EXPECT_TRUE(IsFolder(mHome + "/.local/share/Orvane/Orvane 9"));
    EXPECT_EQ(Factory().GetUserApplicationSupportDirectorySpec().GetPath(),
              mHome + "/.local/share/");
}

TEST_F(OMDirectoryFactoryTest, CorlanFolderSitsBesideTheVersionFolder)
{
    // Corlan shares the Orvane level with the version folder but lies outside Orvane 9, so its
    // path does not contain the version.
    const OVDirectory corlan = Factory().GetCorlanDirectory();
    EXPECT_EQ(corlan.GetPath(), mData + "/Orvane/Corlan/");
    EXPECT_TRUE(IsFolder(mData + "/Orvane/Corlan"));
    EXPECT_TRUE(Factory().GetCorlanDirectory().IsEqual(corlan));
}

TEST_F(OMDirectoryFactoryTest, ApplicationSupportIsCreatedWithNativeBytes)
{
    // Not Mac OS Roman: the path must stay as the bytes the system uses.
    const std::string data = mFolder / "d\xC3\xA4t\xC3\xA4 \xE2\x9C\x93";
    // In UTF-8 the letter ä is the two bytes C3 A4. A conversion on the way would change the
    // bytes, and the folder would be made under another name.
    StDirectoryFactoryTestVariable dataHome("XDG_DATA_HOME", data);
    const OVDirectorySpec support = Factory().GetUserApplicationSupportDirectorySpec();
    EXPECT_EQ(support.GetPath(), data + "/");
    // Asking for the specification is enough to create this folder, unlike the package folders,
    // whose specifications create nothing.
    EXPECT_TRUE(support.Exists());
    EXPECT_EQ(Factory().GetUserVersionDirectory().GetPath(), data + "/Orvane/Orvane 9/");
    EXPECT_TRUE(IsFolder(data + "/Orvane/Orvane 9"));
}

TEST_F(OMDirectoryFactoryTest, ApplicationSupportThatCannotBeMadeThrows)
{
    WriteWholeFile(mFolder / "blocked", "a file where the folder should be");
    // Two ways to fail: the data folder's own path is taken by a file, or a file stands where its
    // parent should be.
    for (const std::string& data : {mFolder / "blocked", mFolder / "blocked/below"}) {
        StDirectoryFactoryTestVariable dataHome("XDG_DATA_HOME", data);
        // A failure at the data folder itself is thrown. A failure at the levels below it gives an
        // empty folder instead, as the next test shows.
        EXPECT_THROW(Factory().GetUserApplicationSupportDirectorySpec(), OVFileException) << data;
        EXPECT_THROW(Factory().GetUserVersionDirectory(), OVFileException) << data;
    }
}

TEST_F(OMDirectoryFactoryTest, LevelThatCannotBeMadeGivesAnEmptyFolderAndNothingRelative)
{
    std::filesystem::create_directories(mData);
    // Only the Orvane level is blocked; the data folder above it is fine, so no exception is
    // expected here.
    WriteWholeFile(mData + "/Orvane", "a file where the folder should be");
    std::filesystem::create_directory(mFolder / "cwd");
    const StCurrentFolder current(mFolder / "cwd");

    // Both folders need the blocked Orvane level, so both come back without a path.
    for (const OVDirectory& folder :
         {Factory().GetUserVersionDirectory(), Factory().GetCorlanDirectory()}) {
        EXPECT_EQ(folder.GetPath(), "");
        EXPECT_FALSE(folder.GetDirectory().Exists());
    }
    // Asking the empty result for children must not land them in the current folder.
    OVDirectory version = Factory().GetUserVersionDirectory();
    // Simply joining an empty path and the name would give the relative path "Backup", which would
    // be created in the current folder.
    EXPECT_EQ(version.CreateSubdirectory("Backup").GetPath(), "");
    EXPECT_TRUE(std::filesystem::is_empty(mFolder / "cwd"));
    EXPECT_EQ(ReadWholeFile(mData + "/Orvane"), "a file where the folder should be");
}

TEST_F(OMDirectoryFactoryTest, PackageFoldersLieInTheBundlesDataFolder)
{
    const std::string bundle = mFolder / "bundle";
    // The resources folder is the bundle path itself, with a separator added. Data lies directly
    // below it, and the other package folders lie below Data.
    EXPECT_EQ(Factory().GetBundleResourcesDirectorySpec().GetPath(), bundle + "/");
    EXPECT_EQ(Factory().GetBundleResourcesDirectory().GetPath(), bundle + "/");
    EXPECT_EQ(Factory().GetDataDirectorySpec().GetPath(), bundle + "/Data/");
    EXPECT_EQ(Factory().GetDataDirectory().GetPath(), bundle + "/Data/");
    EXPECT_EQ(Factory().GetTemplatesDirectorySpec().GetPath(), bundle + "/Data/Templates/");
    EXPECT_EQ(Factory().GetTemplatesDirectory().GetPath(), bundle + "/Data/Templates/");
    EXPECT_EQ(Factory().GetResourcesDirectorySpec().GetPath(), bundle + "/Data/Resources/");
    EXPECT_EQ(Factory().GetTutorialDirectorySpec().GetPath(), bundle + "/Data/Tutorial/");
    EXPECT_EQ(Factory().GetSpellingDirectorySpec().GetPath(),
              bundle + "/Data/Spelling and Thesaurus/");
    EXPECT_EQ(Factory().GetSpellingDirectory().GetPath(),
              Factory().GetDataDirectory().GetPath() + "Spelling and Thesaurus/");
    // GetBundleResourcesFolder is called through the derived class, so the cast also checks which
    // kind of factory is installed.
    auto* desktop = dynamic_cast<OMDirectoryFactory*>(&Factory());
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->GetBundleResourcesFolder().GetPath(), bundle + "/");
    // Looked up, never made.
    EXPECT_FALSE(PathExists(bundle));
    EXPECT_FALSE(Factory().GetTemplatesDirectorySpec().Exists());
}

TEST_F(OMDirectoryFactoryTest, ExistingPackageFoldersExist)
{
    // Creates bundle, Data and the spelling folder in one call but leaves Tutorial out, so the
    // same factory has to answer both ways.
    std::filesystem::create_directories(mFolder / "bundle/Data/Spelling and Thesaurus");
    EXPECT_TRUE(Factory().GetDataDirectorySpec().Exists());
    EXPECT_TRUE(Factory().GetSpellingDirectorySpec().Exists());
    EXPECT_FALSE(Factory().GetTutorialDirectorySpec().Exists());
}

TEST_F(OMDirectoryFactoryTest, ExtraFolderIsEmpty)
{
    const OVDirectorySpec extra = Factory().GetExtraDirectorySpec();
    // The specification holds no implementation at all, yet asking for its path or existence is
    // allowed and gives an empty path and false.
    EXPECT_EQ(extra.Get(), nullptr);
    EXPECT_EQ(extra.GetPath(), "");
    EXPECT_FALSE(extra.Exists());
}

TEST_F(OMDirectoryFactoryTest, ExecutableFolderIsTheApplicationsFolder)
{
    // applicationDirPath needs a QCoreApplication object to exist and returns no trailing
    // separator. encodeName turns the result into the bytes used for file names, to match the
    // factory's paths.
    const std::string executable =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/";
    EXPECT_EQ(Factory().GetExecutableDirectorySpec().GetPath(), executable);
    EXPECT_EQ(Factory().GetExecutableDirectory().GetPath(), executable);
    EXPECT_EQ(Factory().GetApplicationDirectorySpec().GetPath(), executable);
    EXPECT_EQ(Factory().GetApplicationDirectory().GetPath(), executable);
    EXPECT_TRUE(Factory().GetExecutableDirectorySpec().Exists());
}

TEST_F(OMDirectoryFactoryTest, DocumentsFolderIsFoundButNotMade)
{
    const OVDirectorySpec documents = Factory().GetUserDocumentsDirectorySpec();
    EXPECT_EQ(documents.GetPath(), mHome + "/Documents/");
    EXPECT_EQ(Factory().GetUserDocumentsDirectory().GetPath(), mHome + "/Documents/");
    // Neither the specification nor the directory object may create the folder; this is checked
    // after both calls.
    EXPECT_FALSE(PathExists(mHome + "/Documents"));
}

TEST_F(OMDirectoryFactoryTest, FolderForAPath)
{
    // With or without a trailing separator the result ends in exactly one, and the folder need not
    // exist.
    EXPECT_EQ(Factory().GetDirectorySpecForPath(mFolder / "x").GetPath(), mFolder / "x/");
    EXPECT_EQ(Factory().GetDirectorySpecForPath(mFolder / "x/").GetPath(), mFolder / "x/");
    EXPECT_TRUE(Factory().GetDirectorySpecForPath(mFolder.GetPath()).Exists());
}

TEST_F(OMDirectoryFactoryTest, ResourcesFolderFunctions)
{
    EXPECT_EQ(GetApplicationResourcesDirectorySpec().GetPath(), mFolder / "bundle/");
    EXPECT_EQ(GetApplicationResourcesDirectory().GetPath(), mFolder / "bundle/");
    // The free function returns the very instance the fixture installed, not a second factory.
    EXPECT_EQ(GetOMDirectoryFactory(), OVDirectoryFactory::Instance());
}

// A plain TEST without the fixture, so Install alone has to supply the factory. After Remove both
// ways of asking give null, so callers must expect null outside the installed period.
TEST(OMDirectoryFactoryInstall, PlatformInstallsTheApplicationsFactory)
{
    OMCorePlatform::Install();
    EXPECT_NE(dynamic_cast<OMOrvaneDirectoryFactory*>(OVDirectoryFactory::Instance()), nullptr);
    EXPECT_NE(GetOMDirectoryFactory(), nullptr);
    OMCorePlatform::Remove();
    EXPECT_EQ(OVDirectoryFactory::Instance(), nullptr);
    EXPECT_EQ(GetOMDirectoryFactory(), nullptr);
}
