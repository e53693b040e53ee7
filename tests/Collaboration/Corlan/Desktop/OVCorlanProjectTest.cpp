/*
 * Checks how a project record is parsed, how the manager builds its list from server text or from
 * the folder, and how open documents are matched to project copies. The last test puts up a real
 * Qt message box to see which answers give up local edits. That box blocks its caller, so a timer
 * has to be armed beforehand to answer it from within the box's own event loop.
 */
#include "OVCorlanProject.h"
#include "CorlanDesktopTest.h"
#include "OMDialogFactory.h"
#include "OVCorlanMgr.h"
#include "OVDocumentInfo.h"
#include "OVFakeDocument.h"
#include "StTimeZone.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

// Once the message box is up, notes its buttons and default, then answers
// it the writer's way.
void AnswerMessageBoxWhenShown(const std::function<void(QMessageBox&)>& answer,
                               QStringList& buttons, QString& defaultButton)
{
    // The answer is copied into the timer, but buttons and defaultButton are held by reference and
    // must live until the box has been answered.
    QTimer::singleShot(10, [answer, &buttons, &defaultButton] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up after 10 ms. In that case the timer is armed again and nothing is
        // noted yet.
        if (!box || !box->isVisible()) {
            AnswerMessageBoxWhenShown(answer, buttons, defaultButton);
            return;
        }
        // Noted before answering, because the answer closes the box.
        for (QAbstractButton* button : box->buttons())
            buttons << button->text();
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        answer(*box);
    });
}

void ClickButton(QMessageBox& box, const QString& title)
{
    // Titles must match exactly. If none does, nothing is clicked and the box stays open.
    for (QAbstractButton* button : box.buttons())
        if (button->text() == title)
            QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

using OVCorlanProjectTest = CorlanDesktopTest;

TEST_F(OVCorlanProjectTest, ProjectListRecordsReadTheirFieldsInOrder)
{
    // With the zone fixed, 13:05 in a record reads 01:05 PM whatever zone the machine is set to.
    const StTimeZone utc("UTC");
    const std::string folder = OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath();
    ASSERT_FALSE(folder.empty());
    struct Case
    {
        const char* label;
        std::string record;
        std::string fileID;
        std::string fileName;
        int version;
        std::string saveDate;
        std::string draftName;
    };
    // A run of tabs counts as one separator, so an empty field cannot hold its place. In
    // "3\t\tDraft" the word Draft lands where the save date belongs, is no date, and leaves both
    // date and draft name empty. A version must be a whole number that fits an int: -2 is kept,
    // while 3x and 99999999999 become kCorlanNoVersion.
    const Case cases[] = {
        {"all five", "F1\tPilot.ovx\t\t3\t2024-03-03 13:05:00\tDraft", "F1", "Pilot.ovx", 3,
         "Mar 03, 2024 01:05 PM", "Draft"},
        {"three", "F1\tPilot.ovx\t3", "F1", "Pilot.ovx", 3, "", ""},
        {"no save date: the draft name moves up", "F1\tPilot.ovx\t3\t\tDraft", "F1", "Pilot.ovx", 3,
         "", ""},
        {"a date before 1970", "F1\tPilot.ovx\t3\t1969-12-31 23:59:59", "F1", "Pilot.ovx", 3, "",
         ""},
        {"after midnight", "F1\tPilot.ovx\t-2\t2024-03-03 00:30:00", "F1", "Pilot.ovx", -2,
         "Mar 03, 2024 12:30 AM", ""},
        {"version not a number", "F1\tPilot.ovx\t3x", "F1", "Pilot.ovx", kCorlanNoVersion, "", ""},
        {"version too large", "F1\tPilot.ovx\t99999999999", "F1", "Pilot.ovx", kCorlanNoVersion, "",
         ""},
        {"only tabs", "\t\t\t", "", "", kCorlanNoVersion, "", ""},
    };
    for (const Case& c : cases) {
        const OVCorlanProject project(c.record, '\t');
        EXPECT_EQ(project.GetFileID(), c.fileID) << c.label;
        EXPECT_EQ(project.GetFileName(), c.fileName) << c.label;
        // The row with only tabs has no file name, so there is no path to compare.
        if (!c.fileName.empty()) {
            EXPECT_EQ(project.GetFileSpec().GetPath(), folder + c.fileName) << c.label;
        }
        EXPECT_EQ(project.GetVersion(), c.version) << c.label;
        EXPECT_EQ(project.GetSaveDate(), c.saveDate) << c.label;
        EXPECT_EQ(project.GetDraftName(), c.draftName) << c.label;
    }
    EXPECT_EQ(kCorlanNoVersion, -1565);
}

TEST_F(OVCorlanProjectTest, ProjectListSplitsAtRunsOfLineEnds)
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    // Mixes all three kinds of line end and adds blank lines at the start and between records.
    // None of them produces an empty project.
    manager.SetProjectList("\r\nF1\tA.ovx\t1\r\n\r\n\nF2\tB.ovx\t2\rF3\tC.ovx\t3\n");
    const std::vector<OVCorlanProject> projects = manager.GetProjects();
    ASSERT_EQ(projects.size(), 3u);
    EXPECT_EQ(projects[0].GetFileName(), "A.ovx");
    EXPECT_EQ(projects[2].GetVersion(), 3);
    // One notification covers the whole list, however many projects it holds.
    EXPECT_EQ(mRecorder->mSeen, std::vector<std::string>{"Project list updated"});
    EXPECT_TRUE(manager.HasProject("B.ovx"));
    EXPECT_EQ(manager.FindProject("B.ovx").GetFileID(), "F2");
    EXPECT_FALSE(manager.HasProject("D.ovx"));
    // Looking up an unknown name is no error; it gives an empty project with kCorlanNoVersion.
    EXPECT_EQ(manager.FindProject("D.ovx").GetVersion(), kCorlanNoVersion);
    EXPECT_EQ(manager.FindProject("D.ovx").GetFileName(), "");

    manager.UpdateProject("B.ovx", "2024-03-03 13:05:00", "Blue");
    // D.ovx is not in the list, so this changes nothing and sends nothing. The two notifications
    // below come from SetProjectList and from the update of B.ovx.
    manager.UpdateProject("D.ovx", "2024-03-03 13:05:00", "Pink");
    EXPECT_EQ(manager.FindProject("B.ovx").GetDraftName(), "Blue");
    EXPECT_EQ(mRecorder->mSeen,
              (std::vector<std::string>{"Project list updated", "Project list updated"}));
}

TEST_F(OVCorlanProjectTest, LocalProjectsAreTheFolderFilesEndingInOvx)
{
    const StTimeZone utc("UTC");
    const std::string folder = OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath();
    // Only Pilot.ovx and B.ovx qualify. The others are a bare ending, an ending in capitals, a
    // longer ending and another type; the file in the subfolder is not looked at either.
    for (const char* name : {"Pilot.ovx", ".ovx", "a.OVX", "a.ovxx", "Notes.txt", "B.ovx"})
        std::ofstream(folder + name) << "x";
    std::filesystem::create_directory(folder + "Sub");
    std::ofstream(folder + "Sub/Inner.ovx") << "x";
    // 2024-03-03 13:05:00 in universal time.
    const std::chrono::sys_seconds changed{std::chrono::seconds(1709471100)};
    // The save date of a local project is the file's modification time, which the filesystem
    // library takes in its own clock, hence the conversion.
    std::filesystem::last_write_time(folder + "Pilot.ovx",
                                     std::chrono::file_clock::from_sys(changed));
    OVDocumentInfo info("Pilot.ovx");
    info.SetVersion(4);
    info.SetFileID("F9");
    std::map<std::string, std::string> record;
    // The stored map is read, changed and written back whole, so that the version and ID set above
    // are kept.
    OVPreference().GetStringMap("Pilot.ovx", record);
    record["DraftName"] = "Yellow";
    OVPreference().SetStringMap("Pilot.ovx", record);

    OVCorlanMgr& manager = OVCorlanMgr::Get();
    manager.LoadLocalProjects();
    const std::vector<OVCorlanProject> projects = manager.GetProjects();
    ASSERT_EQ(projects.size(), 2u);
    // The list is sorted by name, so the order in which the folder is read does not matter.
    EXPECT_EQ(projects[0].GetFileName(), "B.ovx");
    EXPECT_EQ(projects[1].GetFileName(), "Pilot.ovx");
    // The record holds F9 and version 4, yet neither is taken over. Of the record only the draft
    // name reaches the project.
    EXPECT_EQ(projects[1].GetFileID(), "") << "known from the folder only";
    EXPECT_EQ(projects[1].GetVersion(), kCorlanNoVersion);
    EXPECT_EQ(projects[1].GetSaveDate(), "Mar 03, 2024 01:05 PM");
    EXPECT_EQ(projects[1].GetDraftName(), "Yellow");
    EXPECT_EQ(mRecorder->mSeen, std::vector<std::string>{"Project list updated"});
}

TEST_F(OVCorlanProjectTest, OpenDocumentsAreFoundOnlyAsProjectCopies)
{
    const std::string folder = OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath();
    std::filesystem::create_directory(mFolder / "elsewhere");
    for (const std::string& path : {folder + "Pilot.ovx", mFolder / "elsewhere/Pilot.ovx"})
        std::ofstream(path) << "x";
    // Declared before both pairs, so it outlives them.
    OVFakeDocumentLog log;
    OVFakeDocumentPair stranger(log, "Pilot.ovx");
    stranger.mPlatform->mPath = mFolder / "elsewhere/Pilot.ovx";
    OVDocument* found = nullptr;
    EXPECT_FALSE(OVCorlanMgr::FindOpenDocument("Pilot.ovx", &found))
        << "a document of the same name outside the Corlan folder is no project";

    OVDocumentInfo info("Pilot.ovx");
    info.SetVersion(3);
    info.SetFileID("F1");
    EXPECT_FALSE(OVCorlanMgr::FindOpenDocument("Pilot.ovx", &found))
        << "not even once its name has a project record";
    OVFakeDocumentPair copy(log, "Pilot.ovx");
    copy.mPlatform->mPath = folder + "Pilot.ovx";
    // Both documents are open under the same name now, and the search has to pass over the
    // stranger.
    EXPECT_TRUE(OVCorlanMgr::FindOpenDocument("Pilot.ovx", &found));
    EXPECT_EQ(found, copy.mDocument);
    // The pointer for the result may be left out when only the yes or no matters.
    EXPECT_FALSE(OVCorlanMgr::FindOpenDocument("Other.ovx"));

    OVCorlanMgr::RetitleDocument(*copy.mDocument, "Draft 2");
    EXPECT_EQ(copy.mPlatform->mTitle, "Pilot.ovx (Draft 2)");
    // An empty draft name drops the parentheses as well.
    OVCorlanMgr::RetitleDocument(*copy.mDocument, "");
    EXPECT_EQ(copy.mPlatform->mTitle, "Pilot.ovx");
}

// The two copies differ: the server's copy replaces the writer's edits only
// when its own button is pressed. Escape, closing the box and Return keep
// the local copy.
TEST_F(OVCorlanProjectTest, OnlyTheKeepServerButtonDiscardsTheLocalEdits)
{
    // The real Qt factory is needed here, since a fake would not show how keys and closing map to
    // an answer.
    OVDialogFactory::SetInstance(new OMDialogFactory);
    struct Case
    {
        const char* label;
        std::function<void(QMessageBox&)> answer;
        bool keepServer;
    };
    // Keep Server sits in the second place, which counts as the cancel answer elsewhere, so Escape
    // and closing have to be told apart from a press of that button.
    const Case cases[] = {
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, false},
        {"closed", [](QMessageBox& box) { box.close(); }, false},
        {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, false},
        {"Keep Local", [](QMessageBox& box) { ClickButton(box, "Keep Local"); }, false},
        {"Keep Server", [](QMessageBox& box) { ClickButton(box, "Keep Server"); }, true},
    };
    for (const Case& c : cases) {
        QStringList buttons;
        QString defaultButton;
        // Armed before the next call, which does not return until the box is answered.
        AnswerMessageBoxWhenShown(c.answer, buttons, defaultButton);
        EXPECT_EQ(OVCorlanProject::ConfirmKeepServer(), c.keepServer) << c.label;
        EXPECT_EQ(buttons, (QStringList{"Keep Local", "Keep Server"})) << c.label;
        EXPECT_EQ(defaultButton, "Keep Local") << c.label;
    }
    OVDialogFactory::DeleteInstance();
}
