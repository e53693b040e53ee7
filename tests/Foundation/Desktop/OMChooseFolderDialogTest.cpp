/*
 * Runs OVChooseDirectoryDialog through the desktop factories, with the real folder chooser swapped
 * for a function that gives a prepared answer. A test sets sAnswer, runs the dialog, then checks
 * the result and the folder the dialog reports. The fixture installs the chooser and both
 * factories before each test and takes them down in reverse order.
 */
#include "OMChooseFolderDialog.h"
#include "FileTestSupport.h"
#include "OMDialogFactory.h"
#include "OMDirectorySpec.h"
#include "OMFileSystemFactory.h"
#include "OVChooseDirectoryDialog.h"
#include "OVDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string sAnswer;
std::string sAskedFor;

// Notes the folder it was offered and returns the prepared answer; the dialog takes an empty one
// as a cancel.
std::string AnswerForTheUser(const std::string& initialPath)
{
    sAskedFor = initialPath;
    return sAnswer;
}

class OMChooseFolderDialogTest : public ::testing::Test
{
protected:
    OMChooseFolderDialogTest()
    {
        OMChooseFolderDialog::SetChooserForTests(&AnswerForTheUser);
        OVDialogFactory::SetInstance(new OMDialogFactory);
        OVFileSystemFactory::SetInstance(new OMFileSystemFactory);
    }
    ~OMChooseFolderDialogTest() override
    {
        OVFileSystemFactory::DeleteInstance();
        OVDialogFactory::DeleteInstance();
        OMChooseFolderDialog::SetChooserForTests(nullptr);
    }

    StTemporaryFolder mFolder;
};

} // namespace

TEST_F(OMChooseFolderDialogTest, ChosenFolderReplacesTheInitialOne)
{
    const std::string start = mFolder.GetPath() + "/";
    sAnswer = mFolder.GetPath() + "/picked";
    OVChooseDirectoryDialog dialog(OVDirectorySpec(new OMDirectorySpec(start)), "Choose");

    EXPECT_EQ(dialog.GetDirectory().GetPath(), start) << "before Run: the initial folder";
    EXPECT_EQ(dialog.Run(), OVChooseDirectoryDialogImp::kChosen);
    EXPECT_EQ(sAskedFor, start);
    // The chooser answers without a trailing slash, but the dialog's directory path comes back
    // with one.
    EXPECT_EQ(dialog.GetDirectory().GetPath(), sAnswer + "/");
}

TEST_F(OMChooseFolderDialogTest, CancelKeepsTheInitialFolder)
{
    const std::string start = mFolder.GetPath() + "/";
    sAnswer.clear();
    OVChooseDirectoryDialog dialog(OVDirectorySpec(new OMDirectorySpec(start)), "Choose");

    EXPECT_EQ(dialog.Run(), OVChooseDirectoryDialogImp::kCancelled);
    EXPECT_EQ(dialog.GetDirectory().GetPath(), start);
}
