/*
 * Checks that the user dictionary's file and word list stay in step, and that stored words
 * survive, when file calls fail, the disk is full or the file is damaged. Tests write a file, open
 * a dictionary on its folder, change it through AddWord, RemoveWord or SetWords, and read the
 * bytes back. The constructor does the reading, so a fault meant for opening has to be set up
 * before the dictionary is made. A file that cannot be used is renamed to a free name beside it,
 * and a new file takes its place.
 */
#include "FaultTableSupport.h"
#include "FileTestSupport.h"
#include "OVFileException.h"
#include "OVGlossaSpeller.h"
#include "OVGlossaUserDictionary.h"
#include "StFileSizeLimit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include <memory>
#include <string>
#include <vector>

// A speller that keeps what it was taught.
class NoLostWordTaughtSpeller : public OVGlossaSpeller
{
public:
    int GetCharacterSet() const override { return 0; }
    bool IsWord(const std::string&) override { return false; }
    std::vector<std::string> GetSuggestions(const std::string&) override { return {}; }
    void AddWord(const std::string& word) override { mTaught.push_back(word); }
    void RemoveWord(const std::string& word) override { mForgotten.push_back(word); }

    // Words in the order they arrive, repeats kept, so tests can check what the dictionary passed
    // on.
    std::vector<std::string> mTaught;
    std::vector<std::string> mForgotten;
};

class NoLostWordUserDictionaryTest : public DesktopFileTest
{
protected:
    // The trailing slash is needed because the file name is joined on as it stands.
    std::string Folder() const { return mFolder.GetPath() + "/"; }
    std::string FilePath() const { return Folder() + OVGlossaUserDictionary::kFileName; }

    // A dictionary holding many words already.
    std::string HeldWords() const
    {
        // Word0 to Word2999, one to a line, make 25890 bytes, so a failed write has much to lose.
        std::string bytes;
        for (int i = 0; i < 3000; ++i)
            bytes += "Word" + std::to_string(i) + "\n";
        return bytes;
    }

    NoLostWordTaughtSpeller mSpeller;
};

TEST_F(NoLostWordUserDictionaryTest, AWordLearnedUnderEveryFaultIsAddedWholeOrNotAtAll)
{
    WriteWholeFile(FilePath(), HeldWords());
    OVGlossaUserDictionary dictionary(Folder(), mSpeller);
    // Taken once the dictionary is open and compared at each fault point, so a temporary file left
    // behind shows up.
    const std::set<std::string> names = FolderNames(mFolder.GetPath());
    WalkFaultPoints(
        "user dictionary",
        [&] {
            // The outcome is read from the list: if its last word is Blorf, the word was taken.
            dictionary.AddWord("Blorf");
            return dictionary.GetWords().back() == "Blorf";
        },
        [&](bool saved, std::uint64_t, int) {
            // The file and the list agree: the word is in both or in neither.
            EXPECT_EQ(ReadWholeFile(FilePath()), HeldWords() + (saved ? "Blorf\n" : ""));
            EXPECT_EQ(FolderNames(mFolder.GetPath()), names);
            EXPECT_EQ(dictionary.GetWords().back() == "Blorf", saved);
        });
    // The walk has to end with the word stored, so a dictionary that refused each attempt would
    // not pass.
    EXPECT_EQ(ReadWholeFile(FilePath()), HeldWords() + "Blorf\n");
    EXPECT_EQ(mSpeller.mTaught.back(), "Blorf");
}

TEST_F(NoLostWordUserDictionaryTest, AFullDiskForRealKeepsTheWordsTheFileHad)
{
    WriteWholeFile(FilePath(), HeldWords());
    OVGlossaUserDictionary dictionary(Folder(), mSpeller);
    {
        // The file already holds 25890 bytes, far over the limit of 1024, so storing it with one
        // more word has to fail. The block lifts the limit before the checks.
        StFileSizeLimit limit(1024);
        dictionary.AddWord("Blorf");
    }
    EXPECT_EQ(ReadWholeFile(FilePath()), HeldWords());
    // The word is not kept in memory either, or the list would show one that is gone after the
    // next opening.
    EXPECT_EQ(dictionary.GetWords().size(), 3000u);
    EXPECT_EQ(FolderNames(mFolder.GetPath()),
              std::set<std::string>{OVGlossaUserDictionary::kFileName});
}

// A file that cannot be read whole is moved aside, its bytes kept, and the
// run goes on with a new, empty dictionary that learns again.
TEST_F(NoLostWordUserDictionaryTest, ADictionaryThatFailsToReadIsMovedAsideAndANewOneMade)
{
    const std::string aside = FilePath() + ".bad";
    const std::string asideAgain = FilePath() + ".bad 2";
    WriteWholeFile(FilePath(), HeldWords());
    WriteWholeFile(aside, "Earlier\n");
    for (const OVFileCall kind : {OVFileCall::kOpen, OVFileCall::kRead}) {
        // Clears what the round before set aside, so both rounds arrive at the same number.
        std::remove(asideAgain.c_str());
        WriteWholeFile(FilePath(), HeldWords());
        // Set up after the files are written and before the dictionary is made, so the call that
        // fails is the dictionary's own. Just the first call of the kind fails, which lets the new
        // file be made and the checks below read.
        StFileCallFaults faults;
        faults.FailCallOfKind(kind, 1, EIO);
        OVGlossaUserDictionary dictionary(Folder(), mSpeller);
        EXPECT_TRUE(faults.HasFailed());
        EXPECT_TRUE(dictionary.IsOpen());
        EXPECT_TRUE(dictionary.GetWords().empty());
        // The taken name is never written over: the next number is used.
        EXPECT_EQ(ReadWholeFile(aside), "Earlier\n");
        EXPECT_EQ(ReadWholeFile(asideAgain), HeldWords());
        EXPECT_EQ(ReadWholeFile(FilePath()), "");
        dictionary.AddWord("Blorf");
        EXPECT_EQ(ReadWholeFile(FilePath()), "Blorf\n");
    }
    // The last round left .bad and .bad 2 in place, so the next free number is 3. The first name
    // carries no number.
    EXPECT_EQ(OVGlossaUserDictionary::GetSetAsidePath(FilePath()), FilePath() + ".bad 3");
}

// A folder where the file should be reads as an error: it is moved aside too.
TEST_F(NoLostWordUserDictionaryTest, AFolderInTheFilesPlaceIsMovedAside)
{
    ASSERT_EQ(::mkdir(FilePath().c_str(), 0755), 0);
    // A file inside shows that the folder is moved with its contents, not emptied or replaced.
    WriteWholeFile(FilePath() + "/inside", "kept");
    OVGlossaUserDictionary dictionary(Folder(), mSpeller);
    EXPECT_TRUE(dictionary.IsOpen());
    EXPECT_EQ(ReadWholeFile(FilePath() + ".bad/inside"), "kept");
    dictionary.AddWord("Blorf");
    EXPECT_EQ(ReadWholeFile(FilePath()), "Blorf\n");
}

// A damaged file that cannot be moved aside stays as it was, and the run
// has no user dictionary.
TEST_F(NoLostWordUserDictionaryTest, ADamagedDictionaryThatCannotBeMovedIsLeftUntouched)
{
    // Put together from pieces, because a single literal would be cut at the NUL byte when turned
    // into a string.
    const std::string damaged = std::string("Good\n") + '\0' + "junk\n";
    WriteWholeFile(FilePath(), damaged);
    {
        StFileCallFaults faults;
        // The first rename is the one that would move the damaged file aside. When it fails the
        // constructor has to throw, since going on with a new file would write over the only copy
        // of the old bytes.
        faults.FailCallOfKind(OVFileCall::kRename, 1, EXDEV);
        EXPECT_THROW(OVGlossaUserDictionary(Folder(), mSpeller), OVFileException);
        EXPECT_TRUE(faults.HasFailed());
    }
    EXPECT_EQ(ReadWholeFile(FilePath()), damaged);
    EXPECT_EQ(FolderNames(mFolder.GetPath()),
              std::set<std::string>{OVGlossaUserDictionary::kFileName});
}

// A file holding what no dictionary writes is damaged: it goes aside whole,
// and the words that could be read go on in the new file.
TEST_F(NoLostWordUserDictionaryTest, ADamagedDictionaryIsMovedAsideAndItsGoodWordsKept)
{
    // One byte more than the 63 a word may have.
    const std::string tooLong(64, 'x');
    struct Case
    {
        const char* what;
        std::string bytes;
        bool damaged;
        std::string newFile;
    } cases[] = {
        {"a NUL byte", std::string("Alpha\nBe") + '\0' + "ta\nGamma\n", true, "Alpha\nGamma\n"},
        {"a line of 64 bytes", "Alpha\n" + tooLong + "\nGamma", true, "Alpha\nGamma\n"},
        {"nothing but binary", std::string(3, '\0'), true, ""},
        {"line ends of either kind and blank lines are sound", "Alpha\r\n\nGamma", false,
         "Alpha\r\n\nGamma"},
    };
    // In the first row the NUL spoils its own line alone, so Alpha and Gamma go on. The new file
    // ends each word with a line break, so Gamma in the second row gains one. The sound file in
    // the last row is not rewritten and keeps its bytes, the \r and the missing last line break
    // included.
    for (const Case& c : cases) {
        // With the name free again, each damaged file goes to .bad and not to .bad 2.
        std::remove((FilePath() + ".bad").c_str());
        WriteWholeFile(FilePath(), c.bytes);
        OVGlossaUserDictionary dictionary(Folder(), mSpeller);
        EXPECT_TRUE(dictionary.IsOpen()) << c.what;
        EXPECT_EQ(ReadWholeFile(FilePath()), c.newFile) << c.what;
        if (c.damaged) {
            EXPECT_EQ(ReadWholeFile(FilePath() + ".bad"), c.bytes) << c.what;
        } else {
            EXPECT_EQ(FolderNames(mFolder.GetPath()),
                      std::set<std::string>{OVGlossaUserDictionary::kFileName})
                << c.what;
        }
    }
}

TEST_F(NoLostWordUserDictionaryTest, ANewWordIsFlushedBeforeItsRenameAndTheFolderAfterIt)
{
    OVGlossaUserDictionary dictionary(Folder(), mSpeller);
    // Made after the dictionary is open, so the calls it records are those of AddWord. The order
    // matters: if the rename reached the disk before the bytes, a crash could leave an empty or
    // partial file under the real name, and the folder is flushed to make the rename itself last.
    StFileCallFaults faults;
    faults.FailCall(0, 0);
    dictionary.AddWord("Blorf");
    ExpectDurableOrder(faults.GetCalls());
}

TEST_F(NoLostWordUserDictionaryTest, SetWordsReplacesTheListAndLeavesOutWhatAFileCannotKeep)
{
    const std::string longest(63, 'a');
    const std::string tooLong(64, 'b');
    struct Case
    {
        const char* what;
        std::vector<std::string> words;
        std::string file;
    } cases[] = {
        {"a new list", {"Zeta", "Alpha"}, "Zeta\nAlpha\n"},
        {"an empty list empties the file", {}, ""},
        {"empty words, line breaks, repeats and 64 bytes are left out",
         {"", "two\nlines", "cr\r", "Same", "Same", longest, tooLong},
         "Same\n" + longest + "\n"},
    };
    for (const Case& c : cases) {
        WriteWholeFile(FilePath(), "Old\n");
        OVGlossaUserDictionary dictionary(Folder(), mSpeller);
        // Leaving words out is not a failure: the third row passes seven words, stores two and
        // still gets true.
        EXPECT_TRUE(dictionary.SetWords(c.words)) << c.what;
        EXPECT_EQ(ReadWholeFile(FilePath()), c.file) << c.what;
        // The words survive the dictionary closing and opening again.
        OVGlossaUserDictionary reopened(Folder(), mSpeller);
        // Compares list with list, so a word left out of the file has to be missing from memory
        // too.
        EXPECT_EQ(reopened.GetWords(), dictionary.GetWords()) << c.what;
    }
    // Adding refuses a word of 64 bytes as well.
    OVGlossaUserDictionary dictionary(Folder(), mSpeller);
    dictionary.AddWord(tooLong);
    // Rests on the last row of the table, whose two words are still in the file.
    EXPECT_EQ(ReadWholeFile(FilePath()), "Same\n" + longest + "\n");
}

TEST_F(NoLostWordUserDictionaryTest, RemoveWordTakesOneWordOutAndTheSpellerForgetsIt)
{
    WriteWholeFile(FilePath(), "One\nTwo\nThree\n");
    OVGlossaUserDictionary dictionary(Folder(), mSpeller);
    // True does not mean that a word was found: Four below is not in the list and gives true as
    // well.
    EXPECT_TRUE(dictionary.RemoveWord("Two"));
    EXPECT_EQ(ReadWholeFile(FilePath()), "One\nThree\n");
    EXPECT_EQ(mSpeller.mForgotten, std::vector<std::string>{"Two"});
    // A word not held changes nothing.
    EXPECT_TRUE(dictionary.RemoveWord("Four"));
    EXPECT_EQ(ReadWholeFile(FilePath()), "One\nThree\n");
}

TEST_F(NoLostWordUserDictionaryTest, ANewListUnderEveryFaultIsStoredWholeOrNotAtAll)
{
    WriteWholeFile(FilePath(), HeldWords());
    OVGlossaUserDictionary dictionary(Folder(), mSpeller);
    // The full list from before the walk, put back after each fault point; otherwise a save would
    // leave the next attempt two words to start from.
    const std::vector<std::string> held = dictionary.GetWords();
    const std::set<std::string> names = FolderNames(mFolder.GetPath());
    WalkFaultPoints(
        "user dictionary list",
        [&] {
            // SetWords reports for itself whether the list was stored, and that result decides
            // which contents the checks expect.
            return dictionary.SetWords({"Blorf", "Quux"});
        },
        [&](bool saved, std::uint64_t, int) {
            EXPECT_EQ(ReadWholeFile(FilePath()), saved ? "Blorf\nQuux\n" : HeldWords());
            EXPECT_EQ(FolderNames(mFolder.GetPath()), names);
            // Memory has to follow the file: two words after a save, the old 3000 after a failure.
            EXPECT_EQ(dictionary.GetWords().size(), saved ? 2u : 3000u);
            // Back to the held words for the next fault point.
            ASSERT_TRUE(dictionary.SetWords(held));
        });
}
