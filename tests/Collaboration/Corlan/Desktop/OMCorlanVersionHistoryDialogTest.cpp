/*
 * Drives the Corlan version history window through its Qt widgets against a test server and checks
 * the rows, button states, sheets and requests that result. The fixture installs the desktop
 * dialog factories, signs in and hands the manager a list with one project; a test then shows the
 * window, selects rows, clicks a button and reads back what mServer recorded. Requests run
 * asynchronously, so SettleRequests has to succeed before rows or recorded requests are looked at.
 * Row numbers run opposite to version numbers: row 0 is version 3 and row 2 is version 1.
 */
#include "OMCorlanVersionHistoryDialog.h"
#include "CorlanDesktopTest.h"
#include "OMCorlanSaveWithCommentDialogFactory.h"
#include "OMCorlanVersionHistoryDialogController.h"
#include "OMCorlanVersionHistoryDialogFactory.h"
#include "OMCorlanVersionTableViewController.h"
#include "OMSaveWithCommentDlg.h"
#include "OVCorlanShowVersionHistoryCommand.h"
#include "OVDirectoryFactory.h"
#include "OVDocumentInfo.h"
#include "OVFakeDocument.h"
#include "StFakeDialogFactory.h"
#include "StTimeZone.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Each line holds version, draft name, comment and save time, separated by tabs, with CRLF between
// lines and none after the last. Empty fields keep their tabs, so version 3 has neither draft nor
// comment and version 1 has a comment alone. The sheet tests rely on version 2 having both.
const char* const kVersionsBody = "3\t\t\t2024-03-03 13:05:00\r\n"
                                  "2\tSecond\tTwo\t2024-03-02 10:00:00\r\n"
                                  "1\t\tFirst\t2024-03-01 09:00:00";

// A window that keeps the rows its Compare Versions button passes.
class RecordingHistoryDialog : public OMCorlanVersionHistoryDialog
{
public:
    // Does not call the base class, so a click on the button leaves nothing behind but the
    // recorded pair.
    void CompareVersions(int firstRow, int secondRow) override
    {
        mCompared.push_back({firstRow, secondRow});
    }
    // One pair per call, with the two rows in the order they were passed, which is what the
    // compare test is about.
    std::vector<std::pair<int, int>> mCompared;
};

// Reads one header's value out of a serialized request. A missing header gives "(none)", which
// keeps it apart from a header sent with an empty value.
std::string Field(const std::string& request, const std::string& name)
{
    const std::string key = name + "\t";
    const std::size_t at = request.find(key);
    if (at == std::string::npos)
        return "(none)";
    // The value ends at CRLF, not at a bare newline, so a comment "One\nTwo" comes back whole.
    // When no CRLF follows, the count stays huge and substr stops at the end of the string.
    const std::size_t end = request.find("\r\n", at);
    return request.substr(at + key.size(), end - at - key.size());
}

} // namespace

class OMCorlanVersionHistoryTest : public CorlanDesktopTest
{
protected:
    void SetUp() override
    {
        CorlanDesktopTest::SetUp();
        OVCorlanVersionHistoryDialogFactory::SetInstance(new OMCorlanVersionHistoryDialogFactory);
        OVCorlanSaveWithCommentDialogFactory::SetInstance(new OMCorlanSaveWithCommentDialogFactory);
        // The answer is registered for the action, so the refresh that follows a successful edit
        // gets the same three rows again.
        mServer.SetAnswer("update version list request",
                          CorlanWire({{"Action", "update version list response"}}, kVersionsBody));
        Manager().SetCredentials("ann", "pw");
        // This entry ties Pilot.ovx to the file ID F7, which the version list request is later
        // expected to carry although the command is given only the name.
        Manager().SetProjectList("F7\tPilot.ovx\t3");
    }
    void TearDown() override
    {
        // Outstanding requests are settled while both factories still exist, so that no answer
        // comes in once they are gone.
        SettleRequests();
        OVCorlanSaveWithCommentDialogFactory::DeleteInstance();
        OVCorlanVersionHistoryDialogFactory::DeleteInstance();
        // Gives the event loop a turn, so that posted events and deferred deletions run before the
        // base fixture is torn down.
        QTest::qWait(0);
        CorlanDesktopTest::TearDown();
    }

    static OVCorlanMgr& Manager() { return OVCorlanMgr::Get(); }

    // Needs the factory from SetUp to be in place. The cast is to a reference, so a dialog of
    // another type throws std::bad_cast instead of passing a null pointer on to the test.
    OMCorlanVersionHistoryDialog& Dialog()
    {
        return dynamic_cast<OMCorlanVersionHistoryDialog&>(
            *OVCorlanVersionHistoryDialogFactory::Instance()->GetDialog());
    }
    OMCorlanVersionHistoryDialogController& Window() { return Dialog().GetController(); }

    // Shows the window for Pilot.ovx and waits for its three rows.
    void ShowPilot()
    {
        // The list is empty until the answer comes, so the row count is checked only after the
        // requests have settled. The helper has to return void, because the ASSERT macros return
        // from the function they stand in.
        OVCorlanShowVersionHistoryCommand("Pilot.ovx").Execute();
        ASSERT_TRUE(SettleRequests());
        ASSERT_EQ(Window().GetTableController().rowCount(), 3);
    }

    // Replaces the selection with the given rows; an empty vector just clears it.
    void Select(const std::vector<int>& rows)
    {
        QItemSelectionModel* selection = Window().GetTableView()->selectionModel();
        selection->clearSelection();
        // Select adds to what is already selected, so {0, 2} ends with both rows chosen, and Rows
        // widens the index in column 0 to the whole row.
        for (int row : rows)
            selection->select(Window().GetTableController().index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The buttons' states: view, make current, edit, compare, then the table.
    std::vector<bool> Enabled()
    {
        return {Window().GetViewReadOnlyButton()->isEnabled(),
                Window().GetMakeCurrentButton()->isEnabled(),
                Window().GetEditCommentButton()->isEnabled(),
                Window().GetCompareVersionsButton()->isEnabled(),
                Window().GetTableView()->isEnabled()};
    }

    // The sheet on top of the history window, once it shows.
    QDialog* Sheet()
    {
        // The result of the wait is dropped on purpose: after 2000 ms the pointer holds what the
        // last poll found, which is null if there was no sheet. Callers therefore assert on the
        // pointer first.
        QDialog* sheet = nullptr;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // The lookup goes by object name among the window's descendants, so it finds a
                // sheet only if that sheet is parented to the history window.
                sheet = Window().findChild<QDialog*>(OMSaveWithCommentDlg::kObjectName);
                return sheet && sheet->isVisible();
            },
            2000));
        return sheet;
    }
    static QPlainTextEdit* CommentField(QDialog* sheet)
    {
        return sheet->findChild<QPlainTextEdit*>("commentField");
    }
    static QLineEdit* DraftNameField(QDialog* sheet)
    {
        return sheet->findChild<QLineEdit*>("draftNameField");
    }
    static QPushButton* Button(QDialog* sheet, const char* name)
    {
        return sheet->findChild<QPushButton*>(name);
    }

    // Filters by the Action header, since the version list requests are recorded along with the
    // ones a test is after.
    std::vector<std::string> RequestsOf(const std::string& action)
    {
        std::vector<std::string> found;
        for (const std::string& request : mServer.Requests())
            if (Field(request, "Action") == action)
                found.push_back(request);
        return found;
    }
};

TEST_F(OMCorlanVersionHistoryTest, ShowTitlesForTheProjectAndFillsInTheServersOrder)
{
    // Fixes the time zone, so that the expected Saved texts do not depend on the machine the test
    // runs on.
    const StTimeZone utc("UTC");
    OVCorlanShowVersionHistoryCommand("Pilot.ovx").Execute();
    // These checks come before SettleRequests on purpose: title, visibility and the emptied table
    // are the command's immediate effects, not those of the answer.
    EXPECT_EQ(Window().windowTitle(), "Pilot.ovx Version History");
    EXPECT_EQ(Window().GetTableController().rowCount(), 0) << "emptied until the list comes";
    EXPECT_TRUE(Window().isVisible());
    ASSERT_TRUE(SettleRequests());

    const std::vector<std::string> asked = RequestsOf("update version list request");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Field(asked[0], "FileID"), "F7");
    const OMCorlanVersionTableViewController& table = Window().GetTableController();
    ASSERT_EQ(table.columnCount(), 4);
    std::vector<std::string> headers;
    for (int column = 0; column < 4; ++column)
        headers.push_back(table.headerData(column, Qt::Horizontal).toString().toStdString());
    EXPECT_EQ(headers, (std::vector<std::string>{"Version", "Draft", "Comment", "Saved"}));
    // Rows stay in the order the server sent them. Empty fields become empty cells, and 13:05:00
    // is shown as 01:05 PM, without its seconds.
    const std::vector<std::vector<std::string>> expected{
        {"3", "", "", "Mar 03, 2024 01:05 PM"},
        {"2", "Second", "Two", "Mar 02, 2024 10:00 AM"},
        {"1", "", "First", "Mar 01, 2024 09:00 AM"}};
    ASSERT_EQ(table.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(table.ObjectValue(row, column).toStdString(),
                      expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)])
                << row << "," << column;

    // Signing out clears the title and the rows with no wait in between, while the dialog goes on
    // remembering its file name.
    Manager().SignOut();
    EXPECT_EQ(Window().windowTitle(), "Version History");
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(Dialog().GetFileName(), "Pilot.ovx") << "the project is kept";
}

TEST_F(OMCorlanVersionHistoryTest, ButtonsFollowTheSelectionAndAnyRequest)
{
    ShowPilot();
    // View, make current and edit need exactly one selected row, and compare needs exactly two.
    // With none or three, only the table itself stays enabled.
    const struct
    {
        std::vector<int> rows;
        std::vector<bool> enabled;
    } cases[] = {
        {{}, {false, false, false, false, true}},
        {{1}, {true, true, true, false, true}},
        {{0, 2}, {false, false, false, true, true}},
        {{0, 1, 2}, {false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        Select(c.rows);
        EXPECT_EQ(Enabled(), c.enabled) << c.rows.size() << " rows selected";
    }

    Select({1});
    // A silent server keeps the request under way, so the busy state can be looked at. Row 1 is
    // selected beforehand because three buttons would then be enabled if the request did not
    // disable them.
    mServer.SetSilent(true);
    Manager().UpdateVersionList("Pilot.ovx");
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, false}))
        << "a request under way disables everything";
    // Stopping the server makes the held request fail, which lets SettleRequests finish.
    mServer.Stop();
    ASSERT_TRUE(SettleRequests());
    // The failed request signed out and emptied the table: nothing selected.
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, false, true}));
}

TEST_F(OMCorlanVersionHistoryTest, CompareVersionsPassesTheLowerOfTwoRowsFirst)
{
    // The test works on its own dialog from here on. Dialog(), Window() and the helpers built on
    // them go through the factory and cannot be used once it is deleted.
    OVCorlanVersionHistoryDialogFactory::DeleteInstance();
    RecordingHistoryDialog dialog;
    dialog.Show("Pilot.ovx");
    ASSERT_TRUE(SettleRequests());
    QItemSelectionModel* selection = dialog.GetController().GetTableView()->selectionModel();
    // Selects by hand because Select() acts on the factory's window, not on this one.
    for (int row : {0, 2})
        selection->select(dialog.GetController().GetTableController().index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QPushButton* compare = dialog.GetController().GetCompareVersionsButton();
    ASSERT_TRUE(compare->isEnabled());
    QTest::mouseClick(compare, Qt::LeftButton);
    // Lower means further down the table: of rows 0 and 2, row 2 is passed first, so the older
    // version 1 comes before version 3.
    EXPECT_EQ(dialog.mCompared, (std::vector<std::pair<int, int>>{{2, 0}}));
}

TEST_F(OMCorlanVersionHistoryTest, MakingAVersionCurrentIsRefusedWhileTheProjectIsOpen)
{
    ShowPilot();
    const std::string copy =
        OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath() + std::string("Pilot.ovx");
    // The temporary stream is destroyed at the end of the statement, so the file is written and
    // closed before anything else looks at it.
    std::ofstream(copy) << "x";
    // The version and the file ID agree with the project list entry given in SetUp.
    OVDocumentInfo record("Pilot.ovx");
    record.SetVersion(3);
    record.SetFileID("F7");
    OVFakeDocumentLog log;
    OVFakeDocumentPair open(log, "Pilot.ovx");
    open.mPlatform->mPath = copy;
    // Row 1 is version 2, whose draft name is quoted in the message. Row 0 is version 3, which has
    // no draft name, so the quotes are left out as well.
    const struct
    {
        int row;
        const char* message;
    } cases[] = {
        {1, "Could not set version 2 \"Second\" as the current draft because the project "
            "\"Pilot.ovx\" is open."},
        {0, "Could not set version 3 as the current draft because the project \"Pilot.ovx\" is "
            "open."},
    };
    // The refusal depends on the manager finding the project open, so this is made sure of before
    // the cases run.
    ASSERT_TRUE(OVCorlanMgr::FindOpenDocument("Pilot.ovx"));
    for (const auto& c : cases) {
        // Made anew for each case, so that the list of message boxes starts empty and the one
        // counted below belongs to this click.
        const StFakeDialogFactory dialogs;
        Select({c.row});
        ASSERT_TRUE(Window().GetMakeCurrentButton()->isEnabled());
        QTest::mouseClick(Window().GetMakeCurrentButton(), Qt::LeftButton);
        ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
        const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
        EXPECT_EQ(box.mMessage, c.message);
        EXPECT_EQ(box.mInformative, "Close the project and then try again.");
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
        EXPECT_EQ(box.mParent, nullptr);
        EXPECT_EQ(Window().findChild<QDialog*>(OMSaveWithCommentDlg::kObjectName), nullptr)
            << "no sheet";
    }
    EXPECT_TRUE(RequestsOf("set version as current request").empty()) << "nothing sent";
}

TEST_F(OMCorlanVersionHistoryTest, SetAsCurrentSheetHangsOnTheWindowAndSendsWhatWasTyped)
{
    ShowPilot();
    // The answer brings a project list with a second project. The count of 2 checked at the end
    // shows that this list replaced the single entry from SetUp.
    mServer.SetAnswer("set version as current request",
                      CorlanWire({{"Action", "set version as current response"},
                                  {"ProjectList", "F7\tPilot.ovx\t4\r\nF8\tNew.ovx\t1"}},
                                 "yes"));
    Select({1});
    QTest::mouseClick(Window().GetMakeCurrentButton(), Qt::LeftButton);
    QDialog* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->parentWidget(), &Window());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->windowTitle(), "Set as Current Draft with Comment");
    EXPECT_EQ(Button(sheet, "defaultButton")->text(), "OK");
    EXPECT_EQ(sheet->findChild<QLabel*>("commentLabel")->text(), "Comment:");
    EXPECT_EQ(sheet->findChild<QLabel*>("draftNameLabel")->text(), "Draft Name:");
    EXPECT_EQ(sheet->findChild<QPushButton*>("cancelButton")->text(), "Cancel");
    // The comment is filled in from the selected row: the fixed text with version number 2, then
    // that version's own comment "Two". The draft name is carried over unchanged.
    EXPECT_EQ(CommentField(sheet)->toPlainText(), "Set as current draft from version #2. Two");
    EXPECT_EQ(DraftNameField(sheet)->text(), "Second");

    // Only the draft name is altered, so the request must show one typed value and one that was
    // filled in beforehand.
    DraftNameField(sheet)->setText("Back");
    // Turns null when the dialog is destroyed. The plain pointer must not be used after the click
    // below, since the sheet frees itself.
    const QPointer<QDialog> watched(sheet);
    QTest::mouseClick(Button(sheet, "defaultButton"), Qt::LeftButton);
    ASSERT_TRUE(SettleRequests());
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000)) << "the sheet is freed";

    const std::vector<std::string> sent = RequestsOf("set version as current request");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Field(sent[0], "Filename"), "Pilot.ovx");
    EXPECT_EQ(Field(sent[0], "FileVersion"), "2");
    EXPECT_EQ(Field(sent[0], "DraftName"), "Back");
    EXPECT_NE(sent[0].find("VersionComment\tSet as current draft from version #2. Two"),
              std::string::npos);
    // One request comes from ShowPilot and the other follows the successful change.
    EXPECT_EQ(RequestsOf("update version list request").size(), 2u) << "the list asked again";
    EXPECT_EQ(Manager().GetProjects().size(), 2u);
    const std::vector<std::string>& seen = mRecorder->mSeen;
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        "Corlan Command Complete|Draft successfully set as current version"),
              seen.end());
}

TEST_F(OMCorlanVersionHistoryTest, EditSheetSendsItsFieldsAndCancelSendsNothing)
{
    ShowPilot();
    // No body is given here, unlike the "yes" in the other tests, so this answer also covers
    // success with an empty body.
    mServer.SetAnswer("set draft name and comment request",
                      CorlanWire({{"Action", "set draft name and comment response"},
                                  {"ProjectList", "F7\tPilot.ovx\t3"}}));
    Select({1});
    QTest::mouseClick(Window().GetEditCommentButton(), Qt::LeftButton);
    QDialog* sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowTitle(), "Edit Draft and Comment");
    EXPECT_EQ(Button(sheet, "defaultButton")->text(), "Save");
    EXPECT_EQ(CommentField(sheet)->toPlainText(), "Two");
    EXPECT_EQ(DraftNameField(sheet)->text(), "Second");
    QPointer<QDialog> watched(sheet);
    QTest::mouseClick(sheet->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return watched.isNull(); }, 2000)) << "Cancel frees it";
    EXPECT_FALSE(OVCorlanSendCommand::IsBusy()) << "Cancel sends nothing";

    // Sheet() searches by object name, so the cancelled sheet has to be gone before a second one
    // is opened, or the old one could be found again.
    Select({1});
    QTest::mouseClick(Window().GetEditCommentButton(), Qt::LeftButton);
    sheet = Sheet();
    ASSERT_NE(sheet, nullptr);
    CommentField(sheet)->setPlainText("One\nTwo");
    DraftNameField(sheet)->clear();
    QTest::mouseClick(Button(sheet, "defaultButton"), Qt::LeftButton);
    ASSERT_TRUE(SettleRequests());
    const std::vector<std::string> sent = RequestsOf("set draft name and comment request");
    // The sheet was opened twice, but the cancelled one must not have added a request.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Field(sent[0], "FileVersion"), "2");
    // Field would give "(none)" for a missing header, so an empty result proves that the header
    // was sent with no value.
    EXPECT_EQ(Field(sent[0], "DraftName"), "") << "an empty draft name passes as it is";
    EXPECT_EQ(Field(sent[0], "VersionComment"), "One\nTwo") << "line breaks pass as typed";
    const std::vector<std::string>& seen = mRecorder->mSeen;
    EXPECT_NE(std::find(seen.begin(), seen.end(),
                        "Corlan Command Complete|Draft name and comment modified"),
              seen.end())
        << "an empty answer is success";
    // Again one from ShowPilot and one after the save; cancelling did not ask for the list.
    EXPECT_EQ(RequestsOf("update version list request").size(), 2u);
}

TEST_F(OMCorlanVersionHistoryTest, EditingTheDraftTheProjectGoesByRetitlesItsOpenWindow)
{
    ShowPilot();
    mServer.SetAnswer("set draft name and comment request",
                      CorlanWire({{"Action", "set draft name and comment response"},
                                  {"ProjectList", "F7\tPilot.ovx\t3"}},
                                 "yes"));
    const std::string copy =
        OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath() + std::string("Pilot.ovx");
    std::ofstream(copy) << "x";
    OVDocumentInfo record("Pilot.ovx");
    record.SetVersion(3);
    record.SetFileID("F7");
    OVFakeDocumentLog log;
    OVFakeDocumentPair open(log, "Pilot.ovx");
    open.mPlatform->mPath = copy;
    // Listed 3 (no draft), 2 ("Second"), 1 (no draft).
    const struct
    {
        int row;
        const char* title;
    } cases[] = {
        {0, "Pilot.ovx (New)"},
        {1, "Pilot.ovx (New)"},
        {2, "Pilot.ovx"},
    };
    for (const auto& c : cases) {
        // Put back for each case, since an earlier one leaves "(New)" behind and the last case
        // expects an unchanged title.
        open.mPlatform->mTitle = "Pilot.ovx";
        Select({c.row});
        QTest::mouseClick(Window().GetEditCommentButton(), Qt::LeftButton);
        QDialog* sheet = Sheet();
        ASSERT_NE(sheet, nullptr);
        DraftNameField(sheet)->setText("New");
        QTest::mouseClick(Button(sheet, "defaultButton"), Qt::LeftButton);
        // The refresh brings back the server's fixed list, so a name typed in one case does not
        // carry over into the next.
        ASSERT_TRUE(SettleRequests());
        EXPECT_EQ(open.mPlatform->mTitle, c.title) << "row " << c.row;
    }
}
