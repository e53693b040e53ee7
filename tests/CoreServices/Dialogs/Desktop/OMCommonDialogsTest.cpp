/*
 * Drives the dialogs made by OMOrvaneCommonDialogFactory without a user. For the two file dialogs,
 * a runner installed beforehand receives the configured QFileDialog, notes what it proposes, picks
 * a file in the fixture's folder and returns whether the panel was accepted; Run() and GetFile()
 * are then checked against that choice. A second runner rejects the panel, which must make Run()
 * false. The runners are static state, so one stays in force until it is replaced or cleared. The
 * progress dialogs are created and inspected but not shown.
 */
#include "FileTestSupport.h"
#include "OMChooseDialog.h"
#include "OMGenericSaveAsDialog.h"
#include "OMIndeterminateProgressDlg.h"
#include "OMIndeterminateProgressDlgController.h"
#include "OMOrvaneCommonDialogFactory.h"
#include "OMSavePanel.h"
#include "OVChooseDialog.h"
#include "OVGenericSaveAsDialog.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

// The plain Save As and the script chooser on their real panels, answered
// through the panels' test runners in a real folder.
class OMCommonDialogsTest : public DesktopFileTest
{
protected:
    ~OMCommonDialogsTest() override
    {
        // The runners capture locals of the test body by reference, so one left installed would
        // reach dead variables when a later test opened a panel.
        OMSavePanel::SetRunnerForTests(nullptr);
        OMChooseDialog::SetRunnerForTests(nullptr);
    }

    void Touch(const std::string& name) const { std::ofstream(mFolder / name) << "x"; }

    OMOrvaneCommonDialogFactory mFactory;
};

TEST_F(OMCommonDialogsTest, GenericSaveAsProposesTheNameAndAnswersTheChosenFile)
{
    std::string title;
    std::string proposed;
    OMSavePanel::SetRunnerForTests([&](QFileDialog& panel) {
        title = panel.windowTitle().toStdString();
        proposed = QFileInfo(panel.selectedFiles().value(0)).fileName().toStdString();
        panel.setDirectory(QString::fromStdString(mFolder.GetPath()));
        panel.selectFile(QString::fromStdString(mFolder / "Copy of Draft.ovx"));
        // QFileDialog::accept() is protected, but it overrides a public virtual of QDialog, so the
        // cast reaches the panel's own handling of the selection.
        static_cast<QDialog&>(panel).accept();
        // Read back rather than assumed: if the panel refused the selection, the run fails here.
        return panel.result() == QDialog::Accepted;
    });
    const std::unique_ptr<OVGenericSaveAsDialog> dialog =
        mFactory.CreateGenericSaveAsDialog("Draft 03-07-2025");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Run());
    EXPECT_EQ(title, "Save As");
    EXPECT_EQ(proposed, "Draft 03-07-2025");
    EXPECT_EQ(dialog->GetFile().GetPath(), mFolder / "Copy of Draft.ovx");

    OMSavePanel::SetRunnerForTests([](QFileDialog& panel) {
        static_cast<QDialog&>(panel).reject();
        return false;
    });
    EXPECT_FALSE(mFactory.CreateGenericSaveAsDialog("Draft")->Run());
}

TEST_F(OMCommonDialogsTest, TheChooserListsOnlyScriptsAndTemplates)
{
    for (const char* name : {"Pilot.ovx", "Series.ovxt", "Notes.txt", "Old.ovr"})
        Touch(name);
    QStringList listed;
    std::string title;
    std::string button;
    OMChooseDialog::SetRunnerForTests([&](QFileDialog& panel) {
        title = panel.windowTitle().toStdString();
        button = panel.labelText(QFileDialog::Accept).toStdString();
        panel.setDirectory(QString::fromStdString(mFolder.GetPath()));
        // A filter has the form "Name (*.a *.b)". section('(', 1) leaves "*.a *.b)", chopped(1)
        // drops the bracket and split(' ') yields the patterns for entryList. A file matched by
        // two filters would be listed twice and fail the comparison below.
        for (const QString& filter : panel.nameFilters())
            listed += QDir(QString::fromStdString(mFolder.GetPath()))
                          .entryList(filter.section('(', 1).chopped(1).split(' '), QDir::Files,
                                     QDir::Name);
        panel.selectFile(QString::fromStdString(mFolder / "Series.ovxt"));
        static_cast<QDialog&>(panel).accept();
        return panel.result() == QDialog::Accepted;
    });
    const std::unique_ptr<OVChooseDialog> dialog =
        mFactory.CreateChooseDialog("Compare Scripts", "Compare");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->Run());
    EXPECT_EQ(title, "Compare Scripts");
    EXPECT_EQ(button, "Compare");
    EXPECT_EQ(listed, (QStringList{"Pilot.ovx", "Series.ovxt"}));
    EXPECT_EQ(dialog->GetFile().GetPath(), mFolder / "Series.ovxt");

    OMChooseDialog::SetRunnerForTests([](QFileDialog& panel) {
        static_cast<QDialog&>(panel).reject();
        return false;
    });
    EXPECT_FALSE(mFactory.CreateChooseDialog("Open", "Open")->Run());
}

TEST_F(OMCommonDialogsTest, TheProgressDialogsAreTheBusyWindowModalAndModeless)
{
    struct ProgressCase
    {
        bool mModal;
        bool mCancel;
    };
    // The flag picks the factory method as well as the expected modality, and the Cancel flag
    // changes with it, so a fixed value for either would fail one of the cases.
    for (const ProgressCase& each : {ProgressCase{true, true}, ProgressCase{false, false}}) {
        const std::unique_ptr<OVIndeterminateProgressDlg> dialog =
            each.mModal
                ? mFactory.CreateIndeterminateProgressDialog("Reading", "Pages", each.mCancel)
                : mFactory.CreateModelessProgressDialog("Reading", "Pages", each.mCancel);
        auto* busy = dynamic_cast<OMIndeterminateProgressDlg*>(dialog.get());
        ASSERT_NE(busy, nullptr) << each.mModal;
        EXPECT_EQ(busy->GetController()->IsModal(), each.mModal);
        EXPECT_EQ(busy->GetTitle(), "Reading");
        EXPECT_EQ(busy->GetActionText(), "Pages");
        EXPECT_EQ(busy->GetShowCancel(), each.mCancel);
    }
}
