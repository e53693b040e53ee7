/*
 * Checks how a bundle finds its folder and turns resource names into file URLs. The fixture builds
 * a small resource tree in a temporary folder and sets it as the main bundle path, which is static
 * state, so TearDown clears it for the tests that follow. Lookups through CopyResourceURL need an
 * existing file, while CopyResourceFileURL just composes a path. The last test covers the choice
 * between override, environment variable and the folder beside the executable.
 */
#include "OMCBundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// ASSERT_TRUE returns from the function it stands in, so this one must be void, and a failure here
// ends the helper but not its caller.
void WriteFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

class OMCBundleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mDir.isValid());
        mRoot = mDir.path().toStdString();
        ASSERT_TRUE(QDir(mDir.path()).mkpath(QStringLiteral("Strings")));
        WriteFile(mDir.filePath(QStringLiteral("icon.png")));
        WriteFile(mDir.filePath(QStringLiteral("README")));
        WriteFile(mDir.filePath(QStringLiteral("Strings/b.plist")));
        WriteFile(mDir.filePath(QStringLiteral("Strings/a.plist")));
        WriteFile(mDir.filePath(QStringLiteral("Strings/c.PLIST")));
        OMCBundle::SetMainBundlePath(mRoot);
    }
    void TearDown() override { OMCBundle::SetMainBundlePath(std::string()); }

    QTemporaryDir mDir;
    std::string mRoot;
};

namespace {

std::string PathOf(const OMCURL& url)
{
    return url.GetFileSystemPath();
}

} // namespace

TEST_F(OMCBundleTest, FindsResourceFiles)
{
    const OMCBundle bundle;
    ASSERT_TRUE(bundle.IsValid());
    EXPECT_EQ(bundle.GetPath(), mRoot);
    EXPECT_EQ(PathOf(bundle.CopyResourceURL("icon", "png", "")), mRoot + "/icon.png");
    EXPECT_EQ(PathOf(bundle.CopyResourceURL("icon", ".png", "")), mRoot + "/icon.png");
    EXPECT_EQ(PathOf(bundle.CopyResourceURL("README", "", "")), mRoot + "/README");
    EXPECT_EQ(PathOf(bundle.CopyResourceURL("a", "plist", "Strings")), mRoot + "/Strings/a.plist");
    // Subfolders are not searched: a.plist lies in Strings and is found just when that folder is
    // named.
    EXPECT_FALSE(bundle.CopyResourceURL("a", "plist", "").IsValid());
    EXPECT_FALSE(bundle.CopyResourceURL("icon", "jpg", "").IsValid());
    EXPECT_FALSE(bundle.CopyResourceURL("Strings", "", "").IsValid()) << "a folder is no file";
}

TEST_F(OMCBundleTest, ListsResourcesOfAType)
{
    const OMCBundle bundle;
    // The list comes in name order, a before b, and c.PLIST is left out because the type is
    // matched with its case.
    const OMCArrayImp plists = bundle.CopyResourceURLsOfType("plist", "Strings");
    ASSERT_TRUE(plists.IsValid());
    ASSERT_EQ(plists.GetRef()->size(), 2);
    EXPECT_EQ(plists.GetRef()->at(0).toUrl().toLocalFile().toStdString(),
              mRoot + "/Strings/a.plist");
    EXPECT_EQ(plists.GetRef()->at(1).toUrl().toLocalFile().toStdString(),
              mRoot + "/Strings/b.plist");
    EXPECT_EQ(bundle.CopyResourceURLsOfType("", "Strings").GetRef()->size(), 3);
    EXPECT_EQ(bundle.CopyResourceURLsOfType("plist", "Missing").GetRef()->size(), 0);
}

TEST_F(OMCBundleTest, ResourceFileUrlNeedsNoFile)
{
    const OMCBundle bundle;
    EXPECT_EQ(PathOf(bundle.CopyResourceFileURL("new", "txt", "Sub")), mRoot + "/Sub/new.txt");
    EXPECT_EQ(PathOf(bundle.CopyBundleURL()), mRoot + "/");
    EXPECT_EQ(PathOf(bundle.CopyResourcesDirectoryURL()), mRoot + "/");
    EXPECT_EQ(PathOf(bundle.CopyExecutableURL()),
              QCoreApplication::applicationFilePath().toStdString());
    EXPECT_EQ(bundle.GetIdentifierString(), "org.orvane.orvane");
}

TEST_F(OMCBundleTest, PlaceOfTheMainBundle)
{
    // The override set by the fixture would hide the environment variable, so it goes first.
    OMCBundle::SetMainBundlePath(std::string());
    const char* saved = std::getenv("ORVANE_RESOURCES_DIR");
    // setenv may invalidate the text that getenv points to, so it is copied now. Later saved is
    // just compared with null.
    const std::string savedValue = saved != nullptr ? saved : "";

    setenv("ORVANE_RESOURCES_DIR", "/opt/orvane-res", 1);
    EXPECT_EQ(OMCBundle().GetPath(), "/opt/orvane-res");

    unsetenv("ORVANE_RESOURCES_DIR");
    const QString exeDir = QCoreApplication::applicationDirPath();
    EXPECT_EQ(OMCBundle().GetPath(), (exeDir + QStringLiteral("/resources")).toStdString());

    // The override wins over the environment.
    setenv("ORVANE_RESOURCES_DIR", "/opt/orvane-res", 1);
    OMCBundle::SetMainBundlePath(mRoot);
    EXPECT_EQ(OMCBundle().GetPath(), mRoot);

    // The environment belongs to the whole process, so the variable goes back to its old value, or
    // to being unset.
    if (saved != nullptr)
        setenv("ORVANE_RESOURCES_DIR", savedValue.c_str(), 1);
    else
        unsetenv("ORVANE_RESOURCES_DIR");
}
