/*
 * Checks the Qt window in which the user picks a locked page, both directly and through the
 * chooser slot of OVRelockPageDialog. A runner set with SetRunnerForTests acts as the user: it is
 * handed the shown dialog, picks a row and presses a button, and the answer comes back as a
 * response and a row index. The runner and the installed chooser are static state shared by the
 * tests, so a test that installs the chooser also removes it.
 */
#include "OMRelockPageDialog.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OMRelockPageDialogTest : public testing::Test
{
protected:
    // Some runners capture local variables of their test by reference, so none may stay set after
    // the test ends.
    void TearDown() override { OMRelockPageDialog::SetRunnerForTests({}); }
};

TEST_F(OMRelockPageDialogTest, TheLabelsAreListedOneARowTheFirstChosen)
{
    OMRelockPageDialog dialog;
    dialog.SetLabels({"12", "12A", "13"});
    ASSERT_EQ(dialog.GetList()->count(), 3);
    EXPECT_EQ(dialog.GetList()->item(1)->text().toStdString(), "12A");
    EXPECT_EQ(dialog.GetList()->currentRow(), 0);
    EXPECT_TRUE(dialog.GetOKButton()->isEnabled());
    // Mac OS Roman labels show as their characters.
    dialog.SetLabels({"12\x8E"});
    // The second SetLabels replaces the rows of the first, so the new label is row 0. Byte 0x8E is
    // e acute in Mac OS Roman, which is C3 A9 in UTF-8.
    EXPECT_EQ(dialog.GetList()->item(0)->text(), QString::fromUtf8("12\xC3\xA9"));
}

TEST_F(OMRelockPageDialogTest, OKAnswersTheChosenRowAndCancelNone)
{
    OMRelockPageDialog dialog;
    OMRelockPageDialog::SetRunnerForTests([](OMRelockPageDialog& shown) {
        EXPECT_TRUE(shown.isVisible());
        shown.GetList()->setCurrentRow(2);
        shown.GetOKButton()->click();
    });
    OVRelockPageDialog::Choice choice = dialog.ChooseLockedPage({"4", "4A", "5"});
    EXPECT_EQ(choice.mResponse, OVRelockPageDialog::kOK);
    EXPECT_EQ(choice.mIndex, 2);
    EXPECT_FALSE(dialog.isVisible());

    OMRelockPageDialog::SetRunnerForTests([](OMRelockPageDialog& shown) { shown.Cancel(); });
    // The dialog is reused after a run that chose row 2; a cancelled run must answer -1 and not
    // that earlier row.
    choice = dialog.ChooseLockedPage({"4", "4A", "5"});
    EXPECT_EQ(choice.mResponse, OVRelockPageDialog::kCancel);
    EXPECT_EQ(choice.mIndex, -1);

    // Without a row OK cannot end the run.
    OMRelockPageDialog::SetRunnerForTests([](OMRelockPageDialog& shown) {
        EXPECT_FALSE(shown.GetOKButton()->isEnabled());
        // Ok is called directly, past the disabled button, and with an empty list it still must
        // not count as a choice.
        shown.Ok();
    });
    choice = dialog.ChooseLockedPage({});
    EXPECT_EQ(choice.mResponse, OVRelockPageDialog::kCancel);
    EXPECT_EQ(choice.mIndex, -1);
}

TEST_F(OMRelockPageDialogTest, TheInstalledChooserAnswersTheCrossPlatformCode)
{
    // With no chooser installed the call answers cancel without asking anyone.
    EXPECT_EQ(OVRelockPageDialog::Choose({"1"}).mResponse, OVRelockPageDialog::kCancel);
    OMRelockPageDialog::Install();
    ASSERT_NE(dynamic_cast<OMRelockPageDialog*>(OVRelockPageDialog::GetInstalled()), nullptr);
    OMRelockPageDialog::SetRunnerForTests([](OMRelockPageDialog& shown) { shown.Ok(); });
    const OVRelockPageDialog::Choice choice = OVRelockPageDialog::Choose({"1", "2"});
    EXPECT_EQ(choice.mResponse, OVRelockPageDialog::kOK);
    // The runner picks no row, so the answer is row 0, which is chosen when the labels are set.
    EXPECT_EQ(choice.mIndex, 0);
    OMRelockPageDialog::Remove();
    EXPECT_EQ(OVRelockPageDialog::GetInstalled(), nullptr);
}

// Most writers never relock a page: the window is made when a locked page is
// first to be chosen, not when the chooser is installed at start-up, and
// then serves every later run until the chooser is removed.
TEST_F(OMRelockPageDialogTest, TheWindowIsMadeWhenALockedPageIsFirstChosen)
{
    const auto windows = [] {
        int count = 0;
        // allWidgets also lists hidden widgets, so a window that was made but not shown is counted
        // too.
        for (QWidget* widget : QApplication::allWidgets())
            if (dynamic_cast<OMRelockPageDialog*>(widget))
                ++count;
        return count;
    };
    OMRelockPageDialog::Install();
    EXPECT_EQ(windows(), 0);

    OMRelockPageDialog* first = nullptr;
    OMRelockPageDialog::SetRunnerForTests([&first](OMRelockPageDialog& shown) {
        first = &shown;
        // Row 1 differs from the row chosen at the start, so the answer must come from this run.
        shown.GetList()->setCurrentRow(1);
        shown.GetOKButton()->click();
    });
    OVRelockPageDialog::Choice choice = OVRelockPageDialog::Choose({"7", "7A"});
    EXPECT_EQ(choice.mResponse, OVRelockPageDialog::kOK);
    EXPECT_EQ(choice.mIndex, 1);
    EXPECT_EQ(windows(), 1);

    OMRelockPageDialog* second = nullptr;
    OMRelockPageDialog::SetRunnerForTests([&second](OMRelockPageDialog& shown) {
        second = &shown;
        shown.Cancel();
    });
    choice = OVRelockPageDialog::Choose({"7", "7A"});
    EXPECT_EQ(choice.mResponse, OVRelockPageDialog::kCancel);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first);
    // The equal address alone could belong to a new window in reused memory; the count shows that
    // there is still just one.
    EXPECT_EQ(windows(), 1);

    OMRelockPageDialog::Remove();
    EXPECT_EQ(windows(), 0);
    EXPECT_EQ(OVRelockPageDialog::GetInstalled(), nullptr);
    EXPECT_EQ(OVRelockPageDialog::Choose({"7"}).mResponse, OVRelockPageDialog::kCancel);
    // The cancelling runner is still set, so the answer above would be cancel either way. The
    // count of zero shows that no window was made for it.
    EXPECT_EQ(windows(), 0);
}

} // namespace
