/*
 * Drives the real project window through its factory and compares what its widgets show, as plain
 * strings, with what the test server or the local folder holds. The fixture installs the window's
 * factory and a sign-in factory that merely counts, and its readers fetch the window anew through
 * the factory at each call. Requests are asynchronous: a test scripts the server's answer, starts
 * the request, then settles it before reading the result. Notices posted through the notification
 * center are expected to reach the window at once. Several tests depend on reading a state between
 * the start of a request and its settling.
 */
#include "OMCorlanDialog.h"
#include "CorlanDesktopTest.h"
#include "ModalDialogTestSupport.h"
#include "OMCorlanDialogFactory.h"
#include "OMMenuCommandUIObject.h"
#include "OVCommandUIObject.h"
#include "OVCorlanCommand.h"
#include "OVCorlanDialogFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSavingDocumentSuccessMessage.h"
#include "OVCorlanSignInCommand.h"
#include "OVCorlanSignInDialogFactory.h"
#include "OVCorlanStatus.h"
#include "OVCorlanText.h"
#include "OVDocumentInfo.h"
#include "OVFakeDocument.h"
#include "OVNotification.h"
#include "OVOpenCorlanProjectCommand.h"
#include "OVStringUtilities.h"
#include "StFakeDialogFactory.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Tab-separated fields, one project per CRLF line: file ID, name, version, saved time and draft
// text. The second line stops after the version, so its last two table cells are empty. The order
// is neither by ID nor by name, which lets a test tell the server's order from a sorted one.
const std::string kTwoListedProjects = "F2\tSecond.ovx\t1\t2024-03-03 13:05:00\tBlue\r\n"
                                       "F1\tPilot.ovx\t3\r\n";

// The list travels in a header of the accepting answer, so a sign-in delivers the projects without
// a second request.
std::string LoginYesWithList(const std::string& list)
{
    return CorlanWire({{"Action", "login response"}, {"ProjectList", list}}, "yes");
}

// Counts the sign-in dialogs asked for; none signs in.
class CountingSignInDialogs : public OVCorlanSignInDialogFactory
{
public:
    // Keeps a reference to the caller's counter, so the counter must outlive this factory; the
    // fixture deletes the factory in TearDown, while its own member still exists.
    explicit CountingSignInDialogs(int& shown) : mShown(shown) {}
    void ShowSignInDialog() override { ++mShown; }

private:
    int& mShown;
};

// The value of the request's first header of the name.
std::string ProjectRequestField(const std::string& request, const std::string& name)
{
    // The tab is part of what is matched, so asking for "File" does not find
    // "Filename\tSecond.ovx".
    const std::string start = name + "\t";
    for (std::size_t at = 0; at < request.size();) {
        // On a last line without CRLF, end is npos and the length passed to substr is huge; substr
        // cuts it to what is left, so that line is still examined.
        const std::size_t end = request.find("\r\n", at);
        const std::string line = request.substr(at, end - at);
        if (line.compare(0, start.size(), start) == 0)
            return line.substr(start.size());
        // An empty line ends the headers, so text in the body is not taken for a header. A header
        // that is not found gives an empty string, the same as one with an empty value.
        if (end == std::string::npos || line.empty())
            break;
        at = end + 2;
    }
    return std::string();
}

// Null comes back for a null window and also when no child has both this type and this name. The
// fixture's readers use the result unchecked, so renaming a widget in the window crashes them
// instead of failing an expectation.
template <class Widget> Widget* WindowChild(QWidget* window, const char* name)
{
    return window ? window->findChild<Widget*>(name) : nullptr;
}

} // namespace

class OMCorlanDialogTest : public CorlanDesktopTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, and the two factories are installed on top of it; TearDown
        // undoes this in the reverse order.
        CorlanDesktopTest::SetUp();
        OVCorlanDialogFactory::SetInstance(new OMCorlanDialogFactory);
        mFolder = OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath();
        OVCorlanSignInDialogFactory::SetInstance(new CountingSignInDialogs(mSignInDialogs));
    }
    // The window as start-up makes it, hidden, before anything is heard;
    // the recorder hears after it.
    void MakeWindow()
    {
        Window();
        mRecorder = std::make_unique<CorlanNotificationRecorder>();
    }
    void TearDown() override
    {
        OVCorlanDialogFactory::DeleteInstance();
        OVCorlanSignInDialogFactory::DeleteInstance();
        CorlanDesktopTest::TearDown();
    }

    // Asks the factory to open the window on each call. The tests count on a repeated call keeping
    // the selection and leaving a hidden window hidden. The cast is unchecked and relies on the
    // factory installed in SetUp.
    OMCorlanDialog& Window()
    {
        OVCorlanDialogFactory::Instance()->OpenDialog();
        return static_cast<OMCorlanDialog&>(*OVCorlanDialogFactory::Instance()->GetDialog());
    }
    // Each row as "Projects|Last Saved|Draft", as the table shows it.
    std::vector<std::string> Rows()
    {
        QTableView* table = Window().GetTableView();
        std::vector<std::string> rows;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            std::string line;
            // Empty cells leave their bars standing: a project with neither time nor draft reads
            // "Pilot.ovx||".
            for (int column = 0; column < table->model()->columnCount(); ++column)
                line += (column ? "|" : "") +
                        table->model()->index(row, column).data().toString().toStdString();
            rows.push_back(line);
        }
        return rows;
    }
    std::vector<std::string> Headers()
    {
        QAbstractItemModel* model = Window().GetTableView()->model();
        std::vector<std::string> headers;
        for (int column = 0; column < model->columnCount(); ++column)
            headers.push_back(model->headerData(column, Qt::Horizontal).toString().toStdString());
        return headers;
    }
    std::string Title() { return Window().GetWindow()->windowTitle().toStdString(); }
    std::string Info()
    {
        return WindowChild<QLabel>(Window().GetWindow(), "infoLabel")->text().toStdString();
    }
    void SelectRow(int row) { Window().GetTableView()->selectRow(row); }
    // Open, Delete and the table, enabled or not, as "ODT" with "-" for off.
    std::string Enabled()
    {
        QWidget* window = Window().GetWindow();
        // The first operand is made a std::string so that the plus signs join text; between two
        // character pointers they would not compile.
        return std::string(WindowChild<QPushButton>(window, "openButton")->isEnabled() ? "O"
                                                                                       : "-") +
               (WindowChild<QPushButton>(window, "deleteButton")->isEnabled() ? "D" : "-") +
               (Window().GetTableView()->isEnabled() ? "T" : "-");
    }
    // The answer must be set before the request goes out. A failed ASSERT here leaves this helper,
    // not the test that called it.
    void SignInAs(const std::string& list)
    {
        mServer.SetAnswer("login request", LoginYesWithList(list));
        SignIn("ann", "pw");
        ASSERT_TRUE(SettleRequests());
    }
    // The temporary stream closes at the end of the statement, so the file is complete when this
    // returns. The name is appended directly, so mFolder must end with a separator.
    void WriteLocal(const std::string& name) { std::ofstream(mFolder + name) << "x"; }

    std::string mFolder;
    int mSignInDialogs = 0;
};

TEST_F(OMCorlanDialogTest, ListsLocalCopiesSignedOutAndTheServerListSignedIn)
{
    // Written before the window is made, so that its first listing can find the file.
    WriteLocal("Local.ovx");
    MakeWindow();
    EXPECT_EQ(Title(), "Orvane Connect");
    EXPECT_EQ(Headers(), (std::vector<std::string>{"Projects", "Last Saved", "Draft"}));
    ASSERT_EQ(Rows().size(), 1u);
    // Compares just the ten characters of "Local.ovx|", because the saved time after them depends
    // on when the test runs.
    EXPECT_EQ(Rows()[0].substr(0, 10), "Local.ovx|");

    // "Signing in" empties the table before the answer comes. Observers hear
    // a notice in no set order, so the table is read once every observer has
    // heard it, before the answer's event.
    std::vector<std::size_t> rowsWhenSent;
    mRecorder->mOnNotify = [&](const OVNotification& notification) {
        if (notification.GetArgument() == "Signing in")
            QMetaObject::invokeMethod(
                qApp, [&] { rowsWhenSent.push_back(Rows().size()); }, Qt::QueuedConnection);
    };
    SignInAs(kTwoListedProjects);
    // A single entry of 0 shows two things: the table was already empty, and the notice was heard
    // once.
    EXPECT_EQ(rowsWhenSent, std::vector<std::size_t>{0});
    EXPECT_EQ(Title(), "Orvane Connect (Signed In)");
    EXPECT_EQ(Info(), "Signed in successfully");
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 2u) << "in the server's order";
    EXPECT_EQ(rows[0].substr(0, 11), "Second.ovx|");
    // The name and the draft are checked from the two ends of the row; the wording of the time
    // between them is left open.
    EXPECT_EQ(rows[0].substr(rows[0].size() - 5), "|Blue");
    EXPECT_EQ(rows[1], "Pilot.ovx||");

    OVCorlanMgr::Get().SignOut();
    EXPECT_EQ(Title(), "Orvane Connect (Signed Out)");
    // The local file was not among the two signed-in rows and returns on sign-out, so the two
    // sources replace each other and are not merged.
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].substr(0, 10), "Local.ovx|");
}

TEST_F(OMCorlanDialogTest, ButtonsFollowTheSelectionTheSignInAndRequests)
{
    WriteLocal("Local.ovx");
    MakeWindow();
    EXPECT_EQ(Enabled(), "--T") << "no row selected";
    SelectRow(0);
    EXPECT_EQ(Enabled(), "O-T") << "signed out: Open only";

    SignInAs(kTwoListedProjects);
    SelectRow(1);
    EXPECT_EQ(Enabled(), "ODT");
    EXPECT_EQ(Window().GetSelectedProjectName(), "Pilot.ovx");

    // A request under way turns everything off until it completes. The
    // server is gone before the request is made: one still there when the
    // request reaches it (as happens on a busy machine) would answer it.
    mServer.Stop();
    SignIn("ann", "pw");
    // Read before SettleRequests lets the failed connection complete; afterwards the controls
    // would be back on.
    EXPECT_EQ(Enabled(), "---");
    ASSERT_TRUE(SettleRequests());
    // The window says why, with the server it tried.
    const std::string server = OVCorlanMgr::Get().GetHost() + ":" + OVCorlanMgr::Get().GetPort();
    EXPECT_EQ(Info(),
              "Could not connect. " + ReplaceAll(CorlanText("kCorlanCauseRefused"), "%s", server));
    // Checks that something was turned on again, without fixing which of the three.
    EXPECT_NE(Enabled(), "---");
}

TEST_F(OMCorlanDialogTest, ASavedProjectUpdatesItsRowWithoutAListRequest)
{
    MakeWindow();
    SignInAs(kTwoListedProjects);
    // The count before the notice; the same count afterwards proves that the row changed without
    // asking the server.
    const std::size_t requests = mServer.Requests().size();
    const OVCorlanSavingDocumentSuccessMessage saved("Pilot.ovx", "2024-03-04 09:30:00", "Pink");
    // The notification carries the address of a local object, and the window is read right after
    // Post without running events, so the row must be updated during the call.
    OVNotificationCenter::Instance()->Post(OVNotification(&saved, nullptr));
    EXPECT_EQ(Info(), "Project saved successfully");
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // Month 03 must appear as "Mar"; the rest of the time's format is not pinned down.
    EXPECT_EQ(rows[1].substr(0, 14), "Pilot.ovx|Mar ");
    EXPECT_EQ(rows[1].substr(rows[1].size() - 5), "|Pink");
    EXPECT_EQ(mServer.Requests().size(), requests);

    // A plain completion of the same text carries no row and changes none.
    OVNotificationCenter::Instance()->Post(CorlanStatusText(kCorlanCommandComplete),
                                           CorlanStatusText(kCorlanProjectSaved), nullptr);
    EXPECT_EQ(Rows(), rows);
}

TEST_F(OMCorlanDialogTest, DeleteRefusesAnOpenProjectAndAsksOtherwise)
{
    // Records message boxes and answers them from mNextAnswer, so that no box waits for a user.
    const StFakeDialogFactory dialogs;
    // The answer to a deletion carries the list that remains, here Pilot.ovx alone, and the final
    // check of the rows depends on it.
    mServer.SetAnswer("mark document as deleted request",
                      CorlanWire({{"Action", "mark document as deleted response"},
                                  {"ProjectList", "F1\tPilot.ovx\t3"}},
                                 "yes"));
    MakeWindow();
    SignInAs(kTwoListedProjects);
    // Both projects get a local copy, so the end of the test can show that one file went and the
    // other stayed.
    WriteLocal("Second.ovx");
    WriteLocal("Pilot.ovx");

    // Pilot.ovx is open in a window.
    OVDocumentInfo pilot("Pilot.ovx");
    pilot.SetFileID("F1");
    pilot.SetVersion(3);
    OVFakeDocumentLog log;
    OVFakeDocumentPair open(log, "Pilot.ovx");
    // Gives the fake document the full path of the local copy, so that the project in row 1 counts
    // as open.
    open.mPlatform->mPath = mFolder + "Pilot.ovx";
    const std::size_t requests = mServer.Requests().size();
    SelectRow(1);
    QTest::mouseClick(WindowChild<QPushButton>(Window().GetWindow(), "deleteButton"),
                      Qt::LeftButton);
    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_EQ(dialogs.Factory().mMessageBoxes[0].mMessage,
              "The project \"Pilot.ovx\" could not be deleted because the project is open.");
    EXPECT_EQ(dialogs.Factory().mMessageBoxes[0].mInformative,
              "Close the project and try to delete again.");
    EXPECT_EQ(mServer.Requests().size(), requests) << "nothing sent";

    // Second.ovx: No sends nothing, Yes deletes it there and here.
    SelectRow(0);
    // Set before the click, because the question is asked and answered while the click is handled.
    dialogs.Factory().mNextAnswer = OVDialogFactory::kNoAnswer;
    QTest::mouseClick(WindowChild<QPushButton>(Window().GetWindow(), "deleteButton"),
                      Qt::LeftButton);
    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 2u);
    EXPECT_EQ(dialogs.Factory().mMessageBoxes[1].mMessage, "Delete Project");
    EXPECT_EQ(dialogs.Factory().mMessageBoxes[1].mInformative,
              "Are you sure you want to delete this project?");
    EXPECT_EQ(dialogs.Factory().mMessageBoxes[1].mButtonSet, OVDialogFactory::kYesNoButtons);
    EXPECT_EQ(mServer.Requests().size(), requests);

    dialogs.Factory().mNextAnswer = OVDialogFactory::kYesAnswer;
    // Row 0 is still selected after the No, so this click asks about the same project.
    QTest::mouseClick(WindowChild<QPushButton>(Window().GetWindow(), "deleteButton"),
                      Qt::LeftButton);
    ASSERT_TRUE(SettleRequests());
    // Exactly one more request: the new list came with the deletion's answer and was not fetched
    // separately.
    ASSERT_EQ(mServer.Requests().size(), requests + 1);
    EXPECT_EQ(ProjectRequestField(mServer.Requests().back(), "Action"),
              "mark document as deleted request");
    EXPECT_EQ(ProjectRequestField(mServer.Requests().back(), "Filename"), "Second.ovx");
    EXPECT_FALSE(std::filesystem::exists(mFolder + "Second.ovx"));
    EXPECT_TRUE(std::filesystem::exists(mFolder + "Pilot.ovx"));
    EXPECT_EQ(Info(), "Project deleted successfully");
    EXPECT_EQ(Rows(), std::vector<std::string>{"Pilot.ovx||"});
}

TEST_F(OMCorlanDialogTest, WindowItemsShowHideAndOfferSignInFirst)
{
    QAction item;
    item.setData(OVCorlanCommand::kCommandId);
    // Returns whether the command enabled the item, starting from false so that the command has to
    // turn it on. The item's text changes as a side effect, which the checks after each call read.
    // The rvalue parameter lets temporary commands be passed.
    auto update = [&item](OVCommandImp&& command) {
        bool enabled = false;
        OVCommandUIObject state(new OMMenuCommandUIObject(&item, &enabled));
        EXPECT_TRUE(command.UpdateUI(state));
        return enabled;
    };
    EXPECT_TRUE(update(OVCorlanCommand()));
    EXPECT_EQ(item.text(), "Show Orvane Connect") << "before the window is made";

    // Signed out and offered: the sign-in dialog first, then the window.
    OVCorlanCommand().Execute();
    // The counting factory signs nobody in, yet the window is shown next: declining the sign-in
    // does not stop it.
    EXPECT_EQ(mSignInDialogs, 1);
    EXPECT_TRUE(Window().IsVisible());
    EXPECT_TRUE(update(OVCorlanCommand()));
    EXPECT_EQ(item.text(), "Hide Orvane Connect");
    OVCorlanCommand().Execute();
    EXPECT_FALSE(Window().IsVisible());
    EXPECT_TRUE(update(OVCorlanCommand()));
    EXPECT_EQ(item.text(), "Show Orvane Connect");

    // Open only shows; once sign-in is no longer offered it asks nothing.
    OVCorlanMgr::Get().SetOfferSignIn(false);
    OVOpenCorlanProjectCommand().Execute();
    // Run twice to show that Open does not toggle; a second run of the show and hide command would
    // have hidden the window.
    OVOpenCorlanProjectCommand().Execute();
    EXPECT_TRUE(Window().IsVisible());
    // Still the 1 from the first Execute, so neither hiding the window nor opening it twice asked
    // again.
    EXPECT_EQ(mSignInDialogs, 1);

    // Both are off while a request runs.
    mServer.SetSilent(true);
    SignIn("ann", "pw");
    EXPECT_FALSE(update(OVCorlanCommand()));
    EXPECT_FALSE(update(OVOpenCorlanProjectCommand()));
    mServer.SetSilent(false);
    mServer.Stop();
    ASSERT_TRUE(SettleRequests());
    EXPECT_TRUE(update(OVOpenCorlanProjectCommand()));
}
