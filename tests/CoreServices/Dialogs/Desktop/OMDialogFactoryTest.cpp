/*
 * Checks which Qt classes stand behind the abstract dialog factory and how they behave when used
 * through it. Each test installs the platform, reaches the factory through
 * OVDialogFactory::Instance() and casts the result down to the expected Qt type before looking at
 * its window. The later tests go through the runner and the owner, which get their progress window
 * from the installed factory on their own. QPointers show when a window has been destroyed.
 */
#include "OMDialogFactory.h"

#include "NumberRangeFilter.h"
#include "OMChooseFolderDialog.h"
#include "OMCorePlatform.h"
#include "OMDeprecatedFileWarningDialog.h"
#include "OMDirectorySpec.h"
#include "OMFilteredTextField.h"
#include "OMInputDialog.h"
#include "OMProgressDialog.h"
#include "OMProgressUpdater.h"
#include "OVChooseDirectoryDialogImp.h"
#include "OVDeprecatedFileWarningDlgImp.h"
#include "OVIncrementalActionRunner.h"
#include "OVIncrementalActionTaker.h"
#include "OVProgressDialogOwner.h"
#include "ProgressTestSupport.h"

#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Work that advances one unit per step. DoStep raises the caller's count and returns true while it
// is below mWork: counting from 0 with mWork 5, the fifth step returns false.
class CountingTaker : public OVIncrementalActionTaker
{
public:
    explicit CountingTaker(int work) : mWork(work) {}
    int GetWorkCount() override { return mWork; }

protected:
    bool DoStep(int* done) override { return ++*done < mWork; }
    void OnStopped(bool) override {}

private:
    int mWork;
};

class OMDialogFactoryTest : public ::testing::Test
{
protected:
    OMDialogFactoryTest() { OMCorePlatform::Install(); }
    ~OMDialogFactoryTest() override { OMCorePlatform::Remove(); }

    // Dereferences the instance, so it is valid only while the platform is installed; after
    // Remove() the instance is null.
    static OVDialogFactory& Factory() { return *OVDialogFactory::Instance(); }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // both settings hold for the whole time the platform is installed.
    StProgressClosingDelay mNoClosingDelay;
    StProgressShowingDelay mShowAtOnce;
};

TEST_F(OMDialogFactoryTest, PlatformInstallsTheQtFactory)
{
    EXPECT_NE(dynamic_cast<OMDialogFactory*>(OVDialogFactory::Instance()), nullptr);
    // The temporary returned by the factory lives until the end of the full expression, so the raw
    // pointer may be cast and compared here but not kept.
    EXPECT_NE(dynamic_cast<OMProgressUpdater*>(Factory().CreateProgressUpdater().get()), nullptr);
    // The fixture's destructor calls Remove() once more, so a second call has to be harmless.
    OMCorePlatform::Remove();
    EXPECT_EQ(OVDialogFactory::Instance(), nullptr);
}

TEST_F(OMDialogFactoryTest, ProgressDialogWaitsToBeStarted)
{
    auto dialog = Factory().CreateProgressDialog("Export", true, true);
    auto* window = dynamic_cast<OMProgressDialog*>(dialog.get());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsIndeterminate());
    // Creating the dialog makes no Qt window yet; code that needs the QProgressDialog must start
    // the progress first.
    EXPECT_EQ(window->GetDialog(), nullptr);
}

TEST_F(OMDialogFactoryTest, MakesTheQtDialogs)
{
    EXPECT_NE(dynamic_cast<OMDeprecatedFileWarningDialog*>(
                  Factory().CreateDeprecatedFileWarningDialog("m", "t").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<OMChooseFolderDialog*>(
                  Factory()
                      .CreateChooseDirectoryDialog(OVDirectorySpec(new OMDirectorySpec("/tmp/")),
                                                   "Choose")
                      .get()),
              nullptr);
}

TEST_F(OMDialogFactoryTest, InputDialogIsClosedBeforeTheAnswerReturns)
{
    QPointer<OMInputDialog> shown;
    // Stands in for the user: it types 7 and confirms. As 7 lies within 1 to 9 and differs from
    // the "2" passed in, the result shows that the field itself was read.
    OMInputDialog::SetRunnerForTests([&shown](OMInputDialog& dialog) {
        shown = &dialog;
        dialog.GetNumberField()->setText(QStringLiteral("7"));
        dialog.Ok();
    });
    const NumberRangeFilter filter({1, 9});
    const OVInputDialogResult result =
        Factory().RunInputDialog("Size:", "Spacing", "2", "OK", filter, false);
    // This fixture does not clear the runner, and the runner refers to the local pointer, so it
    // has to be removed here.
    OMInputDialog::SetRunnerForTests({});

    EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kConfirmed);
    EXPECT_EQ(result.GetIntValue(), 7);
    EXPECT_TRUE(shown.isNull()) << "the dialog is gone once the call returns";
}

TEST_F(OMDialogFactoryTest, StartedProgressDialogRunsWithoutAKnownAmount)
{
    auto dialog = Factory().CreateStartedProgressDialog("Comparing", "unused detail");
    auto* window = dynamic_cast<OMProgressDialog*>(dialog.get());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsIndeterminate());
    QProgressDialog* progress = window->GetDialog();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    // Qt shows a busy indicator when minimum and maximum are both 0.
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 0);
    EXPECT_EQ(progress->labelText(), QStringLiteral("Comparing"));
}

TEST_F(OMDialogFactoryTest, RunnerFillsItsWindowOverEveryTaker)
{
    CountingTaker first(10);
    CountingTaker second(5);
    OVIncrementalActionRunner runner("Export", "Exporting the script", {&first, &second});
    auto* dialog = dynamic_cast<OMProgressDialog*>(runner.GetDialog());
    ASSERT_NE(dialog, nullptr);
    QProgressDialog* window = dialog->GetDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->minimum(), 0);
    // One bar spans both takers: 10 + 5 = 15 units. It is already set up and visible before Run()
    // is called.
    EXPECT_EQ(window->maximum(), 15);
    EXPECT_EQ(window->labelText(), QStringLiteral("Exporting the script"));
    EXPECT_TRUE(window->isVisible());

    runner.Run();
    // By default a QProgressDialog resets its bar on reaching the maximum, so finding 15 also
    // shows that the bar is left full.
    EXPECT_EQ(window->value(), 15);
}

TEST_F(OMDialogFactoryTest, OwnerKeepsABusyWindowUntilItGoes)
{
    QPointer<QProgressDialog> window;
    {
        OVProgressDialogOwner owner("Comparing scripts", "Compare");
        auto* dialog = dynamic_cast<OMProgressDialog*>(owner.GetDialog());
        ASSERT_NE(dialog, nullptr);
        window = dialog->GetDialog();
        ASSERT_TRUE(window);
        // The label starts with the owner's second argument, not with the first, until SetText
        // replaces it.
        EXPECT_EQ(window->labelText(), QStringLiteral("Compare"));
        owner.SetText("Matching words");
        EXPECT_EQ(window->labelText(), QStringLiteral("Matching words"));
        EXPECT_FALSE(owner.IsCancelled());
    }
    // Leaving the block destroys the owner, and the window must be gone by then, not merely
    // hidden.
    EXPECT_TRUE(window.isNull());
}

} // namespace
