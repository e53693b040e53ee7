#include "FaultTableSupport.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "PrintDocumentTestSupport.h"
#include "StFakeDialogFactory.h"
#include "StFileCallFaults.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

// File > Print with the print panel's "Print to File" over a PDF that is
// already there: a failed or killed print leaves the old file, a print that
// ends leaves the whole new one, and nothing beside them.
class EveryRoadProvenPrintToFileTest : public PrintDocumentTest
{
protected:
    EveryRoadProvenPrintToFileTest() : mHost(NewScript())
    {
        SetParagraphs(*Script(mHost).GetQuireDocument()->GetScript(),
                      {{OVElement::kSceneHeadingType, "INT. ROOM - DAY"},
                       {OVElement::kActionType, "Rain on the glass."}});
        WriteWholeFile(Target(), kOldFile);
    }

    std::string Target() const { return mFolder / "printed.pdf"; }

    // Prints through the panel; true when the target is a whole PDF.
    bool PrintToFile()
    {
        AnswerPrintPanel(true, Target());
        EXPECT_TRUE(ChooseFileMenuItem(mHost.GetWindowWidget(), 9, "printDocument:"));
        return IsWholePDF(ReadWholeFile(Target()));
    }

    static bool IsWholePDF(const std::string& bytes)
    {
        const std::string::size_type end = bytes.rfind("%%EOF");
        return bytes.rfind("%PDF-", 0) == 0 && end != std::string::npos && end + 10 > bytes.size();
    }

    static constexpr char kOldFile[] = "the old PDF";
    OMNSDocument& mHost;
};

TEST_F(EveryRoadProvenPrintToFileTest, UnderEveryFaultTheOldFileStaysOrTheNewOneIsWhole)
{
    const std::set<std::string> names = FolderNames(mFolder.GetPath());
    const std::uint64_t points = WalkFaultPoints(
        "print to file", [this] { return PrintToFile(); },
        [&](bool printed, std::uint64_t, int) {
            if (!printed) {
                EXPECT_EQ(ReadWholeFile(Target()), kOldFile);
            }
            EXPECT_EQ(FolderNames(mFolder.GetPath()), names);
            WriteWholeFile(Target(), kOldFile);
        });
    EXPECT_GT(points, 0u) << "the print wrote through no file call";
    EXPECT_TRUE(IsWholePDF(ReadWholeFile(Target())));
}

TEST_F(EveryRoadProvenPrintToFileTest, IsFlushedBeforeItsRenameAndTheFolderAfter)
{
    StFileCallFaults faults;
    faults.FailCall(0, 0);
    ASSERT_TRUE(PrintToFile());
    ExpectDurableOrder(faults.GetCalls());
}

// Killed as each of its file calls comes: the old file or the whole new one,
// and the next print clears what the killed one left.
TEST_F(EveryRoadProvenPrintToFileTest, KilledAtAnyFileCallLeavesTheOldFileOrTheWholeNewOne)
{
    const std::set<std::string> names = FolderNames(mFolder.GetPath());
    int kills = 0;
    for (std::uint64_t call = 1;; ++call) {
        SCOPED_TRACE("killed at call " + std::to_string(call));
        WriteWholeFile(Target(), kOldFile);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            StFileCallFaults faults;
            faults.KillAtCall(call);
            ::_exit(PrintToFile() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (!WIFSIGNALED(status)) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            break;
        }
        ++kills;
        const std::string bytes = ReadWholeFile(Target());
        EXPECT_TRUE(bytes == kOldFile || IsWholePDF(bytes)) << "a broken file at the target";
        EXPECT_TRUE(PrintToFile());
        EXPECT_EQ(FolderNames(mFolder.GetPath()), names);
        if (HasFailure())
            return;
    }
    EXPECT_GT(kills, 0);
}

// Print to File into a folder that refuses the file, under each fault of its
// file calls (a full disk, a folder made read-only): a print that fails
// leaves the old file and tells the writer which file was not written,
// instead of letting it pass for printed; a print that works says nothing.
class DocumentsNeverCrossMessagesPrintTest : public EveryRoadProvenPrintToFileTest
{
protected:
    StFakeDialogFactory mDialogs;
};

TEST_F(DocumentsNeverCrossMessagesPrintTest, AFileThatCannotBeWrittenIsReported)
{
    const std::vector<std::string> notWritten = {
        "printed.pdf could not be saved. The file on disk has not been changed."};
    int failures = 0;
    mDialogs.Factory().mMessages.clear();
    const std::uint64_t points = WalkFaultPoints(
        "print to file", [this] { return PrintToFile(); },
        [&](bool printed, std::uint64_t, int) {
            if (printed) {
                EXPECT_TRUE(mDialogs.Factory().mMessages.empty());
            } else {
                ++failures;
                EXPECT_EQ(ReadWholeFile(Target()), kOldFile);
                EXPECT_EQ(mDialogs.Factory().mMessages, notWritten);
            }
            mDialogs.Factory().mMessages.clear();
            WriteWholeFile(Target(), kOldFile);
        });
    EXPECT_GT(points, 0u);
    EXPECT_GT(failures, 0);
    EXPECT_TRUE(mDialogs.Factory().mMessages.empty());

    // A folder that is gone refuses the file before anything is drawn; no
    // file was there, so none can have been left as it was.
    std::filesystem::remove_all(mFolder / "gone");
    AnswerPrintPanel(true, mFolder / "gone/printed.pdf");
    EXPECT_TRUE(ChooseFileMenuItem(mHost.GetWindowWidget(), 9, "printDocument:"));
    EXPECT_EQ(mDialogs.Factory().mMessages,
              std::vector<std::string>{"printed.pdf could not be saved. Nothing was written."});
}

// Print to File that fails says why, and whether a file was left as it was.
class WindowTellsTruthPrintFailureTest : public DocumentsNeverCrossMessagesPrintTest
{
};

TEST_F(WindowTellsTruthPrintFailureTest, AFailedPrintToFileNamesItsCause)
{
    struct Row
    {
        const char* mTitle;
        OVFileCall mCall;
        int mError;
        bool mOldFile;
        const char* mSaid;
    };
    const Row rows[] = {
        {"full disk over the old file", OVFileCall::kOpen, ENOSPC, true, "The disk is full"},
        {"full disk, a new file", OVFileCall::kOpen, ENOSPC, false, "The disk is full"},
        {"read-only disk", OVFileCall::kOpen, EROFS, false, "can only be read"},
        {"no permission", OVFileCall::kOpen, EACCES, true, "permission"},
    };
    // The first print reads what it keeps for later prints: the faults
    // below meet only the output's own file calls.
    ASSERT_TRUE(PrintToFile());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mTitle);
        std::filesystem::remove(Target());
        if (row.mOldFile)
            WriteWholeFile(Target(), kOldFile);
        mDialogs.Factory().mMessageBoxes.clear();
        {
            StFileCallFaults faults;
            faults.FailCallOfKind(row.mCall, 1, row.mError);
            EXPECT_FALSE(PrintToFile());
            EXPECT_TRUE(faults.HasFailed());
        }
        ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
        const OVFakeMessageBox& told = mDialogs.Factory().mMessageBoxes.front();
        EXPECT_EQ(told.mMessage, row.mOldFile ? "printed.pdf could not be saved. The file on disk "
                                                "has not been changed."
                                              : "printed.pdf could not be saved. Nothing was "
                                                "written.");
        EXPECT_NE(told.mInformative.find(row.mSaid), std::string::npos) << told.mInformative;
        if (row.mOldFile)
            EXPECT_EQ(ReadWholeFile(Target()), kOldFile);
        else
            EXPECT_FALSE(PathExists(Target()));
    }
}
