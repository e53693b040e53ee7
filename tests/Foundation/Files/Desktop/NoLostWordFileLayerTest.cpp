/*
 * Puts the file layer under failing calls, a real size limit and folders that refuse a save, and
 * checks that each save, copy, move or read takes full effect or leaves the old bytes alone.
 * StFileCallFaults fails a chosen call and records the calls made. WalkFaultPoints repeats an
 * operation with one fault after another and hands each outcome to a check. When the operation
 * succeeded in spite of its fault, that check must put the folder back, as the next round starts
 * from it.
 */
#include "FaultTableSupport.h"
#include "FileCalls.h"
#include "FileTestSupport.h"
#include "OMDocumentFiles.h"
#include "OMFile.h"
#include "OVDiskFullException.h"
#include "OVFileException.h"
#include "OVFileSpec.h"
#include "StFileCallFaults.h"
#include "StFileReplacement.h"
#include "StFileSizeLimit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

class NoLostWordFileLayerTest : public DesktopFileTest
{
protected:
    // The bytes of a save: long enough to take several writes of the stream.
    static std::string Content(char letter) { return std::string(200000, letter) + "END"; }

    static void Replace(const std::string& target, const std::string& bytes)
    {
        // If Write throws, Commit is skipped and the replacement is destroyed uncommitted, which
        // must leave the target as it was.
        StFileReplacement replacement(target);
        replacement.Write(bytes);
        replacement.Commit();
    }
    // Turns a file exception into false, the form of answer WalkFaultPoints works with. Other
    // exceptions pass through and fail the test.
    static bool ReplaceReportingFailure(const std::string& target, const std::string& bytes)
    {
        try {
            Replace(target, bytes);
            return true;
        } catch (const OVFileException&) {
            return false;
        }
    }
};

TEST_F(NoLostWordFileLayerTest, EachFailedCallAnswersItsErrorAndDoesNothing)
{
    const std::string path = mFolder / "file";
    const std::string moved = mFolder / "moved";
    WriteWholeFile(path, "kept");
    StFileCallFaults faults;

    faults.FailCallOfKind(OVFileCall::kOpen, 1, EROFS);
    EXPECT_EQ(FileCallOpen((mFolder / "new").c_str(), O_WRONLY | O_CREAT, 0666), -1);
    EXPECT_EQ(errno, EROFS);
    EXPECT_FALSE(std::filesystem::exists(mFolder / "new"));

    // Set before the open below, which is of another kind and so does not use the fault up.
    faults.FailCallOfKind(OVFileCall::kWrite, 1, ENOSPC);
    const int descriptor = FileCallOpen(path.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(FileCallWrite(descriptor, "more", 4), -1);
    EXPECT_EQ(errno, ENOSPC);
    // The fault is spent, so the same descriptor writes again; the file gains the exclamation mark
    // and nothing of the failed write.
    EXPECT_EQ(FileCallWrite(descriptor, "!", 1), 1);

    faults.FailCallOfKind(OVFileCall::kSync, 1, EIO);
    EXPECT_EQ(FileCallSync(descriptor), -1);
    EXPECT_EQ(errno, EIO);

    // A failed close still closes: the descriptor is gone.
    faults.FailCallOfKind(OVFileCall::kClose, 1, EIO);
    EXPECT_EQ(FileCallClose(descriptor), -1);
    EXPECT_EQ(errno, EIO);
    // F_GETFD fails on a descriptor that is no longer open.
    EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1);
    EXPECT_EQ(ReadWholeFile(path), "kept!");

    faults.FailCallOfKind(OVFileCall::kRename, 1, EACCES);
    EXPECT_EQ(FileCallRename(path.c_str(), moved.c_str()), -1);
    EXPECT_EQ(errno, EACCES);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(moved));

    faults.FailCallOfKind(OVFileCall::kSyncFolder, 1, EDQUOT);
    EXPECT_EQ(FileCallSyncFolder(mFolder.GetPath().c_str()), -1);
    EXPECT_EQ(errno, EDQUOT);
    // Setting a fault starts the record afresh, so just the folder flush is left in it.
    EXPECT_EQ(CallLetters(faults.GetCalls()), "f");
}

TEST_F(NoLostWordFileLayerTest, TheNthCallFailsOnceAndTheCallsAreCountedInOrder)
{
    const std::string path = mFolder / "file";
    StFileCallFaults faults;
    // Calls count from 1 across all kinds: the open is first, the write of a second, and the write
    // of b is the third and fails.
    faults.FailCall(3, EIO);
    const int descriptor = FileCallOpen(path.c_str(), O_WRONLY | O_CREAT, 0666);
    ASSERT_GE(descriptor, 0);
    EXPECT_EQ(FileCallWrite(descriptor, "a", 1), 1);
    EXPECT_FALSE(faults.HasFailed());
    EXPECT_EQ(FileCallWrite(descriptor, "b", 1), -1);
    EXPECT_TRUE(faults.HasFailed());
    EXPECT_EQ(FileCallWrite(descriptor, "c", 1), 1);
    EXPECT_EQ(FileCallClose(descriptor), 0);
    // The failed write is recorded too, so three writes show although the file holds two letters.
    EXPECT_EQ(CallLetters(faults.GetCalls()), "owwwc");
    EXPECT_EQ(ReadWholeFile(path), "ac");
}

// The replacement under every fault: the target as it was (or still absent),
// nothing beside it, and the next save whole.
TEST_F(NoLostWordFileLayerTest, AReplacementUnderEveryFaultKeepsTheTargetOrReplacesItWhole)
{
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "over a file" : "a new file");
        StTemporaryFolder folder;
        const std::string target = folder / "Script.ovx";
        if (existed)
            WriteWholeFile(target, Content('a'));
        const std::set<std::string> before = FolderNames(folder.GetPath());
        WalkFaultPoints(
            existed ? "file replacement" : "file replacement, new file",
            [&] { return ReplaceReportingFailure(target, Content('b')); },
            [&](bool saved, std::uint64_t, int) {
                if (saved) {
                    // Only a folder flush may fail under a save that stands.
                    EXPECT_EQ(ReadWholeFile(target), Content('b'));
                    // Undoes the save, so the next fault meets the same folder: the old bytes over
                    // a file, or no file at all.
                    WriteWholeFile(target, Content('a'));
                    if (!existed)
                        std::filesystem::remove(target);
                } else if (existed) {
                    EXPECT_EQ(ReadWholeFile(target), Content('a'));
                } else {
                    EXPECT_FALSE(std::filesystem::exists(target));
                }
                // Compared after an undone save as well as a failed one, so a leftover temporary
                // file shows in both outcomes.
                EXPECT_EQ(FolderNames(folder.GetPath()), before);
            });
        // The walk ends with a run that succeeds and is not handed to the check, so its result has
        // not been undone.
        EXPECT_EQ(ReadWholeFile(target), Content('b'));
        EXPECT_EQ(FolderNames(folder.GetPath()), std::set<std::string>{"Script.ovx"});
    }
}

// A file copied or moved, over a file or under a new name, with each file
// call failed in turn: the destination is as it was or the whole source, the
// source stays until a move is done, and nothing else is left.
TEST_F(NoLostWordFileLayerTest, ACopyOrMoveUnderEveryFaultKeepsTheDestinationOrMakesItWhole)
{
    struct CopyOrMove
    {
        const char* mName;
        bool mMoves;
        bool mDestinationExists;
    };
    const CopyOrMove cases[] = {
        {"copy over a file", false, true},
        {"copy to a new name", false, false},
        {"move over a file", true, true},
        {"move to a new name", true, false},
    };
    for (const CopyOrMove& road : cases) {
        SCOPED_TRACE(road.mName);
        StTemporaryFolder folder;
        const std::string source = folder / "Source.ovx";
        const std::string destination = folder / "Copy.ovx";
        // Needed after every success, since a move has taken the source away. Removing a file that
        // is not there is no error, so this also serves for the first set-up.
        const auto restore = [&] {
            WriteWholeFile(source, Content('s'));
            if (road.mDestinationExists)
                WriteWholeFile(destination, Content('a'));
            else
                std::filesystem::remove(destination);
        };
        restore();
        const std::set<std::string> before = FolderNames(folder.GetPath());
        // MoveTo answers 0 for success and CopyTo answers true; both are brought to one bool here.
        const auto run = [&] {
            OMFile file(source);
            if (road.mMoves)
                return file.MoveTo(OVFileSpec(destination), true) == 0;
            return file.CopyTo(OVFileSpec(destination), road.mDestinationExists);
        };
        WalkFaultPoints(road.mName, run, [&](bool done, std::uint64_t, int) {
            if (done) {
                EXPECT_EQ(ReadWholeFile(destination), Content('s'));
                EXPECT_EQ(std::filesystem::exists(source), !road.mMoves);
                restore();
            } else if (road.mDestinationExists) {
                EXPECT_EQ(ReadWholeFile(destination), Content('a'));
            } else {
                EXPECT_FALSE(std::filesystem::exists(destination));
            }
            // Holds for both outcomes: restore has rewritten the source after a success, and a
            // failure must not have touched it.
            EXPECT_EQ(ReadWholeFile(source), Content('s'));
            EXPECT_EQ(FolderNames(folder.GetPath()), before);
        });
        EXPECT_EQ(ReadWholeFile(destination), Content('s'));
        // After a completed move the destination stands alone; a copy leaves the source beside it.
        std::set<std::string> after = {"Copy.ovx"};
        if (!road.mMoves)
            after.insert("Source.ovx");
        EXPECT_EQ(FolderNames(folder.GetPath()), after);
    }
}

TEST_F(NoLostWordFileLayerTest, TheDataIsFlushedBeforeTheRenameAndTheFolderAfterIt)
{
    const std::string target = mFolder / "Script.ovx";
    WriteWholeFile(target, "old");
    StFileCallFaults faults;
    // Arms no failure: calls count from 1, so call 0 never comes, and the object serves only to
    // record the order.
    faults.FailCall(0, 0);
    Replace(target, Content('b'));
    ExpectDurableOrder(faults.GetCalls());
}

TEST_F(NoLostWordFileLayerTest, AFullDiskForRealFailsTheReplacementCleanly)
{
    const std::string target = mFolder / "Script.ovx";
    WriteWholeFile(target, "the script as it was");
    bool saved = true;
    {
        // 4096 bytes is far below the 200003 that Content makes, so the system itself refuses a
        // write partway, with no fault armed.
        StFileSizeLimit limit(4096);
        saved = ReplaceReportingFailure(target, Content('b'));
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadWholeFile(target), "the script as it was");
    EXPECT_EQ(FolderNames(mFolder.GetPath()), std::set<std::string>{"Script.ovx"});
    // With the limit lifted the same save goes through, so the failure has left nothing in its
    // way.
    Replace(target, Content('b'));
    EXPECT_EQ(ReadWholeFile(target), Content('b'));
}

// What a save cannot write to is refused with its error, and nothing in the
// folder changes.
TEST_F(NoLostWordFileLayerTest, FoldersAndPermissionsThatRefuseASaveLoseNothing)
{
    struct RefusedTarget
    {
        const char* mCase;
        // Builds the case inside the folder it is given and returns the path to save to.
        std::function<std::string(const StTemporaryFolder&)> mMake;
        int mError;
    };
    const RefusedTarget cases[] = {
        {"a read-only folder",
         [](const StTemporaryFolder& folder) {
             const std::string target = folder / "Script.ovx";
             // Has to be written before the chmod below takes away the right to create names in
             // the folder.
             WriteWholeFile(target, "old");
             ::chmod(folder.GetPath().c_str(), 0555);
             return target;
         },
         EACCES},
        {"a target that is a folder",
         [](const StTemporaryFolder& folder) {
             const std::string target = folder / "Script.ovx";
             std::filesystem::create_directory(target);
             WriteWholeFile(target + "/inside", "old");
             return target;
         },
         EISDIR},
        {"a folder that vanished",
         [](const StTemporaryFolder& folder) {
             // Made and removed again, so the target's parent folder is sure to be absent.
             std::filesystem::create_directory(folder / "gone");
             std::filesystem::remove(folder / "gone");
             return folder / "gone/Script.ovx";
         },
         ENOENT},
        {"a file the user may not write in a folder that allows it",
         [](const StTemporaryFolder& folder) {
             const std::string target = folder / "Script.ovx";
             // A rename needs write permission on the folder and not on the file it replaces, so
             // mode 0444 would not stop a replacement by itself: the refusal has to come from a
             // check of the file.
             WriteWholeFile(target, "old");
             ::chmod(target.c_str(), 0444);
             return target;
         },
         EACCES},
    };
    for (const RefusedTarget& refused : cases) {
        SCOPED_TRACE(refused.mCase);
        StTemporaryFolder folder;
        // Open to the ordinary user, as a writer's folder is.
        ::chmod(folder.GetPath().c_str(), 0777);
        const std::string target = refused.mMake(folder);
        const std::set<std::string> before = FolderNames(folder.GetPath());
        // Noted before the save; just the first and last cases have a regular file whose old bytes
        // can be compared afterwards.
        const bool wasFile = std::filesystem::is_regular_file(target);
        // Stays 0 if the save goes through, which matches none of the expected errors.
        int error = 0;
        {
            // Covers the save alone, because root would pass the permission checks. The case is
            // built before this scope and the results are read after it.
            StOrdinaryFileUser ordinary;
            try {
                Replace(target, "new");
            } catch (const OVFileException& exception) {
                error = exception.GetCode();
            }
        }
        ::chmod(folder.GetPath().c_str(), 0700);
        EXPECT_EQ(error, refused.mError);
        EXPECT_EQ(FolderNames(folder.GetPath()), before);
        if (wasFile) {
            EXPECT_EQ(ReadWholeFile(target), "old");
        }
    }
}

TEST_F(NoLostWordFileLayerTest, TheNextSaveRemovesOnlyWhatKilledSavesOfItsTargetLeft)
{
    const std::string target = mFolder / "Script.ovx";
    WriteWholeFile(target, "old");
    // A killed save leaves a hidden file named by a dot, the target's name, a number and .saving.
    const std::set<std::string> leftovers = {".Script.ovx.1234.saving", ".Script.ovx.99.saving"};
    // Near misses that must stay: a letter in the number, another target, no leading dot,
    // something after .saving, another script and an empty number.
    const std::set<std::string> others = {".Script.ovx.x1.saving", ".Other.ovx.5.saving",
                                          "Script.ovx.5.saving",   ".Script.ovx.5.saving~",
                                          "Script 2.ovx",          ".Script.ovx..saving"};
    for (const std::string& name : leftovers)
        WriteWholeFile(mFolder / name, "half a save");
    for (const std::string& name : others)
        WriteWholeFile(mFolder / name, "someone else's");

    Replace(target, "new");

    // The new save's own temporary file is not in this set, so it must be gone too.
    std::set<std::string> expected = others;
    expected.insert("Script.ovx");
    EXPECT_EQ(FolderNames(mFolder.GetPath()), expected);
    for (const std::string& name : others)
        EXPECT_EQ(ReadWholeFile(mFolder / name), "someone else's") << name;
}

TEST_F(NoLostWordFileLayerTest, ALinkedTargetIsReplacedWhereItPointsAndStaysALink)
{
    std::filesystem::create_directory(mFolder / "real");
    WriteWholeFile(mFolder / "real/Script.ovx", "old");
    std::filesystem::create_symlink(mFolder / "real/Script.ovx", mFolder / "Script.ovx");
    Replace(mFolder / "Script.ovx", "new");
    // A rename onto the link's own name would put a plain file in its place and leave the old
    // bytes in the real folder.
    EXPECT_TRUE(std::filesystem::is_symlink(mFolder / "Script.ovx"));
    EXPECT_EQ(ReadWholeFile(mFolder / "real/Script.ovx"), "new");
}

// The document controller reads a file whole or not at all.
TEST_F(NoLostWordFileLayerTest, ADocumentFileReadUnderEveryFaultIsWholeOrNothing)
{
    const std::string path = mFolder / "Script.ovx";
    WriteWholeFile(path, Content('r'));
    WalkFaultPoints(
        "document read",
        [&] {
            // Bytes that do come back are compared here, because the walk's last, successful read
            // is not handed to the check below.
            const std::optional<std::string> bytes = ReadDocumentFile(path);
            if (bytes) {
                EXPECT_EQ(*bytes, Content('r'));
            }
            return bytes.has_value();
        },
        [&](bool read, std::uint64_t, int) {
            // No fault in a read may pass as success, unlike a save, which can stand although its
            // folder flush failed.
            EXPECT_FALSE(read);
            EXPECT_EQ(ReadWholeFile(path), Content('r'));
        });
    std::filesystem::remove(path);
    // A file that is not there gives the same empty answer as a failed read.
    EXPECT_FALSE(ReadDocumentFile(path));
}
