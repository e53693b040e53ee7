/*
 * Runs the string resource manager against files on disk and checks how text becomes lists and how
 * a lookup finds its entry. A file passes through line splitting, removal of comments and blank
 * lines, and naming; an entry keeps its raw bytes until GetString resolves its escapes. The first
 * fixture invents its resource files test by test, so there the files must be written before the
 * manager is constructed. The second fixture reads the shipped "Core" texts and ties them to the
 * identifiers that index them. Both set the process-wide bundle path and platform in SetUp and
 * undo them in TearDown.
 */
#include "FileTestSupport.h"

#include "OMCBundle.h"
#include "OMCorePlatform.h"
#include "OVCoreStrings.h"
#include "OVString.h"
#include "OVStringResList.h"
#include "OVStringResourceMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// The manager over real resource folders: each test makes a bundle in a
// temporary folder, writes its files into <bundle>/Data/Resources and builds
// a manager of its own.

namespace {

class OVStringResourceMgrTest : public ::testing::Test
{
protected:
    // Only the path is set here; the bundle folder itself does not exist until a test creates it,
    // which NoResourcesFolderGivesNoTexts depends on.
    void SetUp() override
    {
        OMCBundle::SetMainBundlePath(mFolder / "bundle");
        OMCorePlatform::Install();
    }
    // Undoes SetUp in reverse order. mFolder is a member, so it is destroyed only after this has
    // run and the bundle path no longer points into it.
    void TearDown() override
    {
        OMCorePlatform::Remove();
        OMCBundle::SetMainBundlePath(std::string());
    }

    std::string ResourcesPath() const { return mFolder / "bundle/Data/Resources"; }

    // Can be called repeatedly in one test: create_directories accepts a folder that already
    // exists, so later calls add files beside the earlier ones.
    void WriteResource(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(ResourcesPath());
        WriteWholeFile(ResourcesPath() + "/" + name, bytes);
    }

    StTemporaryFolder mFolder;
};

TEST_F(OVStringResourceMgrTest, ReadsCommentsTheNameAndEscapedEntries)
{
    // The comment, the name line and the blank line take up no index, so "Second" is entry 1
    // although it stands on the fifth line. The file holds a backslash and a letter t, two
    // characters, which GetString turns into one tab.
    WriteResource("Core.txt", "// c\n##Core\nFirst\n\nSecond\\tTab\n");
    const OVStringResourceMgr manager;
    ASSERT_EQ(manager.GetListCount(), 1);
    EXPECT_EQ(manager.GetList(0).GetName(), "Core");
    // Stored as written; resolved when looked up.
    EXPECT_EQ(manager.GetList(0).GetEntries(), (std::vector<std::string>{"First", "Second\\tTab"}));
    EXPECT_EQ(manager.GetString({"Core", 0}), "First");
    EXPECT_EQ(manager.GetString({"Core", 1}), "Second\tTab");
    EXPECT_EQ(manager.GetString({"Core", 2}), "");
}

TEST_F(OVStringResourceMgrTest, TheLastNameLineNamesTheListWhereverItStands)
{
    struct Case
    {
        const char* mFile;
        const char* mName;
        std::vector<std::string> mEntries;
    };
    // A later name line replaces an earlier one, and a bare "##" replaces it with the empty name.
    // Everything after the two hashes belongs to the name, spaces at both ends included.
    const Case cases[] = {
        {"First\nSecond\n##Late\n", "Late", {"First", "Second"}},
        {"##One\nx\n##Two\n", "Two", {"x"}},
        {"x\ny\n", "", {"x", "y"}},
        {"##Named\n##\nx\n", "", {"x"}},
        {"## Spaced \nx\n", " Spaced ", {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFile);
        // Starts each case from an empty folder, so that the list count of 1 speaks for this
        // case's file alone.
        std::filesystem::remove_all(ResourcesPath());
        WriteResource("List.txt", c.mFile);
        const OVStringResourceMgr manager;
        ASSERT_EQ(manager.GetListCount(), 1);
        EXPECT_EQ(manager.GetList(0).GetName(), c.mName);
        EXPECT_EQ(manager.GetList(0).GetEntries(), c.mEntries);
        // Needs at least one entry in each case, since front() on an empty vector is undefined.
        // For the unnamed cases it also shows that the empty name can be looked up like another.
        EXPECT_EQ(manager.GetString({c.mName, 0}), c.mEntries.front());
    }
}

TEST_F(OVStringResourceMgrTest, LinesThatLookLikeMarkupAreEntries)
{
    // The only line dropped besides the name is the bare "//": a comment must start in the first
    // column, and a name needs two hashes. Lines end at "\r\n" or at a lone "\r", as before
    // "last", which itself needs no line end. Leading and trailing blanks stay in the entry.
    WriteResource("Odd.txt", "##Odd\r\n/\r\n //x\r\n#\r\n#x\r\n//\r\n\t tabbed \r\n50%\\\\\rlast");
    const OVStringResourceMgr manager;
    EXPECT_EQ(manager.GetList(0).GetEntries(),
              (std::vector<std::string>{"/", " //x", "#", "#x", "\t tabbed ", "50%\\\\", "last"}));
    // The raw entry ends in two backslashes, which the lookup resolves to one.
    EXPECT_EQ(manager.GetString({"Odd", 5}), "50%\\");
}

// Lists of one name are not joined end to end. The lookup goes through them in file name order and
// the first one long enough answers with its own entry at that same index. "Core" 1 is a2 from
// a.txt; index 3 lies past the three entries there, so b.txt gives its own entry 3, b4, and b1 to
// b3 are never reached.
TEST_F(OVStringResourceMgrTest, ListsOfOneNameContinueEachOtherInNameOrder)
{
    // Written second-file first, so that the folder's own order does not
    // decide.
    WriteResource("b.txt", "##Core\nb1\nb2\nb3\nb4\nb5\n");
    WriteResource("a.txt", "##Core\na1\na2\na3\n");
    WriteResource("c.txt", "##Other\nc1\n");
    const OVStringResourceMgr manager;
    // Three files give three lists: the two called "Core" stay separate here and meet only in the
    // lookup.
    ASSERT_EQ(manager.GetListCount(), 3);
    EXPECT_EQ(manager.GetString({"Core", 1}), "a2");
    EXPECT_EQ(manager.GetString({"Core", 3}), "b4");
    EXPECT_EQ(manager.GetString({"Core", 4}), "b5");
    EXPECT_EQ(manager.GetString({"Core", 5}), "");
    EXPECT_EQ(manager.GetString({"Other", 0}), "c1");
}

TEST_F(OVStringResourceMgrTest, LookupsThatFindNothingAreEmpty)
{
    // One named list with one entry, so the lookups below miss in different ways: below and past
    // the range, a name in another case, an unknown name, and the empty name, which does not act
    // as a wildcard.
    WriteResource("Core.txt", "##Core\nonly\n");
    const OVStringResourceMgr manager;
    EXPECT_EQ(manager.GetString({"Core", -1}), "");
    EXPECT_EQ(manager.GetString({"Core", 1}), "");
    EXPECT_EQ(manager.GetString({"core", 0}), "");
    EXPECT_EQ(manager.GetString({"Nobody", 0}), "");
    EXPECT_EQ(manager.GetString({"", 0}), "");
}

TEST_F(OVStringResourceMgrTest, OnlyTextFilesDirectlyInTheFolderLoad)
{
    // Each decoy calls itself "Core" as well, so loading one would raise the list count.
    // "Core.txt.bak" tests that the extension is the last one, Sub that the search does not
    // descend, and Folder.txt that a folder with the right extension is not taken for a file.
    WriteResource("Core.txt", "##Core\ntext\n");
    WriteResource("Notes.md", "##Core\nmarkdown\n");
    WriteResource("Core.txt.bak", "##Core\nbackup\n");
    WriteResource("noextension", "##Core\nbare\n");
    std::filesystem::create_directories(ResourcesPath() + "/Sub");
    WriteWholeFile(ResourcesPath() + "/Sub/Inner.txt", "##Core\ninner\n");
    std::filesystem::create_directories(ResourcesPath() + "/Folder.txt");
    const OVStringResourceMgr manager;
    ASSERT_EQ(manager.GetListCount(), 1);
    EXPECT_EQ(manager.GetString({"Core", 0}), "text");
    EXPECT_EQ(manager.GetString({"Core", 1}), "");
}

TEST_F(OVStringResourceMgrTest, EmptyAndUnnamedFilesStillGiveLists)
{
    WriteResource("a.txt", "");
    WriteResource("b.txt", "// nothing but a comment\n");
    WriteResource("c.txt", "plain\n");
    const OVStringResourceMgr manager;
    ASSERT_EQ(manager.GetListCount(), 3);
    // Lists stand in file name order, so 0 is a.txt and 1 is b.txt. A file without entries still
    // takes a position.
    EXPECT_TRUE(manager.GetList(0).GetEntries().empty());
    EXPECT_TRUE(manager.GetList(1).GetEntries().empty());
    // Skipped for index 0 because they hold nothing there.
    EXPECT_EQ(manager.GetString({"", 0}), "plain");
}

TEST_F(OVStringResourceMgrTest, NoResourcesFolderGivesNoTexts)
{
    // Data exists but Resources does not, which must give an empty manager and not an exception.
    // The second half repeats the check with the folder present and empty, using a new manager.
    std::filesystem::create_directories(mFolder / "bundle/Data");
    const OVStringResourceMgr missing;
    EXPECT_EQ(missing.GetListCount(), 0);
    EXPECT_EQ(missing.GetString({"Core", 0}), "");

    std::filesystem::create_directories(ResourcesPath());
    const OVStringResourceMgr empty;
    EXPECT_EQ(empty.GetListCount(), 0);
}

TEST_F(OVStringResourceMgrTest, MacRomanBytesPassThrough)
{
    // A \x escape in C++ takes in every hex digit that follows. Here the next character is a
    // newline or a "q", so each escape stays one byte. The bytes must come back unconverted, not
    // as UTF-8.
    WriteResource("Roman.txt", "##Roman\nWait\xC9\n\xD2quoted\xD3\n");
    const OVStringResourceMgr manager;
    EXPECT_EQ(manager.GetString({"Roman", 0}), "Wait\xC9");
    EXPECT_EQ(manager.GetString({"Roman", 1}), "\xD2quoted\xD3");
}

// Needs no fixture, since Unescape is called without a manager or a bundle.
TEST(OVStringResourceMgrUnescapeTest, ResolvesKnownEscapesAndDropsTheRest)
{
    struct Case
    {
        std::string mRaw;
        std::string mText;
    };
    // An unknown escape loses both characters, so "\q" vanishes whole, and a lone backslash at the
    // end is dropped. Escapes are read left to right: in backslash, backslash, n the first two
    // make one backslash and the n stays a letter, giving no newline.
    const Case cases[] = {
        {"a\\qb\\", "ab"}, {"x\\\\y", "x\\y"}, {"\\n\\r\\t", "\n\r\t"},
        {"\\\\n", "\\n"},  {"plain", "plain"}, {"", ""},
        {"\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mRaw);
        EXPECT_EQ(OVStringResourceMgr::Unescape(c.mRaw), c.mText);
    }
}

// ---- The shipped "Core" texts ----

class OVShippedCoreStringsTest : public ::testing::Test
{
protected:
    // The manager comes last because it must find the shipped folder as the bundle and the
    // platform installed.
    void SetUp() override
    {
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OMCorePlatform::Install();
        mManager = std::make_unique<OVStringResourceMgr>();
    }
    // The manager goes first, while the platform and the bundle path it was built with are still
    // in place.
    void TearDown() override
    {
        mManager.reset();
        OMCorePlatform::Remove();
        OMCBundle::SetMainBundlePath(std::string());
    }

    std::string Text(const OVStringResourceID& id) const { return mManager->GetString(id); }

    // Held by pointer so that construction waits for SetUp; a plain member would be built with the
    // fixture, before the bundle path is set.
    std::unique_ptr<OVStringResourceMgr> mManager;
};

TEST_F(OVShippedCoreStringsTest, OneManagerAnswersEveryLookup)
{
    // Made here, with the shipped texts installed, if no test made it before.
    OVStringResourceMgr* instance = OVStringResourceMgr::GetInstance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(OVStringResourceMgr::GetInstance(), instance);
    EXPECT_EQ(GetResourceString(kCoreUndoStr), instance->GetString(kCoreUndoStr));
}

TEST_F(OVShippedCoreStringsTest, EveryIndexHasATextAndNoMore)
{
    for (int index = 0; index < kCoreStringCount; ++index) {
        SCOPED_TRACE(index);
        const std::string text = Text({"Core", index});
        EXPECT_FALSE(text.empty());
        // Where char is signed, a byte such as 0xC9 is -55 and would pass as less than 0x80; the
        // cast makes it 201, which fails.
        for (char c : text)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "keep the file ASCII";
    }
    // One entry too many would mean a line crept in and moved the rest.
    EXPECT_EQ(Text({"Core", kCoreStringCount}), "");
}

TEST_F(OVShippedCoreStringsTest, IdentifiersWithARoleHaveRealTextsAndReservedOnesDoNot)
{
    const OVStringResourceID withRoles[] = {
        kCoreBoldStyleStr,
        kCoreItalicStyleStr,
        kCoreUnderlineStyleStr,
        kCoreDoubleUnderlineStyleStr,
        kCoreWordUnderlineStyleStr,
        kCoreDottedUnderlineStyleStr,
        kCoreStrikeoutStyleStr,
        kCoreAllCapsStyleStr,
        kCoreAllLowerStyleStr,
        kCoreSmallCapsStyleStr,
        kCoreSuperscriptStyleStr,
        kCoreSubscriptStyleStr,
        kCoreUndoNothingStr,
        kCoreRedoNothingStr,
        kCoreUndoStr,
        kCoreRedoStr,
        kCoreTypingUndoStr,
        kCoreReplaceUndoStr,
        kCoreUndoKind25Str,
        kCoreReadingProgressStr,
        kCoreWritingProgressStr,
        kCoreAutosaveBackupNameStr,
        kCoreGoToPageNotFoundStr,
        kCoreAbbreviationsStr,
        kCoreSpaceBeforeTitleStr,
        kCoreSpaceBeforePromptStr,
        kCoreFontSampleTextStr,
        kCoreColonInFileNameStr,
        kCoreRegisterScriptURLStr,
    };
    // An empty text would pass this check too; EveryIndexHasATextAndNoMore is the test that rules
    // it out.
    for (const OVStringResourceID& id : withRoles) {
        SCOPED_TRACE(id.index);
        EXPECT_NE(Text(id), "-");
    }
    // A reserved index holds "-" because the reader skips blank lines: an empty line in its place
    // would move each later text down by one index.
    for (const OVStringResourceID& id :
         {kCoreReserved0Str, kCoreReserved41Str, kCoreReserved47Str, kCoreReserved50Str,
          kCoreReserved53Str, kCoreReserved77Str, kCoreReserved79Str, kCoreReserved90Str,
          kCoreReserved92Str, kCoreReserved93Str, kCoreReserved95Str, kCoreReserved109Str}) {
        SCOPED_TRACE(id.index);
        EXPECT_EQ(Text(id), "-");
    }
}

TEST_F(OVShippedCoreStringsTest, StyleNamesFollowTheirBits)
{
    // Exact texts catch two swapped lines, which leave the count unchanged and so pass the count
    // test.
    EXPECT_EQ(Text(kCoreBoldStyleStr), "Bold");
    EXPECT_EQ(Text(kCoreItalicStyleStr), "Italic");
    EXPECT_EQ(Text(kCoreUnderlineStyleStr), "Underline");
    EXPECT_EQ(Text(kCoreDoubleUnderlineStyleStr), "Double Underline");
    EXPECT_EQ(Text(kCoreWordUnderlineStyleStr), "Word Underline");
    EXPECT_EQ(Text(kCoreDottedUnderlineStyleStr), "Dotted Underline");
    EXPECT_EQ(Text(kCoreStrikeoutStyleStr), "Strikeout");
    EXPECT_EQ(Text(kCoreAllCapsStyleStr), "All Caps");
    EXPECT_EQ(Text(kCoreAllLowerStyleStr), "All Lowercase");
    EXPECT_EQ(Text(kCoreSmallCapsStyleStr), "Small Caps");
    EXPECT_EQ(Text(kCoreSuperscriptStyleStr), "Superscript");
    EXPECT_EQ(Text(kCoreSubscriptStyleStr), "Subscript");
}

TEST_F(OVShippedCoreStringsTest, ProgressCaptionsAndMenuTitles)
{
    // The dots are three ASCII periods; the single Mac OS Roman ellipsis, 0xC9, would break the
    // ASCII rule checked above.
    EXPECT_EQ(Text(kCoreReadingProgressStr), "Reading...");
    EXPECT_EQ(Text(kCoreWritingProgressStr), "Saving...");
    EXPECT_EQ(Text(kCoreUndoNothingStr), "Can't Undo");
    EXPECT_EQ(Text(kCoreRedoNothingStr), "Can't Redo");
    EXPECT_EQ(Text(kCoreUndoStr), "Undo");
    EXPECT_EQ(Text(kCoreRedoStr), "Redo");
}

TEST_F(OVShippedCoreStringsTest, BackupNameIsAFormatWithExactlyOneString)
{
    // The text serves as a format with one string argument, so a second conversion would read an
    // argument that was not passed. The search for another "%" also rejects an escaped "%%".
    const std::string format = Text(kCoreAutosaveBackupNameStr);
    const std::string::size_type conversion = format.find('%');
    // Has to stop the test, because compare throws when its position is npos.
    ASSERT_NE(conversion, std::string::npos);
    EXPECT_EQ(format.compare(conversion, 2, "%s"), 0);
    EXPECT_EQ(format.find('%', conversion + 1), std::string::npos);

    OVString name;
    name.Format(format.c_str(), "Pilot.ovx");
    EXPECT_NE(name.mString.find("Pilot.ovx"), std::string::npos);
}

TEST_F(OVShippedCoreStringsTest, AbbreviationsSplitIntoDottedWords)
{
    // The reader takes the first word at 0 and each next one two characters
    // after the end of the one before.
    const OVString list(Text(kCoreAbbreviationsStr));
    std::vector<std::string> words;
    int start = 0;
    // With "Mr." first, the bounds are 0 and 3, so the next word must start at 5. A separator of
    // another length makes the word found start elsewhere than at start, and the first assertion
    // ends the walk.
    while (start < list.GetLength()) {
        const OVGenericRange<int> bounds = list.GetWordBounds(start, true);
        ASSERT_EQ(bounds.mStart, start) << "two characters must separate the words";
        // Keeps empty words out of the vector, as back() below needs at least one character.
        ASSERT_GT(bounds.mEnd, bounds.mStart);
        words.push_back(list.Substring(bounds.mStart, bounds.mEnd).mString);
        start = bounds.mEnd + 2;
    }
    EXPECT_GE(words.size(), 3u);
    for (const std::string& word : words) {
        SCOPED_TRACE(word);
        EXPECT_EQ(word.back(), '.');
    }
    EXPECT_EQ(words.front(), "Mr.");
}

TEST_F(OVShippedCoreStringsTest, DialogTextsAndAddress)
{
    EXPECT_EQ(Text(kCoreSpaceBeforeTitleStr), "Space Before");
    // Only a fragment is compared here and in the next check, so the wording around it can change
    // freely, but the range and the word "colon" must stay.
    EXPECT_NE(Text(kCoreSpaceBeforePromptStr).find("0 to 30"), std::string::npos);
    EXPECT_NE(Text(kCoreColonInFileNameStr).find("colon"), std::string::npos);
    // Searching backwards from position 0 can match only at 0, which makes this a prefix test.
    EXPECT_EQ(Text(kCoreRegisterScriptURLStr).rfind("https://", 0), 0u);
    EXPECT_FALSE(Text(kCoreFontSampleTextStr).empty());
    EXPECT_FALSE(Text(kCoreGoToPageNotFoundStr).empty());
}

} // namespace
