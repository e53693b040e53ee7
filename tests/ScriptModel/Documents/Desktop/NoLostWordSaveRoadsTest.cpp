/*
 * Disturbs the saving, autosaving and opening of a script with failing file calls, a file size
 * limit, killed processes and refusing permissions, then checks that the file on disk, the open
 * script and the messages shown are still right. The fixture describes the ways to save as a table
 * from Roads(), and several tests loop over it with the same steps. WriteOldVersions must run
 * first: it saves the script with the word RAIN, then changes the open script to SNOW, so old and
 * new content can be told apart. Between attempts RestoreBefore puts back the file, the edited
 * state and the empty message list. Results are judged by reading the file into a fresh document
 * and comparing its words with those of the open one.
 */
#include "DocumentTestSupport.h"
#include "FaultTableSupport.h"
#include "OVAskBeforeAutosaveDlgImp.h"
#include "OVAutoSaveMgr.h"
#include "OVElement.h"
#include "OVEvent.h"
#include "OVFileException.h"
#include "OVOVRFormat.h"
#include "OVOrvaneSecureDocumentFormat.h"
#include "OVSaveAsFormat.h"
#include "OVStringResource.h"
#include "PlatformDocumentTestSupport.h"
#include "StFakeTickClock.h"
#include "StFileSizeLimit.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Both numbers are ids for OVStringResource. FailureMessage puts the file's name in front of the
// first text and uses the second as it stands.
constexpr int kNoLostWordSaveFailedText = 65060;
constexpr int kNoLostWordBackupFailedText = 121;

// The question before an autosave, answered "save" and "don't ask again".
class NoLostWordAutosaveAnswer : public OVAskBeforeAutosaveDlgImp
{
public:
    // With mDontAskAgain set from the start, one answer is to serve for the later autosaves as
    // well.
    NoLostWordAutosaveAnswer() : OVAskBeforeAutosaveDlgImp("", "", "") { mDontAskAgain = true; }
    // Returns the answer at once instead of waiting for a user, so a test never stops at a window.
    int DoModal() override { return kSave; }

protected:
    void SetWindowTitle(const std::string&) override {}
    void SetMessage(const std::string&) override {}
    void SetSaveButtonTitle(const std::string&) override {}
};

} // namespace

// Every road that writes a script, with each file call of a save failed in
// turn: the file on disk is the old one or the whole new one, never less.
class NoLostWordSaveRoadsTest : public DocumentWindowTest
{
protected:
    // How a road's file is read back, to compare with the open script.
    enum class NoLostWordReopen
    {
        kXML,
        kBinary
    };

    // One road: where it writes, how it is asked to, what it tells on
    // failure (0 for a road that throws to its caller instead).
    struct SaveRoad
    {
        const char* mName;
        std::string mTarget;
        // Whether WriteOldVersions leaves an old file at the target. When false, a failed save
        // must leave no file there at all.
        bool mTargetExists;
        // True only for a save that went through. The tests call it many times for one road, so it
        // must not depend on being run just once.
        std::function<bool()> mSave;
        int mFailureText;
        // Set for the roads that save the document under its own name or a new one; these must
        // leave it unedited. For the others the edited state is checked only after a failure.
        bool mCleansDocument;
        NoLostWordReopen mReopen;
    };

    // Starts each test with a script of RAIN words that has not been saved yet. mHost points to
    // the document that NewScript returns by reference, and nothing here deletes it.
    NoLostWordSaveRoadsTest()
    {
        std::filesystem::create_directory(Scripts());
        mHost = &NewScript();
        SetParagraphs(*Document().GetScript(), ScriptParagraphs("RAIN"));
    }

    std::string Scripts() const { return mFolder / "scripts"; }
    OVSPDocument& Document() const { return *Script(*mHost).GetQuireDocument(); }

    // A few pages of scenes whose words carry the mark.
    static std::vector<std::pair<int, std::string>> ScriptParagraphs(const std::string& mark)
    {
        // Builds 15 scenes of 4 paragraphs, 60 in all. The mark stands in the action and dialogue
        // lines only, so scripts marked RAIN and SNOW differ in 30 paragraphs while their text has
        // the same length. A check of sizes could therefore not tell them apart; the words have to
        // be compared.
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 1; scene <= 15; ++scene) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "INT. HOUSE " + std::to_string(scene) + " - NIGHT");
            paragraphs.emplace_back(OVElement::kActionType,
                                    mark + " on the glass while the kettle sings, scene " +
                                        std::to_string(scene) + ".");
            paragraphs.emplace_back(OVElement::kCharacterType, "ANNA");
            paragraphs.emplace_back(OVElement::kDialogueType, mark + ", always the " + mark + ".");
        }
        return paragraphs;
    }

    // What a reader finds in the file, in the form of the open script.
    // Bytes already read whole at the path are not read again: the walks
    // over every fault point find the same few files over and over.
    std::string ReopenedDump(const std::string& path, NoLostWordReopen kind) const
    {
        const std::string bytes = ReadWholeFile(path);
        // The bytes are part of the key, so a file rewritten at the same path is read anew, while
        // one put back to earlier content is found again. The form is in the key too, because it
        // decides which reader is used.
        const std::string key =
            path + '\0' + (kind == NoLostWordReopen::kXML ? "xml" : "binary") + '\0' + bytes;
        if (const auto known = mReadBack.find(key); known != mReadBack.end())
            return known->second;
        OMSPDocument reopened;
        if (kind == NoLostWordReopen::kXML) {
            // The bytes are checked as XML on their own, apart from OpenXMLFile, so a file that
            // the document opens in spite of broken XML still fails the test.
            const bool parsed = static_cast<bool>(Parsed(bytes));
            EXPECT_TRUE(parsed) << path;
            // The text returned here can never equal a script's dump, where every line begins with
            // a bracket, so the caller's comparison fails as well.
            if (!reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path))))
                return "(does not open)";
            // Returned without being stored, so the same broken bytes fail the parse check again
            // at the next read instead of passing quietly from the cache.
            if (!parsed)
                return Words(*reopened.GetQuireDocument());
        } else {
            reopened.GetQuireDocument()->ReadFromFile(OVFile(OVFileSpec(path)));
        }
        return mReadBack[key] = Words(*reopened.GetQuireDocument());
    }
    // Each paragraph's element and text, one a line.
    static std::string Words(OVSPDocument& document)
    {
        // The dump holds only element names and text. Two scripts that differ in something else,
        // such as character formatting, give the same words and count as equal here.
        OVSPText& text = *document.GetScript()->GetText();
        std::string words;
        for (const OVGenericRange<int>& range : ParagraphRanges(text)) {
            // The element is taken at the paragraph's first position; a paragraph without one is
            // written with a dash, so a lost element shows up as a difference.
            const OVElement* element = text.GetElementAt(OVTextPosition(range.mStart));
            words += "[" + (element ? element->GetName() : std::string("-")) + "] " +
                     text.GetText(OVRangeSpec(range), false, false) + "\n";
        }
        return words;
    }

    // A throwing road reports its failure by the throw.
    static bool Reported(const std::function<void()>& save)
    {
        try {
            save();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // Builds the table anew at each call. The lambdas outlive this method, so they hold their
    // paths by value, while the documents are held by reference and must live as long as the table
    // is used. The inner lambdas given to Reported may capture by reference because they run
    // before the outer one returns.
    std::vector<SaveRoad> Roads()
    {
        const std::string own = Scripts() + "/My Script.ovx";
        const std::string fresh = Scripts() + "/New Script.ovx";
        const std::string stationery = Scripts() + "/Mine.ovxt";
        const std::string copy = Scripts() + "/Copy.ovx";
        const std::string safely = Scripts() + "/Safely.ovx";
        // The name is the digits followed by the name handed to MakeBackup in the road below. The
        // two must agree, or the tests would look at a file that the backup does not write.
        const std::string backup = BackupFolder() + "/202503071405Backed.ovx";
        const std::string binary = Scripts() + "/Old Format.ovr";
        const std::string secure = Scripts() + "/Locked.ovs";
        OMNSDocument& host = *mHost;
        OVSPDocument& document = Document();
        OMSPDocument& platform = Script(host);
        return {
            {"user's save (.ovx)", own, true,
             [&host, own] {
                 return host.SaveToURL(own, kNativeDocumentType,
                                       OMNSDocument::SaveOperation::kSave);
             },
             kNoLostWordSaveFailedText, true, NoLostWordReopen::kXML},
            {"save as, a new file", fresh, false,
             [&host, fresh] {
                 return host.SaveToURL(fresh, kNativeDocumentType,
                                       OMNSDocument::SaveOperation::kSaveAs);
             },
             kNoLostWordSaveFailedText, true, NoLostWordReopen::kXML},
            {"template", stationery, true,
             [&host, stationery] {
                 return host.SaveToURL(stationery, kTemplateDocumentType,
                                       OMNSDocument::SaveOperation::kSaveTo);
             },
             kNoLostWordSaveFailedText, false, NoLostWordReopen::kXML},
            {"copy (.ovx)", copy, true,
             [&document, copy] {
                 return Reported([&] { document.SaveToFile(OVFile(OVFileSpec(copy))); });
             },
             0, false, NoLostWordReopen::kXML},
            {"safe save", safely, true,
             [&platform, safely] {
                 // This road can fail in two ways, by a throw or by a result other than 0. The
                 // result is looked at only if nothing was thrown, and it starts at -1 so that
                 // only a real 0 counts as success.
                 int result = -1;
                 return Reported([&] { result = platform.SaveSafely(OVFileSpec(safely)); }) &&
                        result == 0;
             },
             0, false, NoLostWordReopen::kXML},
            {"backup", backup, true,
             [this, &document] {
                 // The backup tells its failure instead of throwing it.
                 const std::size_t told = Messages().size();
                 // Success is read from the message count: if 2 messages were there before and 2
                 // are there after, the backup worked; a third means it failed.
                 MakeBackup(document, "Backed.ovx");
                 return Messages().size() == told;
             },
             kNoLostWordBackupFailedText, false, NoLostWordReopen::kXML},
            {"versions 5-7 (.ovr)", binary, true,
             [&document, binary] {
                 return Reported([&] {
                     OVSaveAsFormat(new OVOVRFormat).Save(&document, OVFileSpec(binary), false);
                 });
             },
             0, false, NoLostWordReopen::kBinary},
            {"secure (.ovs)", secure, true,
             [&document, secure] {
                 return Reported([&] {
                     OVSaveAsFormat(new OVOrvaneSecureDocumentFormat)
                         .Save(&document, OVFileSpec(secure), false);
                 });
             },
             0, false, NoLostWordReopen::kBinary},
        };
    }

    // The message the road gives when it fails, "" for none.
    static std::string FailureMessage(const SaveRoad& road)
    {
        const std::string name = std::filesystem::path(road.mTarget).filename().string();
        // Of a new file nothing was written; a file that was there is as it was.
        if (road.mFailureText == kNoLostWordSaveFailedText)
            return road.mTargetExists
                       ? name + OVStringResource(kNoLostWordSaveFailedText).GetString()
                       : name + " could not be saved. Nothing was written.";
        if (road.mFailureText == kNoLostWordBackupFailedText)
            return OVStringResource(kNoLostWordBackupFailedText).GetString();
        return std::string();
    }

    // Returns the texts of the message boxes since the list was last cleared, in the order they
    // were made. Tests that count messages must clear the list first, or older failures are
    // counted too.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const OVFakeMessageBox& box : mDialogs.Factory().mMessageBoxes)
            texts.push_back(box.mMessage);
        return texts;
    }

    // Puts the road's target back as it was before the save: the old
    // file, or none; the script changed since.
    void RestoreBefore(const SaveRoad& road, const std::string& old)
    {
        if (road.mTargetExists)
            WriteWholeFile(road.mTarget, old);
        else
            std::filesystem::remove(road.mTarget);
        // A save that worked may have marked the document as unedited. Without this, the check
        // after the next failure that the script is still edited would fail for the wrong reason.
        Document().SetDirty(true);
        mDialogs.Factory().mMessageBoxes.clear();
    }

    // Any backup the saves left is whole.
    void ExpectWholeBackups() const
    {
        // A name that begins with a dot is taken as the working file of an unfinished save. It
        // fails at once and is not parsed, since its content may be cut short.
        for (const std::string& name : FolderNames(BackupFolder())) {
            EXPECT_NE(name[0], '.') << "a backup left half-way: " << name;
            if (name[0] != '.') {
                EXPECT_TRUE(ParsesWhole(ReadWholeFile(BackupFolder() + "/" + name))) << name;
            }
        }
    }
    // Whether the bytes parse as XML; bytes that parsed once are not parsed again.
    bool ParsesWhole(const std::string& bytes) const
    {
        // Only bytes that parsed are remembered; bytes that did not are parsed again and fail each
        // time they are met.
        if (mParsedWhole.count(bytes) != 0)
            return true;
        if (!Parsed(bytes))
            return false;
        mParsedWhole.insert(bytes);
        return true;
    }

    // The old version of every road's file: the script as it was saved
    // before its words changed.
    std::string WriteOldVersions()
    {
        const std::string own = Scripts() + "/My Script.ovx";
        EXPECT_TRUE(
            mHost->SaveToURL(own, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
        for (const SaveRoad& road : Roads()) {
            if (road.mTargetExists && road.mTarget != own) {
                EXPECT_TRUE(road.mSave()) << road.mName;
            }
        }
        SetParagraphs(*Document().GetScript(), ScriptParagraphs("SNOW"));
        // Setting the document dirty and dropping the messages gives the tests a known start: an
        // edited script and nothing told yet.
        Document().SetDirty(true);
        mDialogs.Factory().mMessageBoxes.clear();
        return Words(Document());
    }

    // Borrowed from the fixture's base; set once in the constructor.
    OMNSDocument* mHost = nullptr;
    // What files read back as, by path, form and bytes; bytes that parsed.
    mutable std::map<std::string, std::string> mReadBack;
    // Both caches are mutable because the const reading methods fill them. They last for one test,
    // as GoogleTest builds a new fixture for each.
    mutable std::set<std::string> mParsedWhole;
};

// The callback judges each attempt with a fault in it. An attempt may still succeed, if the save
// can do without the failed call, so both outcomes are accepted, but each has its own strict
// conditions.
TEST_F(NoLostWordSaveRoadsTest, EveryRoadUnderEveryFaultKeepsTheOldFileOrWritesTheWholeNewOne)
{
    WriteOldVersions();
    const std::string changed = Words(Document());
    for (const SaveRoad& road : Roads()) {
        SCOPED_TRACE(road.mName);
        const std::string old = road.mTargetExists ? ReadWholeFile(road.mTarget) : std::string();
        const std::string folder = std::filesystem::path(road.mTarget).parent_path().string();
        // Taken before the first attempt and with hidden names included, so a working file left
        // behind by a failed save shows up as a difference later.
        const std::set<std::string> names = FolderNames(folder);
        RestoreBefore(road, old);
        WalkFaultPoints(road.mName, road.mSave, [&](bool saved, std::uint64_t, int) {
            if (saved) {
                // A fault the save could pass over: the new file is whole.
                EXPECT_TRUE(ReopenedDump(road.mTarget, road.mReopen) == changed)
                    << "the file is not the script";
                if (road.mCleansDocument) {
                    EXPECT_FALSE(mHost->IsDocumentEdited());
                }
            } else {
                if (road.mTargetExists) {
                    EXPECT_EQ(ReadWholeFile(road.mTarget), old);
                } else {
                    EXPECT_FALSE(std::filesystem::exists(road.mTarget));
                }
                EXPECT_TRUE(mHost->IsDocumentEdited());
                if (road.mFailureText != 0) {
                    const std::vector<std::string> told = Messages();
                    // Exactly one: a failure that is not told and one that is told twice both fail
                    // the test.
                    EXPECT_EQ(std::count(told.begin(), told.end(), FailureMessage(road)), 1);
                }
            }
            EXPECT_TRUE(Words(Document()) == changed) << "the open script changed";
            // After a success the target's name may be new in the folder. For a road whose file
            // was already there, the insert changes nothing.
            std::set<std::string> expected = names;
            if (saved)
                expected.insert(std::filesystem::path(road.mTarget).filename().string());
            EXPECT_EQ(FolderNames(folder), expected);
            ExpectWholeBackups();
            // Must stay the last step of the callback, because the checks above need the file and
            // messages as the attempt left them, and the next attempt needs the old state again.
            RestoreBefore(road, old);
        });
        // The callback ends by putting the old file back, so these checks hold only if the walk
        // finishes with one more complete save after its last callback.
        const std::string reopened = ReopenedDump(road.mTarget, road.mReopen);
        EXPECT_TRUE(reopened == changed)
            << "the file is not the script: " << reopened.substr(0, 300) << "\n"
            << changed.substr(0, 300);
        ExpectWholeBackups();
        if (road.mCleansDocument) {
            EXPECT_FALSE(mHost->IsDocumentEdited());
        }
        RestoreBefore(road, old);
    }
}

// Here the saves succeed, and it is the order of their file calls that counts. Data renamed into
// place before it is flushed could be lost in a power cut, leaving an empty file under the real
// name; the rename itself lasts only once the folder is flushed.
TEST_F(NoLostWordSaveRoadsTest, EveryRoadFlushesItsDataBeforeTheRenameAndTheFolderAfter)
{
    WriteOldVersions();
    for (const SaveRoad& road : Roads()) {
        SCOPED_TRACE(road.mName);
        // Made anew for each road, so the record that GetCalls returns holds the calls of this one
        // save.
        StFileCallFaults faults;
        faults.FailCall(0, 0);
        // Stops the test if the save fails, since the record of an unfinished save says nothing
        // about the order.
        ASSERT_TRUE(road.mSave());
        ExpectDurableOrder(faults.GetCalls());
    }
}

// Complements the walk over fault points: the limit makes the writing itself fail, instead of a
// chosen call being told to.
TEST_F(NoLostWordSaveRoadsTest, AFullDiskForRealFailsEveryRoadCleanly)
{
    WriteOldVersions();
    const std::string changed = Words(Document());
    for (const SaveRoad& road : Roads()) {
        SCOPED_TRACE(road.mName);
        const std::string old = road.mTargetExists ? ReadWholeFile(road.mTarget) : std::string();
        const std::string folder = std::filesystem::path(road.mTarget).parent_path().string();
        const std::set<std::string> names = FolderNames(folder);
        RestoreBefore(road, old);
        bool saved = true;
        {
            // The limit covers the save alone. It must end with this block, because RestoreBefore
            // writes the old file back below and would run into it too.
            StFileSizeLimit limit(512);
            saved = road.mSave();
        }
        EXPECT_FALSE(saved);
        if (road.mTargetExists) {
            EXPECT_EQ(ReadWholeFile(road.mTarget), old);
        } else {
            EXPECT_FALSE(std::filesystem::exists(road.mTarget));
        }
        EXPECT_EQ(FolderNames(folder), names);
        EXPECT_TRUE(mHost->IsDocumentEdited());
        if (road.mFailureText != 0) {
            const std::vector<std::string> told = Messages();
            EXPECT_EQ(std::count(told.begin(), told.end(), FailureMessage(road)), 1);
        }
        ExpectWholeBackups();
        RestoreBefore(road, old);
        // The same road is tried once more without the limit, to show that a failed save leaves
        // nothing behind that hinders the next one.
        EXPECT_TRUE(road.mSave());
        EXPECT_TRUE(ReopenedDump(road.mTarget, road.mReopen) == changed)
            << "the file is not the script";
        RestoreBefore(road, old);
    }
}

// A save killed as any one of its file calls comes: no file under a
// visible name is empty or half-written, and the next save of the same
// target clears the hidden files the killed one left, and nothing else.
TEST_F(NoLostWordSaveRoadsTest, ASaveKilledAtAnyFileCallLeavesNoHalfFileAndTheNextClearsIt)
{
    struct KilledRoad
    {
        const char* mName;
        std::string mTarget;
        bool mTargetExists;
        std::function<bool()> mSave;
    };
    const std::string safely = Scripts() + "/Safely.ovx";
    const std::string backup = BackupFolder() + "/202503071405Backed.ovx";
    OMSPDocument& platform = Script(*mHost);
    OVSPDocument& document = Document();
    // The backup is marked as a new target although WriteOldVersions makes that file; the loop
    // removes it before the folder's names are taken.
    const KilledRoad roads[] = {
        {"safe save over the script", safely, true,
         [&platform, safely] { return platform.SaveSafely(OVFileSpec(safely)) == 0; }},
        {"backup under a new name", backup, false,
         [this, &document] {
             const std::size_t told = Messages().size();
             MakeBackup(document, "Backed.ovx");
             return Messages().size() == told;
         }},
    };
    WriteOldVersions();
    const std::string changed = Words(Document());
    // Leaves out hidden names, since a killed save cannot clean up after itself and may leave such
    // files until the next save.
    const auto visible = [](const std::string& folder) {
        std::set<std::string> names;
        for (const std::string& name : FolderNames(folder))
            if (name[0] != '.')
                names.insert(name);
        return names;
    };
    for (const KilledRoad& road : roads) {
        SCOPED_TRACE(road.mName);
        const std::string folder = std::filesystem::path(road.mTarget).parent_path().string();
        if (!road.mTargetExists)
            std::filesystem::remove(road.mTarget);
        const std::string old = road.mTargetExists ? ReadWholeFile(road.mTarget) : std::string();
        const std::set<std::string> names = visible(folder);
        int kills = 0;
        // The kill moves on by one call each round until a save gets through alive. If a save
        // makes 9 file calls, rounds 1 to 9 are killed, round 10 exits normally and ends the loop,
        // and kills is 9.
        for (std::uint64_t call = 1;; ++call) {
            SCOPED_TRACE("killed at call " + std::to_string(call));
            // The save runs in a child process, so the kill ends only the child. The open script
            // and the messages in this process stay untouched, and only what reached the disk
            // carries over to the checks.
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // Created in the child only, so the saves made later in this process run without
                // faults. The child leaves through _exit, which skips the fixture's teardown and
                // does not write out buffered output a second time.
                StFileCallFaults faults;
                faults.KillAtCall(call);
                ::_exit(road.mSave() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // Not ended by a signal means that the save ran to its end before the chosen call
            // came. It must then have succeeded, which the exit code 0 tells.
            if (!WIFSIGNALED(status)) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
                break;
            }
            ++kills;
            // The target is the old file, or the new one whole; no other
            // visible name came or went.
            if (!road.mTargetExists || ReadWholeFile(road.mTarget) != old) {
                if (std::filesystem::exists(road.mTarget)) {
                    EXPECT_TRUE(ReopenedDump(road.mTarget, NoLostWordReopen::kXML) == changed)
                        << "the file is not the script";
                }
            }
            std::set<std::string> withTarget = names;
            withTarget.insert(std::filesystem::path(road.mTarget).filename().string());
            EXPECT_TRUE(visible(folder) == names || visible(folder) == withTarget)
                << "a visible file the killed save left";
            // Hidden files are passed over here, as the killed save may have left them;
            // ExpectWholeBackups, which refuses them, comes only after the next save.
            for (const std::string& name : visible(BackupFolder())) {
                EXPECT_TRUE(ParsesWhole(ReadWholeFile(BackupFolder() + "/" + name))) << name;
            }

            // The next save, whole, clears what the killed one left.
            EXPECT_TRUE(road.mSave());
            EXPECT_TRUE(ReopenedDump(road.mTarget, NoLostWordReopen::kXML) == changed);
            std::set<std::string> after = names;
            after.insert(std::filesystem::path(road.mTarget).filename().string());
            // This compares with the hidden names included, while the expected set holds visible
            // ones only. A single leftover of the killed save is enough to fail it.
            EXPECT_EQ(FolderNames(folder), after);
            ExpectWholeBackups();
            if (road.mTargetExists)
                WriteWholeFile(road.mTarget, old);
            else
                std::filesystem::remove(road.mTarget);
            // Ends the test at the first broken round; otherwise the same fault could be reported
            // again for each further call.
            if (HasFailure())
                return;
        }
        std::cout << "[ no lost word ] " << road.mName << ": killed at " << kills
                  << " file calls\n";
        // Guards against a test that proves nothing: if no kill ever struck, the first round would
        // end the loop without a single check of a killed save.
        EXPECT_GT(kills, 0);
    }
}

// The user's save where the folder or the file refuses it: the road's
// message, the script still changed, nothing in the folder touched.
TEST_F(NoLostWordSaveRoadsTest, FoldersAndFilesThatRefuseTheUsersSaveLoseNothing)
{
    struct RefusingPlace
    {
        const char* mCase;
        // Sets up the place and returns the path to save to. All cases share one folder, so each
        // relies on the previous one having been removed.
        std::function<std::string()> mMake;
    };
    const std::string place = Scripts() + "/place";
    const RefusingPlace cases[] = {
        {"a read-only folder",
         [place] {
             std::filesystem::create_directory(place);
             // The file has to be written before the folder becomes read-only, as nothing can be
             // added by an ordinary user afterwards.
             WriteWholeFile(place + "/Script.ovx", "old");
             ::chmod(place.c_str(), 0555);
             return place + "/Script.ovx";
         }},
        {"a target that is a folder",
         [place] {
             std::filesystem::create_directories(place + "/Script.ovx");
             WriteWholeFile(place + "/Script.ovx/inside", "old");
             return place + "/Script.ovx";
         }},
        {"a folder that vanished",
         [place] {
             std::filesystem::create_directory(place);
             std::filesystem::remove(place);
             return place + "/Script.ovx";
         }},
        {"a file the user may not write in a folder that allows it",
         [place] {
             std::filesystem::create_directory(place);
             // A rename needs write permission on the folder, not on the file it replaces. A save
             // that works by rename would succeed here unless it heeds the file's own mode, and
             // the test expects a refusal.
             WriteWholeFile(place + "/Script.ovx", "old");
             ::chmod((place + "/Script.ovx").c_str(), 0444);
             return place + "/Script.ovx";
         }},
    };
    const std::string changed = Words(Document());
    for (const RefusingPlace& refusing : cases) {
        SCOPED_TRACE(refusing.mCase);
        const std::string target = refusing.mMake();
        const std::set<std::string> before = FolderNames(place);
        Document().SetDirty(true);
        mDialogs.Factory().mMessageBoxes.clear();
        bool saved = true;
        {
            // Mode bits do not stop root, so the save runs under StOrdinaryFileUser. The block
            // ends before the folder's mode is set back and the place is cleared away.
            StOrdinaryFileUser ordinary;
            saved =
                mHost->SaveToURL(target, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs);
        }
        ::chmod(place.c_str(), 0700);
        EXPECT_FALSE(saved);
        EXPECT_TRUE(mHost->IsDocumentEdited());
        EXPECT_TRUE(Words(Document()) == changed) << "the open script changed";
        EXPECT_EQ(FolderNames(place), before);
        // Skips the cases where the target is a folder or does not exist, as there is no old file
        // content to compare.
        if (std::filesystem::is_regular_file(target)) {
            EXPECT_EQ(ReadWholeFile(target), "old");
        }
        const std::vector<std::string> told = Messages();
        EXPECT_EQ(
            std::count(told.begin(), told.end(),
                       "Script.ovx" + OVStringResource(kNoLostWordSaveFailedText).GetString()),
            1);
        // In the vanished case there is no target, and changing its permissions fails. The form
        // with an error code lets that pass instead of throwing out of the test.
        std::error_code ignored;
        std::filesystem::permissions(target, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(place, ignored);
    }
}

// A failing autosave tells the writer once, keeps the script changed and
// tries again at the next interval, which succeeds.
TEST_F(NoLostWordSaveRoadsTest, AFailingAutosaveTellsOnceKeepsTheChangesAndTriesAgain)
{
    WriteOldVersions();
    const std::string own = Scripts() + "/My Script.ovx";
    const std::string old = ReadWholeFile(own);
    StFakeTickClock clock;
    OVAutoSaveMgr manager;
    // Only one answer is set for the five AutosaveNow calls of this test; its "don't ask again"
    // has to cover the rest.
    mDialogs.Factory().mNextAskBeforeAutosaveDialog = std::make_unique<NoLostWordAutosaveAnswer>();
    const std::string told =
        "My Script.ovx" + OVStringResource(kNoLostWordSaveFailedText).GetString();
    for (int interval = 0; interval < 3; ++interval) {
        SCOPED_TRACE("interval " + std::to_string(interval));
        // Moves the last event 600 seconds into the past of the fake clock, so the test need not
        // wait for real time to go by. It is done again before each autosave.
        OVEvent::SetLastEventTicks(clock.Now() - 600 * OVTickClock::kTicksPerSecond);
        StFileCallFaults faults;
        faults.FailCallOfKind(OVFileCall::kWrite, 1, ENOSPC);
        // True here although the write fails, so the return value does not tell that the script
        // was saved; the edited state and the file's bytes do.
        EXPECT_TRUE(manager.AutosaveNow());
        // Proves that the autosave really reached a write. Without it, the checks below would also
        // pass if no save had been tried.
        EXPECT_TRUE(faults.HasFailed());
        EXPECT_TRUE(mHost->IsDocumentEdited());
        EXPECT_EQ(ReadWholeFile(own), old);
        EXPECT_TRUE(manager.IsEnabled());
    }
    const std::vector<std::string> messages = Messages();
    // Counted over all three failed intervals together, so the second and third must have stayed
    // silent.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), told), 1);

    OVEvent::SetLastEventTicks(clock.Now() - 600 * OVTickClock::kTicksPerSecond);
    EXPECT_TRUE(manager.AutosaveNow());
    EXPECT_FALSE(mHost->IsDocumentEdited());
    EXPECT_TRUE(ReopenedDump(own, NoLostWordReopen::kXML) == Words(Document()));

    // After a save that worked, the next failure is told again.
    Document().SetDirty(true);
    mDialogs.Factory().mMessageBoxes.clear();
    OVEvent::SetLastEventTicks(clock.Now() - 600 * OVTickClock::kTicksPerSecond);
    {
        StFileCallFaults faults;
        // This time a rename fails instead of a write, and the message must be the same.
        faults.FailCallOfKind(OVFileCall::kRename, 1, EIO);
        EXPECT_TRUE(manager.AutosaveNow());
    }
    const std::vector<std::string> again = Messages();
    EXPECT_EQ(std::count(again.begin(), again.end(), told), 1);
}

// Opening a file that fails half-way: the open road's message, and the
// documents already open stay as they were.
TEST_F(NoLostWordSaveRoadsTest, AnOpenThatFailsHalfWayTellsAndLeavesOpenDocumentsAlone)
{
    const std::string own = Scripts() + "/My Script.ovx";
    ASSERT_TRUE(mHost->SaveToURL(own, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
    const std::string other = Scripts() + "/Other.ovx";
    // Gives the open a file of its own, with the RAIN words, that is not the one the open document
    // belongs to.
    std::filesystem::copy_file(own, other);
    SetParagraphs(*Document().GetScript(), ScriptParagraphs("SNOW"));
    Document().SetDirty(true);
    const std::string open = Words(Document());
    const std::size_t documents = OMDocumentController::Instance()->GetDocuments().size();
    const char* const faultsOfOpen[] = {"vanished", "read fails"};
    for (const char* fault : faultsOfOpen) {
        SCOPED_TRACE(fault);
        mDialogs.Factory().mMessageBoxes.clear();
        const std::string path =
            std::string(fault) == std::string("vanished") ? Scripts() + "/Gone.ovx" : other;
        OMNSDocument* opened = nullptr;
        {
            StFileCallFaults faults;
            // The second read fails, so the open already holds part of the file when the error
            // comes. For the vanished file the path alone is enough to fail.
            faults.FailCallOfKind(OVFileCall::kRead, 2, EIO);
            opened = OMDocumentController::Instance()->OpenDocument(path);
        }
        EXPECT_EQ(opened, nullptr);
        // Together with the null result, this shows that no half-opened document stays registered
        // with the controller.
        EXPECT_EQ(OMDocumentController::Instance()->GetDocuments().size(), documents);
        EXPECT_TRUE(Words(Document()) == open) << "the open script changed";
        EXPECT_TRUE(mHost->IsDocumentEdited());
        EXPECT_EQ(Messages().size(), 1u);
    }
    // The two were equal after the copy, so a write to just one of them during the failed opens
    // would show here.
    EXPECT_EQ(ReadWholeFile(own), ReadWholeFile(other));
}
