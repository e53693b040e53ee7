/*
 * Checks what the desktop launcher hands over when asked to open a URL or a file, without opening
 * anything. The fixture replaces the launcher's opener with one that records each QUrl, and the
 * tests compare the recorded URLs. Text for OpenFile takes one of two routes: text beginning as a
 * file URL is decoded as a URL, while anything else is a path whose characters are kept literally.
 */
#include "OMApplicationLauncher.h"
#include "OMCorePlatform.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the URLs the launcher would hand to the desktop.
class OMApplicationLauncherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OMApplicationLauncher::SetOpener([this](const QUrl& url) {
            mOpened.push_back(url);
            return false; // a failure the launcher must shrug off
        });
    }
    // The opener is static and its lambda holds a pointer to this fixture, so it has to be cleared
    // before the fixture is destroyed.
    void TearDown() override { OMApplicationLauncher::SetOpener({}); }

    // When the number of opened URLs is not one, the returned text gives that number, so the
    // comparison fails with a readable message instead of reading from an empty list.
    std::string OnlyOpened() const
    {
        if (mOpened.size() != 1)
            return "<" + std::to_string(mOpened.size()) + " URLs opened>";
        return mOpened.front().toString(QUrl::FullyEncoded).toStdString();
    }

    OMApplicationLauncher mLauncher;
    std::vector<QUrl> mOpened;
};

// Spaces are escaped in the path, the query and a mail subject alike, while the characters that
// give the URL its structure stay as they are.
TEST_F(OMApplicationLauncherTest, OpenURLEscapesWhatAURLCannotHold)
{
    struct Case
    {
        const char* text;
        const char* opened;
    };
    const Case cases[] = {
        {"http://example.org/help", "http://example.org/help"},
        {"http://example.org/a b?q=x y", "http://example.org/a%20b?q=x%20y"},
        // An escape already made is not escaped again.
        {"http://example.org/a%20b", "http://example.org/a%20b"},
        {"mailto:someone@example.org?subject=Orvane help",
         "mailto:someone@example.org?subject=Orvane%20help"},
    };
    for (const Case& c : cases) {
        mOpened.clear();
        mLauncher.OpenURL(c.text);
        EXPECT_EQ(OnlyOpened(), c.opened) << c.text;
    }
}

TEST_F(OMApplicationLauncherTest, OpenURLWithTextThatIsNoURLOpensNothing)
{
    // Empty, and a byte outside ASCII (Mac OS Roman e-acute).
    for (const char* text : {"", "http://example.org/caf\x8E"}) {
        mLauncher.OpenURL(text);
        EXPECT_TRUE(mOpened.empty()) << text;
    }
}

// The escape %20 is undone because the text is a URL; the same characters in a plain path would
// stay.
TEST_F(OMApplicationLauncherTest, OpenFileTakesFileTextAsAURL)
{
    mLauncher.OpenFile("file:///tmp/My%20Script.ovx");
    ASSERT_EQ(mOpened.size(), 1u);
    EXPECT_TRUE(mOpened[0].isLocalFile());
    EXPECT_EQ(mOpened[0].toLocalFile(), QStringLiteral("/tmp/My Script.ovx"));
}

TEST_F(OMApplicationLauncherTest, OpenFileReadsFileTextAsMacRoman)
{
    // 0x8E is e-acute in Mac OS Roman; the URL carries it as UTF-8.
    mLauncher.OpenFile("file:///tmp/Caf\x8E.ovx");
    EXPECT_EQ(OnlyOpened(), "file:///tmp/Caf%C3%A9.ovx");
}

// A percent sign in a path belongs to the file name, so "50%25.txt" must not turn into "50%.txt".
// A relative path is completed with the current directory. Bytes outside ASCII are read as UTF-8
// here, whereas in file URL text they are read as Mac OS Roman.
TEST_F(OMApplicationLauncherTest, OpenFileBuildsTheURLOfAPath)
{
    struct Case
    {
        std::string path;
        QString local;
    };
    const Case cases[] = {
        {"/tmp/My Script.ovx", QStringLiteral("/tmp/My Script.ovx")},
        // A path is bytes of the file system, not URL text.
        {"/tmp/50%25.txt", QStringLiteral("/tmp/50%25.txt")},
        // Native paths are UTF-8.
        {"/tmp/caf\xC3\xA9.txt", QStringLiteral("/tmp/caf\u00E9.txt")},
        {"notes.txt", QDir::current().absoluteFilePath(QStringLiteral("notes.txt"))},
    };
    for (const Case& c : cases) {
        mOpened.clear();
        mLauncher.OpenFile(c.path);
        // Stops the test on a wrong count, since the next lines read the first entry.
        ASSERT_EQ(mOpened.size(), 1u) << c.path;
        EXPECT_TRUE(mOpened[0].isLocalFile()) << c.path;
        EXPECT_EQ(mOpened[0].toLocalFile(), c.local) << c.path;
    }
}

TEST_F(OMApplicationLauncherTest, OpenFileWithAnEmptyPathOpensNothing)
{
    mLauncher.OpenFile("");
    EXPECT_TRUE(mOpened.empty());
}

// The platform creates a launcher of its own, yet its URL arrives in this fixture's list because
// the opener is shared by the whole class. Remove leaves no instance behind for later tests.
TEST_F(OMApplicationLauncherTest, PlatformInstallsIt)
{
    OMCorePlatform::Install();
    OVApplicationLauncher* launcher = OVApplicationLauncher::Instance();
    ASSERT_NE(dynamic_cast<OMApplicationLauncher*>(launcher), nullptr);
    launcher->OpenURL("https://example.org/");
    EXPECT_EQ(OnlyOpened(), "https://example.org/");
    OMCorePlatform::Remove();
    EXPECT_EQ(OVApplicationLauncher::Instance(), nullptr);
}

} // namespace
