#include "BenchScript.h"
#include "FaultTableSupport.h"
#include "FormatTestSupport.h"
#include "OVOVRFormat.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

// A process saving a script of many pages again and again, killed at random moments:
// whatever moment the kill comes, the file is one of the versions saved,
// whole, and the next save clears what the killed one left.
class NoLostWordKillTest : public ScriptXMLTest
{
protected:
    enum class KilledFormat
    {
        kXML,
        kBinary
    };

    static constexpr int kKills = 50;
    // Long enough that a save spans many writes of both forms, short enough
    // that fifty killed saves fit in the time.
    static constexpr int kPages = 30;
    static constexpr int kKillSeconds = 45;
    static constexpr char kHeading[] = "INT. HOUSE 1 - NIGHT V";

    NoLostWordKillTest()
    {
        AddStandardElements(mScript.Script());
        std::vector<BenchParagraph> paragraphs;
        const std::string text = BenchScript(kPages, &paragraphs);
        std::vector<std::pair<int, std::string>> typed;
        for (const BenchParagraph& paragraph : paragraphs) {
            static const int kTypes[] = {OVElement::kSceneHeadingType, OVElement::kActionType,
                                         OVElement::kCharacterType, OVElement::kDialogueType};
            typed.emplace_back(
                kTypes[paragraph.kind],
                text.substr(static_cast<std::size_t>(paragraph.start),
                            static_cast<std::size_t>(paragraph.end - paragraph.start - 1)));
        }
        typed.front().second = Heading(0);
        SetParagraphs(mScript.Script(), typed);
        mBase = Text(mScript.Text());
    }

    static std::string Heading(int version)
    {
        char number[16];
        std::snprintf(number, sizeof number, "%06d", version);
        return kHeading + std::string(number);
    }
    // The script's text at the version: only the first heading changes.
    std::string TextOf(int version) const
    {
        return Heading(version) + mBase.substr(Heading(0).size());
    }
    void SetVersion(int version)
    {
        mScript.Text().ReplaceText(Heading(version),
                                   OVRangeSpec(0, static_cast<std::int32_t>(Heading(0).size())),
                                   true, false);
    }
    void SaveTo(const std::string& target, KilledFormat format)
    {
        if (format == KilledFormat::kXML)
            mScript->SaveToFile(OVFile(OVFileSpec(target)));
        else
            OVOVRFormat::WriteImage(*mScript, OVFileSpec(target));
    }

    // The file's bytes at the version, from the bytes at version 0: only the
    // heading's number differs between versions.
    static std::string BytesOf(std::string bytes, int version)
    {
        const std::string from = Heading(0);
        const std::string to = Heading(version);
        for (std::size_t at = bytes.find(from); at != std::string::npos;
             at = bytes.find(from, at + to.size()))
            bytes.replace(at, from.size(), to);
        return bytes;
    }

    // The version whose bytes the XML file holds, whole; -1 for none.
    static int VersionOfXML(const std::string& target, const std::string& base,
                            const std::vector<int>& candidates)
    {
        const std::string bytes = ReadWholeFile(target);
        if (!Parsed(bytes))
            return -1;
        for (const int version : candidates)
            if (bytes == BytesOf(base, version))
                return version;
        return -1;
    }

    // The version the binary file reads back as, whole; -1 for none. The
    // binary form is not the same bytes on every save of one version.
    int VersionOfBinary(const std::string& target, const std::vector<int>& candidates) const
    {
        auto read = std::make_unique<FormatTestScript>();
        try {
            (*read)->ReadFromFile(OVFile(OVFileSpec(target)));
        } catch (const std::exception&) {
            return -1;
        }
        const std::string text = Text(read->Text());
        for (const int version : candidates)
            if (text == TextOf(version))
                return version;
        return -1;
    }

    // The file's identity and time, which a replacement changes.
    static std::pair<ino_t, std::int64_t> Stamp(const std::string& path)
    {
        struct stat info;
        if (::stat(path.c_str(), &info) != 0)
            return {0, 0};
        return {info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec};
    }

    // Starts a child of this process that saves the script as XML and in
    // the binary form by turns, a new version each time, until it is
    // killed; after each save it writes the save's number down the pipe
    // (versions first, first + 1 …; even ones XML, odd ones binary).
    pid_t StartSaving(const std::string& xml, const std::string& binary, int first, int pipeOut)
    {
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        try {
            for (int version = first;; ++version) {
                SetVersion(version);
                SaveTo(version % 2 == 0 ? xml : binary,
                       version % 2 == 0 ? KilledFormat::kXML : KilledFormat::kBinary);
                if (::write(pipeOut, &version, sizeof version) != sizeof version)
                    ::_exit(4);
            }
        } catch (...) {
            ::_exit(3);
        }
    }

    FormatTestScript mScript;
    std::string mBase;
};

// Whatever moment the kill comes, each file is the version saved last in
// its form, or the one being saved, whole; the next saves clear what the
// killed ones left, and only that.
TEST_F(NoLostWordKillTest, AKilledSaveLeavesASavedVersionWholeInEachForm)
{
    const std::string xml = mFolder / "Long Script.ovx";
    const std::string binary = mFolder / "Long Script.ovr";
    // The first save completes the script's lists (the characters'
    // highlighting); from the second on, a version's bytes stay the same.
    SaveTo(xml, KilledFormat::kXML);
    SaveTo(binary, KilledFormat::kBinary);
    SaveTo(xml, KilledFormat::kXML);
    const std::string xmlBase = ReadWholeFile(xml);
    ASSERT_TRUE(Parsed(xmlBase));
    SaveTo(xml, KilledFormat::kXML);
    ASSERT_EQ(ReadWholeFile(xml), xmlBase) << "the XML of one version changed between saves";
    auto xmlStamp = Stamp(xml);
    auto binaryStamp = Stamp(binary);

    // A child's saves take longer than this process's own (its memory is
    // copied as it writes): the kills fall anywhere in a child's first two
    // saves, as long as a child that is left alone takes for them.
    std::chrono::steady_clock::duration twoSaves{};
    {
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = StartSaving(xml, binary, 0, ends[1]);
        ASSERT_GT(child, 0);
        ::close(ends[1]);
        int version = 0;
        for (int saves = 0; saves < 2; ++saves)
            ASSERT_EQ(::read(ends[0], &version, sizeof version), sizeof version);
        twoSaves = std::chrono::steady_clock::now() - start;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(ends[0]);
        xmlStamp = Stamp(xml);
        binaryStamp = Stamp(binary);
    }

    const std::uint32_t seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(twoSaves).count());
    // The kills stop early on a machine too slow for all of them in time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kKillSeconds);
    int kills = 0;
    // What the calibrating child left: version 0 as XML, 1 in binary.
    int xmlOnDisk = 0;
    int binaryOnDisk = 1;
    int completedSaves = 0;
    for (int kill = 1; kill <= kKills && std::chrono::steady_clock::now() < deadline; ++kill) {
        ++kills;
        SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
        int ends[2];
        ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
        // Each child starts its versions apart and with the other form than
        // the one before, so that kills fall in both.
        const int first = kill * 1000 + kill % 2;
        const pid_t child = StartSaving(xml, binary, first, ends[1]);
        ASSERT_GT(child, 0);
        ::close(ends[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        int last = first - 1;
        for (int version = 0; ::read(ends[0], &version, sizeof version) == sizeof version;) {
            last = version;
            ++completedSaves;
        }
        ::close(ends[0]);

        // A form's file is its last version saved, or the one being saved
        // when the kill came, whose rename may have been done.
        for (const bool isXML : {true, false}) {
            int& onDisk = isXML ? xmlOnDisk : binaryOnDisk;
            std::vector<int> candidates = {onDisk};
            for (int version = first; version <= last + 1; ++version)
                if ((version % 2 == 0) == isXML)
                    candidates.push_back(version);
            int found = onDisk;
            if (isXML && Stamp(xml) != xmlStamp) {
                found = VersionOfXML(xml, xmlBase, candidates);
                xmlStamp = Stamp(xml);
            } else if (!isXML && Stamp(binary) != binaryStamp) {
                found = VersionOfBinary(binary, candidates);
                binaryStamp = Stamp(binary);
            }
            EXPECT_GE(found, 0) << (isXML ? xml : binary)
                                << " is none of the versions saved, whole";
            if (found >= 0)
                onDisk = found;
        }
    }
    std::cout << "[ no lost word ] " << kills << " kills, " << completedSaves
              << " saves completed between them, two saves take "
              << std::chrono::duration_cast<std::chrono::milliseconds>(twoSaves).count()
              << " ms, seed " << seed << "\n";

    // The file of the last version reopens as that version.
    auto read = std::make_unique<FormatTestScript>();
    (*read)->ReadFromFile(OVFile(OVFileSpec(binary)));
    EXPECT_TRUE(Text(read->Text()) == TextOf(binaryOnDisk));
    std::unique_ptr<OVSPDocument> reopened = NewScript();
    ASSERT_TRUE(reopened->OpenXMLFile(OVFile(OVFileSpec(xml))));
    EXPECT_TRUE(Text(*reopened->GetSPText()) == TextOf(xmlOnDisk));

    // The next saves clear what the killed ones left, and only that.
    WriteWholeFile(mFolder / "Notes.txt", "mine");
    SaveTo(xml, KilledFormat::kXML);
    SaveTo(binary, KilledFormat::kBinary);
    EXPECT_EQ(FolderNames(mFolder.GetPath()),
              (std::set<std::string>{"Long Script.ovx", "Long Script.ovr", "Notes.txt"}));
}
