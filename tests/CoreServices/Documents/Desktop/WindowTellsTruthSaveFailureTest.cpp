#include "DocumentTestSupport.h"
#include "OMDocumentTypes.h"
#include "OVSaveFailure.h"
#include "OVStringResource.h"
#include "StFileCallFaults.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

// A save that fails tells the writer why, and what became of the file: one
// that was there is as it was; of a new name nothing was written.
class WindowTellsTruthSaveFailureTest : public DocumentControllerTest
{
protected:
    const std::vector<OVFakeMessageBox>& MessageBoxes() const
    {
        return mDialogs.Factory().mMessageBoxes;
    }
};

namespace {

// The failures a disk gives, and a word the reason must hold for each.
struct SaveFailureCause
{
    const char* mTitle;
    int mError;
    const char* mSaid;
};

const SaveFailureCause kSaveFailureCauses[] = {
    {"full disk", ENOSPC, "Make room on the disk"},
    {"quota reached", EDQUOT, "Make room on the disk"},
    {"read-only disk", EROFS, "can only be read"},
    {"no permission", EACCES, "permission"},
    {"folder gone", ENOENT, "no longer there"},
};

} // namespace

// Save over the file it came from, Save As and Export to a new name, each
// with the disk failing as the bytes go out.
TEST_F(WindowTellsTruthSaveFailureTest, EachRoadNamesTheCauseAndWhetherAFileWasLeftAsItWas)
{
    OMNSDocument& document = *Controller().OpenDocument(MakeFile("Draft.ovx", "old text"));
    enum class Road
    {
        kSave,
        kSaveAs,
        kExport
    };
    for (const Road road : {Road::kSave, Road::kSaveAs, Road::kExport}) {
        for (const SaveFailureCause& cause : kSaveFailureCauses) {
            SCOPED_TRACE(std::string(cause.mTitle) + ", road " +
                         std::to_string(static_cast<int>(road)));
            Text(document).Type(" more");
            const std::size_t before = MessageBoxes().size();
            std::string name = "Draft.ovx";
            {
                StFileCallFaults faults;
                faults.FailCallOfKind(OVFileCall::kWrite, 1, cause.mError);
                if (road == Road::kSave) {
                    document.SaveDocument();
                } else if (road == Road::kSaveAs) {
                    name = "New.ovx";
                    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / name));
                    document.SaveDocumentAs();
                } else {
                    name = "New.txt";
                    const std::vector<std::string> types = GetWritableTypes();
                    const int plain = static_cast<int>(
                        std::find(types.begin(), types.end(), kPlainTextType) - types.begin());
                    mPanels.mAnswers.push_back(StScriptedPanels::Choose(mFolder / name, plain));
                    document.SaveDocumentTo();
                }
                EXPECT_TRUE(faults.HasFailed());
            }
            ASSERT_EQ(MessageBoxes().size(), before + 1);
            const OVFakeMessageBox& told = MessageBoxes().back();
            if (road == Road::kSave) {
                EXPECT_EQ(told.mMessage, "Draft.ovx" + OVStringResource(65060).GetString());
                EXPECT_EQ(ReadWholeFile(mFolder / "Draft.ovx"), "old text");
            } else {
                EXPECT_EQ(told.mMessage, name + " could not be saved. Nothing was written.");
                EXPECT_FALSE(PathExists(mFolder / name));
            }
            EXPECT_NE(told.mInformative.find(cause.mSaid), std::string::npos) << told.mInformative;
            EXPECT_TRUE(told.mType.IsSameAs(kStopDialogType));
            EXPECT_TRUE(document.IsDocumentEdited());
            EXPECT_EQ(document.GetFileURL(), mFolder / "Draft.ovx");
        }
    }
}

// A read-only file is named as such, not as a folder the writer may not use.
TEST_F(WindowTellsTruthSaveFailureTest, AReadOnlyFileAndAFullDiskAreToldApart)
{
    const std::string path = MakeFile("Locked.ovx", "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(FileNotSavedReason(path, EACCES), "The file is read-only.");
    EXPECT_NE(FileNotSavedReason(mFolder / "Other.ovx", EACCES).find("permission"),
              std::string::npos);
    EXPECT_EQ(FileNotSavedReason(path, ENOSPC),
              OVStringResource(65040).GetString() +
                  "Locked.ovx. Make room on the disk, then save again.");
    EXPECT_TRUE(FileNotSavedReason(path, 0).empty());
}

// The folder of the script removed while the program runs: Save asks
// whether to write it there again, and the answer OK is told that the
// folder is gone and that nothing was written.
TEST_F(WindowTellsTruthSaveFailureTest, ASaveIntoAFolderRemovedMeanwhileSaysTheFolderIsGone)
{
    std::filesystem::create_directories(mFolder / "Drafts");
    OMNSDocument& document =
        *Controller().OpenDocument(MakeFile("Drafts/Pilot.ovx", "the first draft"));
    Text(document).Type(" and a second");
    std::filesystem::remove_all(mFolder / "Drafts");
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    document.SaveDocument();
    ASSERT_EQ(MessageBoxes().size(), 2u);
    EXPECT_NE(MessageBoxes()[0].mMessage.find("is no longer where it was opened from"),
              std::string::npos);
    EXPECT_EQ(MessageBoxes()[1].mMessage, "Pilot.ovx could not be saved. Nothing was written.");
    EXPECT_NE(MessageBoxes()[1].mInformative.find("no longer there"), std::string::npos);
    EXPECT_TRUE(document.IsDocumentEdited());
    EXPECT_FALSE(PathExists(mFolder / "Drafts"));
}
