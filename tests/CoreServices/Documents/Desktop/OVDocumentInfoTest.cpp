/*
 * Checks how the link between a document and its online project is kept in the preferences, as a
 * map of strings under the document's file name. The tests work from both ends: some use the
 * setters and look at the raw map, others store a raw map and read it through the getters. The
 * setters write by themselves, but only once the key, the file ID and the version are all present.
 */
#include "OVDocumentInfo.h"

#include "OVFakeDocument.h"
#include "OVPreference.h"
#include "PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Entries = std::map<std::string, std::string>;

} // namespace

class OVDocumentInfoTest : public DesktopPreferenceTest
{
protected:
    Entries Stored(const std::string& key) const
    {
        Entries entries;
        OVPreference().GetStringMap(key, entries);
        return entries;
    }

    // A complete binding under the key, as the online project client makes
    // one.
    static void Bind(OVDocumentInfo& info)
    {
        // After this call alone the version is still 0 and nothing is stored; SetVersion completes
        // the binding and causes the write.
        info.SetFileID("F-17");
        info.SetVersion(12);
    }
};

TEST_F(OVDocumentInfoTest, StoresTheFourStringsUnderTheFileName)
{
    OVDocumentInfo info("Pilot.ovx");
    Bind(info);
    EXPECT_EQ(
        Stored("Pilot.ovx"),
        (Entries{{"FileID", "F-17"}, {"Version", "12"}, {"Modified", "NO"}, {"DraftName", ""}}));
    info.SetModified(true);
    EXPECT_EQ(Stored("Pilot.ovx").at("Modified"), "YES");
}

TEST_F(OVDocumentInfoTest, ReadsWhatIsStored)
{
    OVPreference().SetStringMap("Pilot.ovx", {{"FileID", "F-17"},
                                              {"Version", "4000000000"},
                                              {"Modified", "YES"},
                                              {"DraftName", "Blue Draft"}});
    const OVDocumentInfo info("Pilot.ovx");
    EXPECT_EQ(info.GetKey(), "Pilot.ovx");
    EXPECT_EQ(info.GetFileID(), "F-17");
    EXPECT_EQ(info.GetVersion(), 4000000000u);
    EXPECT_TRUE(info.IsModified());
    EXPECT_EQ(info.GetDraftName(), "Blue Draft");
}

TEST_F(OVDocumentInfoTest, ModifiedOnlyForYes)
{
    // The match is exact and case-sensitive: "yes" and "1" count as not modified.
    for (const char* stored : {"NO", "yes", "1", ""}) {
        OVPreference().SetStringMap("a.ovx",
                                    {{"FileID", "F"}, {"Version", "1"}, {"Modified", stored}});
        EXPECT_FALSE(OVDocumentInfo("a.ovx").IsModified()) << stored;
    }
}

TEST_F(OVDocumentInfoTest, VersionThatIsNotADecimalNumberReadsAsZero)
{
    // The whole string has to be a number in range: "12a" does not read as 12, the leading space
    // spoils " 5", and 99999999999 is beyond 32 bits.
    for (const char* stored : {"x", "12a", "-3", " 5", "99999999999"}) {
        OVPreference().SetStringMap("a.ovx", {{"FileID", "F"}, {"Version", stored}});
        EXPECT_EQ(OVDocumentInfo("a.ovx").GetVersion(), 0u) << stored;
    }
}

TEST_F(OVDocumentInfoTest, MissingKeyReadsAsUnbound)
{
    const OVDocumentInfo info("Never Stored.ovx");
    EXPECT_EQ(info.GetFileID(), "0");
    EXPECT_EQ(info.GetVersion(), 0u);
    EXPECT_FALSE(info.IsModified());
    EXPECT_EQ(info.GetDraftName(), "");
}

TEST_F(OVDocumentInfoTest, IncompleteBindingsAreNeverWritten)
{
    // Each object lacks one part: the first keeps the file ID "0", the second the version 0, the
    // third has an empty key. The values still live in the object, as the third shows.
    OVDocumentInfo unboundFile("a.ovx");
    unboundFile.SetVersion(3);
    unboundFile.SetModified(true);
    EXPECT_FALSE(OVPreference().HasKey("a.ovx"));

    OVDocumentInfo noVersion("b.ovx");
    noVersion.SetFileID("F-1");
    noVersion.SetModified(true);
    EXPECT_FALSE(OVPreference().HasKey("b.ovx"));

    OVDocumentInfo noKey("");
    Bind(noKey);
    EXPECT_EQ(noKey.GetFileID(), "F-17");

    // The key comes last: the binding is stored then.
    OVDocumentInfo late("");
    Bind(late);
    late.SetKey("c.ovx");
    EXPECT_EQ(Stored("c.ovx").at("FileID"), "F-17");
}

TEST_F(OVDocumentInfoTest, KeyedByTheDocumentsFileName)
{
    const std::string path = mFolder / "Draft 3.ovx";
    WriteWholeFile(path, "x");
    OVFakeDocumentLog log;
    OVFakeDocumentPair pair(log, "Draft 3.ovx");
    pair.mPlatform->mPath = path;
    OVPreference().SetStringMap("Draft 3.ovx", {{"FileID", "F-9"}, {"Version", "2"}});
    // Built from a document, the object takes the file's name as its key and loads the map stored
    // under it.
    const OVDocumentInfo info(*pair.mDocument);
    EXPECT_EQ(info.GetKey(), "Draft 3.ovx");
    EXPECT_EQ(info.GetFileID(), "F-9");
    EXPECT_EQ(info.GetVersion(), 2u);

    // Without a platform half there is no file and so no key.
    OVFakeDocument headless(log);
    EXPECT_EQ(OVDocumentInfo(headless).GetKey(), "");
}
