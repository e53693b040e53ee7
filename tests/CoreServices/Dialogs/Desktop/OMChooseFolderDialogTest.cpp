/*
 * Tests the folder chooser from the portable dialog class down to the Qt panel. The first fixture
 * swaps the panel for a function that answers at once, which checks how answers and cancelling
 * turn into a result and a folder. The second leaves the real panel in place and works it from
 * inside its modal loop. In both, the dialog and file system factories must be installed before a
 * dialog is made, and GetDirectory gives the start folder until Run ends with a choice.
 */
#include "OMChooseFolderDialog.h"
#include "FileTestSupport.h"
#include "ModalDialogTestSupport.h"
#include "OMDialogFactory.h"
#include "OMDirectorySpec.h"
#include "OMFileSystemFactory.h"
#include "OMStringConversion.h"
#include "OVChooseDirectoryDialog.h"
#include "OVDirectory.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

// Shared by the tests and the replacement chooser: what it is to answer, empty for cancel, and the
// path it was last given.
std::string sAnswer;
std::string sAskedFor;

std::string AnswerForTheUser(const std::string& initialPath)
{
    sAskedFor = initialPath;
    return sAnswer;
}

} // namespace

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
        // Clears the replacement, which is process-wide; the panel tests further down need the
        // real panel.
        OMChooseFolderDialog::SetChooserForTests(nullptr);
    }

    StTemporaryFolder mFolder;
};

TEST_F(OMChooseFolderDialogTest, ChosenFolderReplacesTheInitialOne)
{
    const std::string start = mFolder.GetPath() + "/";
    // The answer has no slash at its end, and the dialog's folder path must gain one. No such
    // folder is created, as the replacement just returns the text.
    sAnswer = mFolder.GetPath() + "/picked";
    OVChooseDirectoryDialog dialog(OVDirectorySpec(new OMDirectorySpec(start)), "Choose");

    EXPECT_EQ(dialog.GetDirectory().GetPath(), start) << "before Run: the initial folder";
    EXPECT_EQ(dialog.Run(), OVChooseDirectoryDialogImp::kChosen);
    EXPECT_EQ(sAskedFor, start);
    EXPECT_EQ(dialog.GetDirectory().GetPath(), sAnswer + "/");
}

TEST_F(OMChooseFolderDialogTest, CancelKeepsTheInitialFolder)
{
    const std::string start = mFolder.GetPath() + "/";
    // The variable keeps its value between tests, so an answer left by another one has to be
    // cleared.
    sAnswer.clear();
    OVChooseDirectoryDialog dialog(OVDirectorySpec(new OMDirectorySpec(start)), "Choose");

    EXPECT_EQ(dialog.Run(), OVChooseDirectoryDialogImp::kCancelled);
    EXPECT_EQ(dialog.GetDirectory().GetPath(), start);
}

namespace {

// The real panel, worked as the user would while its modal loop runs.
class OMChooseFolderPanelTest : public ::testing::Test
{
protected:
    // Sets no replacement chooser, so Run brings up the panel itself.
    OMChooseFolderPanelTest()
    {
        OVDialogFactory::SetInstance(new OMDialogFactory);
        OVFileSystemFactory::SetInstance(new OMFileSystemFactory);
    }
    ~OMChooseFolderPanelTest() override
    {
        OVFileSystemFactory::DeleteInstance();
        OVDialogFactory::DeleteInstance();
    }

    // Runs a chooser that starts in the temporary folder; act works the
    // panel. Answers Run's result.
    int RunPanel(OVChooseDirectoryDialog& dialog, std::function<void(QFileDialog&)> act)
    {
        // Set up before Run, which does not return until the panel closes. The title, folder and
        // options are noted before act is called, because act ends the dialog.
        WhenModalShown([this, act](QWidget* modal) {
            auto* panel = qobject_cast<QFileDialog*>(modal);
            if (!panel)
                return;
            mSeenTitle = panel->windowTitle();
            mSeenFolder = QStringToNativePath(panel->directory().absolutePath());
            mFoldersOnly = panel->fileMode() == QFileDialog::Directory &&
                           panel->testOption(QFileDialog::ShowDirsOnly);
            // Press looks for the button box among the panel's child widgets, which works only
            // with Qt's own panel and not with a native one.
            mQtPanel = panel->testOption(QFileDialog::DontUseNativeDialog);
            act(*panel);
        });
        return dialog.Run();
    }

    // Presses one of the panel's buttons, as the user does.
    static void Press(QFileDialog& panel, QDialogButtonBox::StandardButton which)
    {
        // The assertions return from the function they stand in, so it has to be void. A disabled
        // button is checked for because clicking it would do nothing and leave the panel open.
        auto* buttons = panel.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QPushButton* button = buttons->button(which);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->click();
    }
    // The accepting button is the standard Open one, whatever its label says. Taking just the
    // panel lets this be passed to RunPanel as it is.
    static void PressChoose(QFileDialog& panel) { Press(panel, QDialogButtonBox::Open); }

    OVDirectorySpec Start() const
    {
        return OVDirectorySpec(new OMDirectorySpec(mFolder.GetPath() + "/"));
    }

    StTemporaryFolder mFolder;
    QString mSeenTitle;
    std::string mSeenFolder;
    // Both flags start as false and are set only when a file panel was seen, so a true value also
    // proves that it came up.
    bool mFoldersOnly = false;
    bool mQtPanel = false;
};

TEST_F(OMChooseFolderPanelTest, TheFolderPickedInThePanelIsTheAnswer)
{
    // A UTF-8 file name: path bytes pass through untouched.
    const std::string picked = mFolder / "Caf\xC3\xA9 drafts";
    // The folder has to exist, since a panel in directory mode accepts only folders that do.
    std::filesystem::create_directory(picked);
    // The title is Mac OS Roman, with e-acute as 0x8E, while the path above has the same letter as
    // the UTF-8 bytes C3 A9. The title must be converted and the path must not.
    OVChooseDirectoryDialog dialog(Start(), "Choose the folder for Caf\x8E");

    const int result = RunPanel(dialog, [&picked](QFileDialog& panel) {
        panel.selectFile(NativePathToQString(picked));
        PressChoose(panel);
    });

    EXPECT_EQ(result, OVChooseDirectoryDialogImp::kChosen);
    EXPECT_EQ(dialog.GetDirectory().GetPath(), picked + "/");
    EXPECT_EQ(mSeenTitle, QString::fromUtf8("Choose the folder for Caf\u00E9"));
    EXPECT_EQ(mSeenFolder, mFolder.GetPath());
    EXPECT_TRUE(mFoldersOnly);
    EXPECT_TRUE(mQtPanel);
}

TEST_F(OMChooseFolderPanelTest, ChoosingWithNothingPickedAnswersTheFolderShown)
{
    OVChooseDirectoryDialog dialog(Start(), "Choose");
    // The panel's own folder counts as the choice, so this is a kChosen result although the path
    // equals the start folder.
    EXPECT_EQ(RunPanel(dialog, &PressChoose), OVChooseDirectoryDialogImp::kChosen);
    EXPECT_EQ(dialog.GetDirectory().GetPath(), mFolder.GetPath() + "/");
}

TEST_F(OMChooseFolderPanelTest, CancellingThePanelKeepsTheStartFolder)
{
    std::filesystem::create_directory(mFolder / "other");
    OVChooseDirectoryDialog dialog(Start(), "Choose");
    const int result = RunPanel(dialog, [this](QFileDialog& panel) {
        // Another folder is selected before cancelling, so the test would notice a selection that
        // leaks into the result.
        panel.selectFile(NativePathToQString(mFolder / "other"));
        Press(panel, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(result, OVChooseDirectoryDialogImp::kCancelled);
    EXPECT_EQ(dialog.GetDirectory().GetPath(), mFolder.GetPath() + "/");
    EXPECT_TRUE(mFoldersOnly) << "the panel was up";
}

} // namespace
