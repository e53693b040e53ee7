#include "BenchScript.h"
#include "FaultTableSupport.h"
#include "FormatTestSupport.h"
#include "OVOVRFormat.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

// A process saving a long script again and again, killed at random moments:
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
    static constexpr char kHeading[] = "INT. HOUSE 1 - NIGHT V";

    NoLostWordKillTest()
    {
        AddStandardElements(mScript.Script());
        std::vector<BenchParagraph> paragraphs;
        const std::string text = BenchScript(120, &paragraphs);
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

    // The version the file holds, after checking that it opens whole as
    // that version; -1 when it does not.
    int VersionInFile(const std::string& target, KilledFormat format) const
    {
        std::string text;
        if (format == KilledFormat::kXML) {
            const std::string bytes = ReadWholeFile(target);
            if (!Parsed(bytes))
                return -1;
            std::unique_ptr<OVSPDocument> read = NewScript();
            if (!read->OpenXMLFile(OVFile(OVFileSpec(target))))
                return -1;
            text = Text(*read->GetSPText());
        } else {
            auto read = std::make_unique<FormatTestScript>();
            try {
                (*read)->ReadFromFile(OVFile(OVFileSpec(target)));
            } catch (const std::exception&) {
                return -1;
            }
            text = Text(read->Text());
        }
        if (text.rfind(kHeading, 0) != 0)
            return -1;
        const int version = std::stoi(text.substr(std::string(kHeading).size(), 6));
        return text == TextOf(version) ? version : -1;
    }

    // Starts a child of this process that saves versions first, first + 1 …
    // until it is killed, writing each version's number down the pipe once
    // its save is done.
    pid_t StartSaving(const std::string& target, KilledFormat format, int first, int pipeOut)
    {
        const pid_t child = ::fork();
        if (child != 0)
            return child;
        try {
            for (int version = first;; ++version) {
                SetVersion(version);
                SaveTo(target, format);
                if (::write(pipeOut, &version, sizeof version) != sizeof version)
                    ::_exit(4);
            }
        } catch (...) {
            ::_exit(3);
        }
    }

    void KillSavesOf(KilledFormat format, const std::string& name)
    {
        const std::string target = mFolder / name;
        SaveTo(target, format);
        ASSERT_EQ(VersionInFile(target, format), 0);
        // The kills fall anywhere in the first saves of each child.
        const auto start = std::chrono::steady_clock::now();
        SaveTo(target, format);
        const auto oneSave = std::chrono::steady_clock::now() - start;
        const std::uint32_t seed = std::random_device{}();
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::int64_t> moment(
            0, std::chrono::duration_cast<std::chrono::microseconds>(oneSave * 3).count());
        std::cout << "[ no lost word ] " << name << ": one save takes "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(oneSave).count()
                  << " ms, kill seed " << seed << "\n";

        int onDisk = 0;
        int completedSaves = 0;
        for (int kill = 1; kill <= kKills; ++kill) {
            SCOPED_TRACE("kill " + std::to_string(kill) + ", seed " + std::to_string(seed));
            int ends[2];
            ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
            const int first = kill * 1000;
            const pid_t child = StartSaving(target, format, first, ends[1]);
            ASSERT_GT(child, 0);
            ::close(ends[1]);
            std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
            ASSERT_EQ(::kill(child, SIGKILL), 0);
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
            int last = -1;
            for (int version = 0; ::read(ends[0], &version, sizeof version) == sizeof version;) {
                last = version;
                ++completedSaves;
            }
            ::close(ends[0]);

            const int found = VersionInFile(target, format);
            // The last version saved, or the one being saved when the kill
            // came (its rename may have been done).
            const bool expected =
                found == (last < 0 ? onDisk : last) || found == (last < 0 ? first : last + 1);
            EXPECT_TRUE(expected) << "found version " << found << ", last saved " << last;
            if (found >= 0)
                onDisk = found;
        }
        std::cout << "[ no lost word ] " << name << ": " << kKills << " kills, " << completedSaves
                  << " saves completed between them\n";

        // The next save clears what the killed ones left, and only that.
        WriteWholeFile(mFolder / "Notes.txt", "mine");
        SaveTo(target, format);
        EXPECT_EQ(FolderNames(mFolder.GetPath()), (std::set<std::string>{name, "Notes.txt"}));
        std::filesystem::remove(mFolder / "Notes.txt");
    }

    FormatTestScript mScript;
    std::string mBase;
};

TEST_F(NoLostWordKillTest, AKilledXMLSaveLeavesASavedVersionWhole)
{
    KillSavesOf(KilledFormat::kXML, "Long Script.ovx");
}

TEST_F(NoLostWordKillTest, AKilledBinarySaveLeavesASavedVersionWhole)
{
    KillSavesOf(KilledFormat::kBinary, "Long Script.ovr");
}
