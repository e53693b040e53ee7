// The online projects in the running program, against a TLS server of the
// probe's own on 127.0.0.1 holding "Pilot.ovx" at version 3: File > Show
// Orvane Connect offers sign-in and lists the project; Open downloads it
// into the Corlan folder and opens it; an edit and File > Save send version
// 3 with its file ID; File > Save with Comment... sends the comment typed;
// with the server stopped a Save loses the connection and signs out, and the
// next one is saved locally; against the server started again, File > Open
// Orvane Connect Project... and Open send the changed copy. With
// ORVANE_CORLAN_SHOT set, the project window is saved to that image file.

#include "CorlanTestServer.h"
#include "OMCommandRouting.h"
#include "OMCorlanDialog.h"
#include "OMCorlanSignInDialog.h"
#include "OMDialogFactory.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSaveWithCommentDlg.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanCommand.h"
#include "OVCorlanDialogFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanSignInOutCommand.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDocumentInfo.h"
#include "OVOpenCorlanProjectCommand.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "UpdateTestCertificates.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Serves both as the body of the download reply and as the expected content of the local copy,
// which is compared byte for byte in DriveProjects.
const char kPilotScript[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<Orvane Version=\"2\" DocumentType=\"Script\" Template=\"No\"><Content>"
    "<Paragraph Type=\"Action\"><Text>The pilot opens on a pier.</Text></Paragraph>"
    "</Content></Orvane>";

// Built on first use and shared by all the checks, by the exit code picked in the program callback
// and by the closing Finish().
ProgramProbe& ProjectsProbe()
{
    static ProgramProbe probe("corlan_projects");
    return probe;
}

void ProjectsCheck(bool condition, const std::string& what)
{
    ProjectsProbe().Check(condition, what);
}

// Null in gives null out, so a window lookup that failed can be passed straight in. A wrong name
// or widget type also gives null.
template <class Widget> Widget* ProjectsChild(QWidget* window, const char* name)
{
    return window ? window->findChild<Widget*>(name) : nullptr;
}

// Only the listed version differs between the two servers: 3 for the first and 4 for the restarted
// one, which matches the local record after the saves. The other replies are fixed whatever the
// request says.
void AnswerAsTheServer(CorlanTestServer& server, int listedVersion)
{
    // The project entry is tab-separated: file ID, name, version, date and draft. The draft
    // "First" is what the project window's third column is checked against.
    server.SetAnswer(
        "login request",
        CorlanTestServer::Wire({{"Action", "login response"},
                                {"ProjectList", "F1\tPilot.ovx\t" + std::to_string(listedVersion) +
                                                    "\t2024-03-03 13:05:00\tFirst"}},
                               "yes"));
    server.SetAnswer("open file request", CorlanTestServer::Wire({{"Action", "open file response"},
                                                                  {"Filename", "Pilot.ovx"},
                                                                  {"FileVersion", "3"},
                                                                  {"DraftName", "First"}},
                                                                 kPilotScript));
    // The reply is version 4 for every save, so the record goes from 3 to 4 on the first save and
    // stays at 4 after the second.
    server.SetAnswer("save document request",
                     CorlanTestServer::Wire({{"Action", "save document response"},
                                             {"Filename", "Pilot.ovx"},
                                             {"FileVersion", "4"},
                                             {"DraftName", "First"},
                                             {"FileSaveDate", "2024-03-04 09:30:00"}},
                                            "yes"));
}

// The requests of the action the server logged.
std::vector<std::string> RequestsOf(const CorlanTestServer& server, const std::string& action)
{
    std::vector<std::string> found;
    // Matches keep the order of the server's log, and the log is never emptied here. After two
    // saves the result has two entries, and the newer one is at index 1.
    for (const std::string& request : server.Requests())
        if (CorlanTestServer::Field(request, "Action") == action)
            found.push_back(request);
    return found;
}

// Signs in as ann once the sign-in dialog is up.
void AnswerSignIn(bool& shown)
{
    // Must be armed before the action that opens the dialog. It looks again every 20 ms until the
    // sign-in dialog is the active modal window, so the referenced flag has to outlive that wait.
    QTimer::singleShot(20, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != OMCorlanSignInDialog::kObjectName) {
            AnswerSignIn(shown);
            return;
        }
        shown = true;
        QTest::keyClicks(ProjectsChild<QLineEdit>(dialog, "userField"), "ann");
        QTest::keyClicks(ProjectsChild<QLineEdit>(dialog, "passField"), "pw");
        // Nothing waits for the login here. The callers do that with SettleRequests() once the
        // menu item has been run.
        QTest::mouseClick(ProjectsChild<QPushButton>(dialog, "signInButton"), Qt::LeftButton);
    });
}

bool SettleRequests()
{
    // Waits up to 15 seconds for the request in progress. Pending events are handled even after a
    // timeout, and the callers rely on their later checks rather than on the returned value.
    const bool idle = QTest::qWaitFor([] { return !OVCorlanSendCommand::IsBusy(); }, 15000);
    SettleProbeEvents();
    return idle;
}

OMCorlanDialog* ProjectWindow()
{
    OVCorlanDialogFactory* factory = OVCorlanDialogFactory::Instance();
    // Null when there is no factory or when its dialog is of another type. The helpers below test
    // for this before using the window.
    return factory ? dynamic_cast<OMCorlanDialog*>(factory->GetDialog()) : nullptr;
}

std::string InfoLine()
{
    OMCorlanDialog* window = ProjectWindow();
    auto* info = window ? ProjectsChild<QLabel>(window->GetWindow(), "infoLabel") : nullptr;
    // A missing window or label reads as an empty string, so a comparison with an expected message
    // simply fails.
    return info ? info->text().toStdString() : std::string();
}

OMNSDocument* OpenPilot()
{
    // Closed documents can still be in the list and are skipped. Only the file name is compared,
    // not the folder.
    for (OMNSDocument* document : OMDocumentController::Instance()->GetDocuments())
        if (!document->IsClosed() &&
            std::filesystem::path(document->GetFileURL()).filename() == "Pilot.ovx")
            return document;
    return nullptr;
}

// Selects the Pilot row and clicks Open.
void OpenFromTheWindow()
{
    OMCorlanDialog* window = ProjectWindow();
    if (!window)
        return;
    // Row 0 is enough because both servers list a single project. The selection comes first, since
    // the Open button acts on the selected row.
    window->GetTableView()->selectRow(0);
    QTest::mouseClick(ProjectsChild<QPushButton>(window->GetWindow(), "openButton"),
                      Qt::LeftButton);
    // Open can start a download or a save, so the request is waited for before the caller looks at
    // files, records or the server's log.
    SettleRequests();
}

void TypeInto(OMNSDocument* document, const char* text)
{
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    // A null document gives a null window and then no view, and the function returns without
    // typing. The check on the missing text then fails later.
    auto* view = FindProbeWidget<OMQuireTextView>(window);
    if (!view)
        return;
    ActivateProbeWindow(window);
    view->setFocus();
    QTest::keyClicks(view, text);
    SettleProbeEvents();
}

// Runs the document window's File item of the id; false when it has none
// or the item is disabled.
bool RunFileItem(OMNSDocument* document, int id, std::string* title = nullptr)
{
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    QAction* item = window ? FindProbeMenuItem(window, id) : nullptr;
    if (!item)
        return false;
    ActivateProbeWindow(window);
    // Validation also refreshes the item's wording, such as "Save to Orvane Connect", so the title
    // is copied only after it. The title is filled in even when the item turns out to be disabled.
    const bool enabled = ValidateMenuItem(*item, window);
    if (title)
        *title = item->text().toStdString();
    if (!enabled)
        return false;
    PerformMenuItem(*item, window);
    SettleProbeEvents();
    return true;
}

std::string ReadAll(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes unchanged for the comparison with kPilotScript. A file that
    // cannot be opened reads as an empty string.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The steps build on each other: each one relies on the record version, the sign-in state and the
// local copy left by the one before. The restarted server is owned by the caller, so it stays up
// until the program has shut down.
void DriveProjects(CorlanTestServer& server, std::unique_ptr<CorlanTestServer>& restarted,
                   std::vector<std::string>& boxes)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    QWidget* untitled = documents.empty() ? nullptr : documents.front()->GetWindowWidget();
    ProjectsCheck(untitled && ActivateProbeWindow(untitled), "the untitled script is active");
    // Both cases are accepted, a window not made yet and one that exists but is hidden.
    ProjectsCheck(!ProjectWindow() || !ProjectWindow()->IsVisible(),
                  "no project window shows after launching");
    QAction* show = FindProbeMenuItem(untitled, OVCorlanCommand::kCommandId);
    ProjectsCheck(show && ValidateMenuItem(*show, untitled) &&
                      show->text() == "Show Orvane Connect",
                  "File > Show Orvane Connect (6000) is there, enabled");
    if (!show)
        return;

    // Signed out, it offers sign-in first.
    bool signInShown = false;
    // Armed first, because the menu item brings up the dialog that this has to answer.
    AnswerSignIn(signInShown);
    PerformMenuItem(*show, untitled);
    SettleRequests();
    ProjectsCheck(signInShown, "the item offered the sign-in dialog first");
    ProjectsCheck(OVCorlanMgr::Get().IsSignedIn(), "signed in as ann");
    OMCorlanDialog* window = ProjectWindow();
    ProjectsCheck(window->IsVisible(), "the project window shows");
    ProjectsCheck(window->GetWindow()->windowTitle() == "Orvane Connect (Signed In)",
                  "titled \"Orvane Connect (Signed In)\"");
    // Column 0 holds the file name and column 2 the draft. The row count is tested first, so the
    // cells are read only if the one expected row exists.
    QAbstractItemModel* rows = window->GetTableView()->model();
    ProjectsCheck(rows->rowCount() == 1 && rows->index(0, 0).data().toString() == "Pilot.ovx" &&
                      rows->index(0, 2).data().toString() == "First",
                  "it lists Pilot.ovx with its draft First");
    // Called for its effect on the item's text, not for its result: the wording changes from Show
    // to Hide only when the item is validated.
    ValidateMenuItem(*show, untitled);
    ProjectsCheck(show->text() == "Hide Orvane Connect", "the item now reads Hide");
    if (const char* shot = std::getenv("ORVANE_CORLAN_SHOT"))
        ProjectsCheck(window->GetWindow()->grab().save(QString::fromUtf8(shot)),
                      "the project window was pictured");

    // Open downloads version 3 and opens it.
    OpenFromTheWindow();
    // The name is joined as plain text, so this relies on the folder path ending with a separator.
    const std::filesystem::path local =
        OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath() + std::string("Pilot.ovx");
    const std::vector<std::string> downloads = RequestsOf(server, "open file request");
    // The size is tested first, so downloads[0] is never read from an empty list.
    ProjectsCheck(downloads.size() == 1 && CorlanTestServer::Field(downloads[0], "FileID") == "F1",
                  "Open sent \"open file request\" with FileID F1");
    ProjectsCheck(ReadAll(local) == kPilotScript, "the body became the local copy");
    OMNSDocument* pilot = OpenPilot();
    ProjectsCheck(pilot != nullptr, "the copy opened in a window");
    if (!pilot)
        return;
    ProjectsCheck(pilot->GetOMDocument()->GetTitle() == "Pilot.ovx (First)",
                  "titled \"Pilot.ovx (First)\" (it is \"" + pilot->GetOMDocument()->GetTitle() +
                      "\")");
    ProjectsCheck(InfoLine() == "Project downloaded", "the window says \"Project downloaded\"");
    // Version 3 comes from the download reply. This is the starting point for the next step, where
    // the edited copy must be sent with that same number.
    ProjectsCheck(OVDocumentInfo("Pilot.ovx").GetVersion() == 3 &&
                      !OVDocumentInfo("Pilot.ovx").IsModified(),
                  "the record holds version 3, not modified");

    // An edit and Save send version 3 with its file ID.
    TypeInto(pilot, " Gulls.");
    std::string title;
    // Item 5 is File > Save. The title is taken during the same call, so it shows the wording for
    // a signed-in project copy.
    ProjectsCheck(RunFileItem(pilot, 5, &title), "File > Save is enabled for the edited copy");
    ProjectsCheck(title == "Save to Orvane Connect", "Save reads \"Save to Orvane Connect\"");
    SettleRequests();
    std::vector<std::string> saves = RequestsOf(server, "save document request");
    ProjectsCheck(saves.size() == 1, "Save sent \"save document request\"");
    if (saves.size() == 1) {
        // The request carries the version the edit was based on, 3, and not the next one. The new
        // number, 4, comes back in the server's reply and is checked in the record below.
        ProjectsCheck(CorlanTestServer::Field(saves[0], "FileID") == "F1" &&
                          CorlanTestServer::Field(saves[0], "FileVersion") == "3" &&
                          CorlanTestServer::Field(saves[0], "Filename") == "Pilot.ovx",
                      "with FileID F1, FileVersion 3 and Filename Pilot.ovx");
        ProjectsCheck(saves[0].find("Gulls.") != std::string::npos, "and the edited script");
    }
    ProjectsCheck(ReadAll(local).find("Gulls.") != std::string::npos, "the copy was saved first");
    ProjectsCheck(InfoLine() == "Project saved successfully",
                  "the window says \"Project saved successfully\"");
    ProjectsCheck(OVDocumentInfo("Pilot.ovx").GetVersion() == 4, "the record took version 4");

    // Save with Comment... sends what was typed, line breaks kept.
    TypeInto(pilot, " Fog.");
    bool sheetShown = false;
    // This timer fires once and does not try again: if the sheet is not visible at that moment,
    // sheetShown stays false. It is armed before File > Save As because that item opens the sheet.
    QTimer::singleShot(50, [&sheetShown] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* sheet : top->findChildren<QDialog*>(OMSaveWithCommentDlg::kObjectName))
                if (sheet->isVisible()) {
                    // The flag also covers the wording, so a sheet with another title or button
                    // text is still filled in and sent but fails the check.
                    sheetShown =
                        sheet->windowTitle() == "Save with Comment" &&
                        ProjectsChild<QPushButton>(sheet, "defaultButton")->text() == "Save";
                    ProjectsChild<QPlainTextEdit>(sheet, "commentField")
                        ->setPlainText("Line one\nLine two");
                    // Typing adds to the field's content, so the later comparison with exactly
                    // "Second" also shows that the draft field started out empty.
                    QTest::keyClicks(ProjectsChild<QLineEdit>(sheet, "draftNameField"), "Second");
                    QTest::mouseClick(ProjectsChild<QPushButton>(sheet, "defaultButton"),
                                      Qt::LeftButton);
                    // Leaves both loops at once, since the click may close the sheet and the list
                    // being walked could then hold stale pointers.
                    return;
                }
    });
    ProjectsCheck(RunFileItem(pilot, 6, &title), "File > Save As is enabled signed in");
    ProjectsCheck(title == "Save with Comment...", "Save As reads \"Save with Comment...\"");
    // Gives the 50 ms timer time to fire and click Save. Without this pause SettleRequests() could
    // find nothing busy and return before the request had started.
    QTest::qWait(300);
    SettleRequests();
    ProjectsCheck(sheetShown, "the sheet \"Save with Comment\" with its Save button came up");
    saves = RequestsOf(server, "save document request");
    // The log now holds both saves, so the new one is saves[1]. "Line one" must start the comment,
    // while "Line two" may stand anywhere after it, which leaves open how the line break is sent.
    ProjectsCheck(saves.size() == 2 && CorlanTestServer::Field(saves[1], "DraftName") == "Second" &&
                      CorlanTestServer::Field(saves[1], "VersionComment").find("Line one") == 0 &&
                      CorlanTestServer::Field(saves[1], "VersionComment").find("Line two") !=
                          std::string::npos,
                  "the sheet sent the comment's two lines and the draft name");

    // Without the server a Save loses the connection and signs out; the next
    // one is saved locally.
    server.Stop();
    // Earlier boxes are dropped, so the comparison below sees only what this one Save brought up.
    boxes.clear();
    TypeInto(pilot, " Wind.");
    RunFileItem(pilot, 5);
    SettleRequests();
    ProjectsCheck(boxes == std::vector<std::string>{"Connection Lost"},
                  "the Save said \"Connection Lost\"");
    ProjectsCheck(!OVCorlanMgr::Get().IsSignedIn(), "and signed out");
    // Read from the manager, because the port is the test server's own and differs from run to
    // run. The same host and port must appear in the window's message.
    const std::string address = OVCorlanMgr::Get().GetHost() + ":" + OVCorlanMgr::Get().GetPort();
    ProjectsCheck(InfoLine() == "Could not connect. The server " + address +
                                    " refused the connection: nothing serves that port.",
                  "the window says why it could not connect (\"" + InfoLine() + "\")");
    ProjectsCheck(window->GetWindow()->windowTitle() == "Orvane Connect (Signed Out)",
                  "titled \"Orvane Connect (Signed Out)\"");
    TypeInto(pilot, " Rain.");
    RunFileItem(pilot, 5);
    // Signed out, this Save is expected to stay local, so handling the pending events is enough
    // and no request is waited for.
    SettleProbeEvents();
    ProjectsCheck(InfoLine() == "Project saved locally",
                  "the next Save: \"Project saved locally\"");
    // The modified mark lets the later Open tell that the local copy has unsent changes. That Open
    // is then expected to send the copy and not overwrite it with a download.
    ProjectsCheck(OVDocumentInfo("Pilot.ovx").IsModified(), "the record is marked modified");
    ProjectsCheck(ReadAll(local).find("Rain.") != std::string::npos, "the copy holds the edit");

    // The server back (on a new port, which the manager reads as it is made).
    restarted = std::make_unique<CorlanTestServer>();
    // Listing version 4 matches the record, which the local save left at 4. The server's copy is
    // thus no newer than the local one when Open is clicked.
    AnswerAsTheServer(*restarted, 4);
    ::setenv(OVCorlanMgr::kPortVariable, restarted->Port().c_str(), 1);
    OVCorlanMgr::SetInstance(new OVCorlanMgr);
    // The item is taken from the untitled script's window, so signing in again does not depend on
    // the Pilot document.
    QAction* signIn = FindProbeMenuItem(untitled, OVCorlanSignInOutCommand::kCommandId);
    signInShown = false;
    AnswerSignIn(signInShown);
    if (signIn) {
        ActivateProbeWindow(untitled);
        PerformMenuItem(*signIn, untitled);
    }
    SettleRequests();
    ProjectsCheck(signInShown && OVCorlanMgr::Get().IsSignedIn(), "signed in again");
    QAction* open = FindProbeMenuItem(untitled, OVOpenCorlanProjectCommand::kCommandId);
    ProjectsCheck(open && ValidateMenuItem(*open, untitled) &&
                      open->text() == "Open Orvane Connect Project...",
                  "File > Open Orvane Connect Project... (6004) is enabled");
    if (open) {
        ActivateProbeWindow(untitled);
        PerformMenuItem(*open, untitled);
        SettleProbeEvents();
    }
    ProjectsCheck(ProjectWindow()->IsVisible(), "it shows the project window");
    // The same click that downloaded the project earlier must now send it, because the record is
    // marked modified.
    OpenFromTheWindow();
    saves = RequestsOf(*restarted, "save document request");
    // The new server's log starts empty, so a single save is expected, not a third. FileVersion 4
    // is the version the offline edits were based on, and "Rain." shows that the edit made while
    // signed out was sent.
    ProjectsCheck(saves.size() == 1 && CorlanTestServer::Field(saves[0], "FileVersion") == "4" &&
                      CorlanTestServer::Field(saves[0], "VersionComment").empty() &&
                      saves[0].find("Rain.") != std::string::npos,
                  "Open sent the changed copy as version 4's successor, without a comment");
    ProjectsCheck(RequestsOf(*restarted, "open file request").empty(), "and downloaded nothing");
    // The mark set by the local save must be cleared by the successful send, or the next Open
    // would send the same copy again.
    ProjectsCheck(!OVDocumentInfo("Pilot.ovx").IsModified(), "the record is clean again");
}

} // namespace

int CorlanProjectsProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("corlan-projects");
    if (home.empty())
        return 2;
    int result = -1;
    {
        // Both servers are declared in this block, ahead of the program run, so they outlive it.
        // The second stays null until DriveProjects creates it.
        CorlanTestServer server;
        std::unique_ptr<CorlanTestServer> restarted;
        AnswerAsTheServer(server, 3);
        ::setenv(OVCorlanMgr::kHostVariable, "127.0.0.1", 1);
        ::setenv(OVCorlanMgr::kPortVariable, server.Port().c_str(), 1);
        // No desktop secret store answers here.
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The environment has to be ready by now: the manager reads host and port when it is made,
        // and the session bus address is removed before any part could look for it.
        InstallProgramParts();
        auto* sockets =
            dynamic_cast<OVCorlanBoostSocketFactory*>(OVCorlanSocketFactory::Instance());
        ProjectsCheck(sockets != nullptr, "the program installed its request workers");
        // The authority is set on the socket factory, not on the manager. It therefore still
        // applies after DriveProjects replaces the manager and connects to the second server.
        if (sockets)
            sockets->SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
        // Every message box is logged and answered with its first button.
        std::vector<std::string> boxes;
        // The presenter answers boxes without showing them, so no modal loop stops the run. It
        // returns null for a box without buttons, and its log is what the "Connection Lost" check
        // reads.
        OMDialogFactory::SetMessageBoxPresenterForTests([&boxes](QMessageBox& box) {
            boxes.push_back(box.text().toStdString());
            const QList<QAbstractButton*> buttons = box.buttons();
            return buttons.isEmpty() ? nullptr : buttons.front();
        });
        static char name[] = "orvane";
        char* programArgv[] = {name, nullptr};
        // Captures by reference are sound here because RunOrvaneProgram returns before the
        // captured locals go out of scope. The exit code is 0 only if no check has failed by the
        // end of the scenario.
        result = RunOrvaneProgram(1, programArgv, [&] {
            DriveProjects(server, restarted, boxes);
            QCoreApplication::exit(ProjectsProbe().Passed() ? 0 : 3);
        });
        // The presenter refers to boxes, a local of this block, so it has to be taken out before
        // the block ends.
        OMDialogFactory::SetMessageBoxPresenterForTests(nullptr);
        RemoveProgramParts();
        ::unsetenv(OVCorlanMgr::kHostVariable);
        ::unsetenv(OVCorlanMgr::kPortVariable);
    }
    // Catches a program that ended with a code of its own as well as the 3 from a failed check. It
    // runs outside the block, when the servers are already gone.
    ProjectsCheck(result == 0,
                  "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return ProjectsProbe().Finish();
}
