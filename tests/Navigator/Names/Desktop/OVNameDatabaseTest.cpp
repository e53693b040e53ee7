/*
 * Checks the names file byte by byte and then the searches that read it. Build turns a text list
 * into a first word, an index with one offset for each letter, and from byte 108 on the names,
 * each a big-endian length followed by scrambled bytes. Every test starts from a freshly built
 * file in its own folder, and some patch words in it and write it back before searching again. The
 * last test puts names files in two folders to see which one FindNames reads.
 */
#include "OVNameDatabase.h"

#include "OMCorePlatform.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OVDirectoryFactory.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVUserLiason.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

class NameDatabaseBeeps : public OVUserLiason
{
public:
    explicit NameDatabaseBeeps(int& count) : mCount(count) {}
    void Beep(int) override { ++mCount; }

private:
    int& mCount;
};

// A file that cannot be opened gives an empty string, which the size check in the first test would
// catch.
std::string NameDatabaseBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteNameDatabaseBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reads big-endian: the bytes 0, 0, 0, 0x6C give 108. The cast to unsigned char keeps a byte such
// as 0xFF from being sign-extended over the bytes already read, and at() throws if the word runs
// past the end.
std::uint32_t NameDatabaseWord(const std::string& bytes, std::size_t offset)
{
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i)
        word = (word << 8) | static_cast<unsigned char>(bytes.at(offset + i));
    return word;
}

// The reverse of NameDatabaseWord, overwriting four bytes in place; they must already exist,
// because the string is not grown.
void PutNameDatabaseWord(std::string& bytes, std::size_t offset, std::uint32_t word)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((word >> (24 - 8 * i)) & 0xFF);
}

} // namespace

class NameDatabaseTest : public testing::Test
{
protected:
    // The platform is installed once for the whole suite, while the folder, the database and the
    // liaison are made anew for each test.
    static void SetUpTestSuite() { OMCorePlatform::Install(); }
    static void TearDownTestSuite() { OMCorePlatform::Remove(); }

    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        mFolder =
            std::filesystem::temp_directory_path() / ("orvane-names-" + std::to_string(getpid()));
        std::filesystem::create_directories(mFolder);
        // Trailing blanks and empty lines go; C, E and K onward have no names.
        std::ofstream(mFolder / "Names.txt", std::ios::binary)
            << "Adele\nAbe \t\r\nBOB\n\nDora\nJOHN\nJoan\r\nJo\nJonathan\nzed\nZoe\n";
        OVNameDatabase::Build(File("Names.txt"), File(OVNameDatabase::kFileName));
        // The platform's liaison goes with the platform at the suite's end.
        OVUserLiason::SetInstance(new NameDatabaseBeeps(mBeeps));
    }
    void TearDown() override { std::filesystem::remove_all(mFolder); }

    OVFile File(const std::string& name) const
    {
        return OVFile(OVFileSpec((mFolder / name).string()));
    }
    std::vector<std::string> Find(const std::string& prefix) const
    {
        return OVNameDatabase::FindNamesIn(File(OVNameDatabase::kFileName), prefix);
    }
    std::filesystem::path Database() const { return mFolder / OVNameDatabase::kFileName; }

    std::filesystem::path mFolder;
    int mBeeps = 0;
};

TEST_F(NameDatabaseTest, TheBuiltFileHoldsTheIndexAndTheScrambledNamesInSourceOrder)
{
    const std::string bytes = NameDatabaseBytes(Database());
    ASSERT_GE(bytes.size(), 108U);
    EXPECT_EQ(NameDatabaseWord(bytes, 0), 0x68U);
    EXPECT_EQ(NameDatabaseWord(bytes, 4), 108U) << "A: the first name";
    // 0xFFFFFFFF marks a letter without names; offset 0 is the first word, so C is entry 2 of the
    // index that begins at byte 4.
    EXPECT_EQ(NameDatabaseWord(bytes, 4 + 4 * 2), 0xFFFFFFFFU) << "no name starts with C";
    // Each name takes four bytes more than its length. From 108 the nine names before Zoe take 9,
    // 7, 7, 8, 8, 8, 6, 12 and 7 bytes, which gives 180.
    EXPECT_EQ(NameDatabaseWord(bytes, 4 + 4 * 25), 180U) << "Z: Zoe; zed starts no group";
    std::vector<std::string> stored;
    // A record's length is the way to the next one, so the walk must end exactly at the end of the
    // file for the list to match.
    for (std::size_t at = 108; at + 4 <= bytes.size();) {
        const std::uint32_t length = NameDatabaseWord(bytes, at);
        stored.push_back(OVNameDatabase::Unscramble(bytes.substr(at + 4, length)));
        EXPECT_NE(bytes.substr(at + 4, length), stored.back()) << "scrambled";
        at += 4 + length;
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"Adele", "Abe", "BOB", "Dora", "JOHN", "Joan", "Jo",
                                                "Jonathan", "zed", "Zoe"}));
    EXPECT_EQ(NameDatabaseWord(bytes, 4 + 4 * 1), 108U + 9 + 7) << "B after Adele and Abe";
}

TEST_F(NameDatabaseTest, PrefixesFindTheirNamesIgnoringCaseInStoredCase)
{
    struct NameCase
    {
        const char* mPrefix;
        std::vector<std::string> mNames;
        int mBeeps;
    };
    // "z" misses zed because the search starts at Z's offset, 180, and zed lies before it at 173.
    // A first character that is not an ASCII letter beeps; an empty prefix and a letter without
    // names do not.
    const std::vector<NameCase> cases{
        {"jo", {"JOHN", "Joan", "Jo", "Jonathan"}, 0},
        {"JOH", {"JOHN"}, 0},
        {"Johnny", {}, 0},
        {"a", {"Adele", "Abe"}, 0},
        {"zo", {"Zoe"}, 0},
        {"z", {"Zoe"}, 0},
        {"c", {}, 0},
        {"", {}, 0},
        {"4x", {}, 1},
        {" x", {}, 1},
        {"\xE9l", {}, 1},
    };
    for (const NameCase& each : cases) {
        mBeeps = 0;
        EXPECT_EQ(Find(each.mPrefix), each.mNames) << each.mPrefix;
        EXPECT_EQ(mBeeps, each.mBeeps) << each.mPrefix;
    }
}

TEST_F(NameDatabaseTest, AnIndexOfNoLettersScansEveryNameAndBadOffsetsReadAsNone)
{
    std::string bytes = NameDatabaseBytes(Database());
    // The names stay in the file and just the index is emptied. A search then begins at the first
    // name, so "z" now finds zed as well as Zoe.
    for (int letter = 0; letter < OVNameDatabase::kLetterCount; ++letter)
        PutNameDatabaseWord(bytes, 4 + 4 * static_cast<std::size_t>(letter), 0xFFFFFFFFU);
    WriteNameDatabaseBytes(Database(), bytes);
    EXPECT_EQ(Find("d"), std::vector<std::string>{"Dora"});
    EXPECT_EQ(Find("z"), (std::vector<std::string>{"zed", "Zoe"}));

    // J's offset past the end and D's inside the index.
    bytes = NameDatabaseBytes(Database());
    // Entry 9 is J and entry 3 is D. These bytes were read back from the file written above, so
    // the other entries still hold 0xFFFFFFFF; with these two unusable no letter is left, and the
    // search again scans all names.
    PutNameDatabaseWord(bytes, 4 + 4 * 9, 0x7FFFFF00U);
    PutNameDatabaseWord(bytes, 4 + 4 * 3, 12U);
    WriteNameDatabaseBytes(Database(), bytes);
    EXPECT_EQ(Find("jon"), std::vector<std::string>{"Jonathan"});
    EXPECT_EQ(Find("do"), std::vector<std::string>{"Dora"});
}

TEST_F(NameDatabaseTest, DamageStopsTheSearchWithTheNamesFoundBeforeIt)
{
    std::string bytes = NameDatabaseBytes(Database());
    // Unscramble serves here to scramble: applied to the plain name it gives the bytes in the
    // file. The length word lies in the four bytes before them.
    const std::size_t joan = bytes.find(OVNameDatabase::Unscramble("Joan"));
    ASSERT_NE(joan, std::string::npos);
    // The false length reaches far past the end of the file, so Jo and Jonathan behind Joan can no
    // longer be reached, while JOHN before it is kept.
    PutNameDatabaseWord(bytes, joan - 4, 0x00FFFFFFU);
    WriteNameDatabaseBytes(Database(), bytes);
    EXPECT_EQ(Find("jo"), std::vector<std::string>{"JOHN"});

    // Read as a signed number this length is -16; following it would lead backwards in the file.
    PutNameDatabaseWord(bytes, joan - 4, 0xFFFFFFF0U);
    WriteNameDatabaseBytes(Database(), bytes);
    EXPECT_EQ(Find("jo"), std::vector<std::string>{"JOHN"}) << "a negative length";

    // Sixty bytes end inside the index, which needs 108. J's entry at byte 40 survives the cut,
    // but the names it points to are gone.
    WriteNameDatabaseBytes(Database(), bytes.substr(0, 60));
    EXPECT_TRUE(Find("jo").empty()) << "a truncated index";

    std::filesystem::remove(Database());
    EXPECT_TRUE(Find("jo").empty()) << "a missing file";
    // Beeps are for bad prefixes; a damaged or missing file stays silent.
    EXPECT_EQ(mBeeps, 0);
}

namespace {

// The program's data folder and its own folder, each a test folder.
class NamesFolderFactory : public OMOrvaneDirectoryFactory
{
public:
    NamesFolderFactory(std::string data, std::string program)
        : mData(std::move(data)), mProgram(std::move(program))
    {}

protected:
    OVDirectorySpecImp* NewDataDirectorySpec() override { return NewDirectorySpecForPath(mData); }
    OVDirectorySpecImp* NewExecutableDirectorySpec() override
    {
        return NewDirectorySpecForPath(mProgram);
    }

private:
    std::string mData;
    std::string mProgram;
};

} // namespace

// The data folder's names file; in a build tree, where the data folder has
// none, the one the build step left beside the program.
TEST_F(NameDatabaseTest, TheProgramReadsTheDataFoldersNamesFileElseTheOneBesideIt)
{
    const std::filesystem::path data = mFolder / "data";
    const std::filesystem::path program = mFolder / "program";
    std::filesystem::create_directories(data / "Names");
    std::filesystem::create_directories(program / "Names");
    // From here FindNames looks in these two folders, both of which have a Names folder that is
    // still empty.
    OVDirectoryFactory::SetInstance(new NamesFolderFactory(data.string(), program.string()));

    EXPECT_TRUE(OVNameDatabase::FindNames("jo").empty()) << "no names file anywhere";
    // This list has two of the four names in the fixture's database, so the result tells which
    // file was read.
    std::ofstream(mFolder / "Built.txt", std::ios::binary) << "JOHN\nJoan\n";
    OVNameDatabase::Build(
        File("Built.txt"),
        OVFile(OVFileSpec((program / "Names" / OVNameDatabase::kFileName).string())));
    EXPECT_EQ(OVNameDatabase::FindNames("jo"), (std::vector<std::string>{"JOHN", "Joan"}));
    // The file beside the program stays in place, so four names instead of two prove that the data
    // folder comes first. They also show that the earlier answer was not kept.
    std::filesystem::copy_file(Database(), data / "Names" / OVNameDatabase::kFileName);
    EXPECT_EQ(OVNameDatabase::FindNames("jo"),
              (std::vector<std::string>{"JOHN", "Joan", "Jo", "Jonathan"}));

    // The standard factory goes back in so that later tests do not look in folders that TearDown
    // removes. The checks above do not return on failure, so this line is still reached.
    OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
}
