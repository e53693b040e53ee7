/*
 * Checks how OMCURL is made from paths, file URLs and web URLs, and that copies share one counted
 * implementation. The constructor with a directory flag takes a path or file URL text; the one
 * without it takes URL text. Input that gives no URL leaves an object that is not valid and whose
 * path is empty.
 */
#include "OMCURL.h"

#include <QDir>

#include <gtest/gtest.h>

TEST(OMCURL, CopiesShareOneImplementationReleasedWithTheLast)
{
    // A weak pointer sees the implementation without keeping it alive or adding to its count.
    std::weak_ptr<OMCURLImp> watch;
    {
        const OMCURL original("/tmp/a.txt", false);
        watch = original.GetImp();
        {
            const OMCURL copy(original);
            OMCURL assigned;
            assigned = copy;
            EXPECT_EQ(copy.GetImp(), original.GetImp());
            EXPECT_EQ(assigned.GetQUrl(), original.GetQUrl());
            // The three holders are original, copy and assigned.
            EXPECT_EQ(watch.use_count(), 3);
        }
        EXPECT_FALSE(watch.expired());
        EXPECT_EQ(watch.use_count(), 1);
    }
    EXPECT_TRUE(watch.expired());
}

TEST(OMCURL, FileTextAgainstPath)
{
    const OMCURL fromText("file:///tmp/a%20b.txt", false);
    ASSERT_TRUE(fromText.IsValid());
    EXPECT_EQ(fromText.GetQUrl()->scheme(), QStringLiteral("file"));
    EXPECT_EQ(fromText.GetFileSystemPath(), "/tmp/a b.txt");

    // The same characters as a path are a path, escapes and all.
    const OMCURL fromPath("/tmp/a%20b.txt", false);
    EXPECT_EQ(fromPath.GetFileSystemPath(), "/tmp/a%20b.txt");
    // The percent sign of the path is itself escaped as %25, so %20 turns into %2520.
    EXPECT_EQ(fromPath.GetQUrl()->toString(QUrl::FullyEncoded),
              QStringLiteral("file:///tmp/a%2520b.txt"));

    const OMCURL blank("/tmp/a b.txt", false);
    EXPECT_EQ(*blank.GetQUrl(), *fromText.GetQUrl());
}

TEST(OMCURL, DirectoriesAndRelativePaths)
{
    // The directory flag adds a closing slash where there is none and does not double an existing
    // one.
    EXPECT_EQ(OMCURL("/tmp/dir", true).GetFileSystemPath(), "/tmp/dir/");
    EXPECT_EQ(OMCURL("/tmp/dir/", true).GetFileSystemPath(), "/tmp/dir/");
    EXPECT_EQ(OMCURL("notes.txt", false).GetFileSystemPath(),
              QDir::current().absoluteFilePath(QStringLiteral("notes.txt")).toStdString());
    // Paths are native UTF-8 bytes.
    EXPECT_EQ(OMCURL("/tmp/caf\xC3\xA9", false).GetFileSystemPath(), "/tmp/caf\xC3\xA9");
}

TEST(OMCURL, UrlText)
{
    const OMCURL web("http://example.org/a b?q=1");
    ASSERT_TRUE(web.IsValid());
    EXPECT_EQ(web.GetQUrl()->toString(QUrl::FullyEncoded),
              QStringLiteral("http://example.org/a%20b?q=1"));
    // Only the path part is returned: host and query are dropped and %20 is a blank again.
    EXPECT_EQ(web.GetFileSystemPath(), "/a b");
    // URL text is ASCII.
    EXPECT_FALSE(OMCURL("http://example.org/caf\x8E").IsValid());
    EXPECT_FALSE(OMCURL("").IsValid());
}

TEST(OMCURL, NullUrlAnswersEmpty)
{
    const OMCURL null;
    EXPECT_FALSE(null.IsValid());
    EXPECT_EQ(null.GetQUrl(), nullptr);
    EXPECT_EQ(null.GetFileSystemPath(), "");
    EXPECT_FALSE(OMCURL(QUrl()).IsValid());
    EXPECT_FALSE(OMCURL("", false).IsValid());
}
