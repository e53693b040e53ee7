// File > Add to Orvane Connect... in the running program, pointed at a TLS
// server of the probe's own on 127.0.0.1: a saved Pilot.ovx is opened, the
// item runs while signed out, the sign-in dialog (with the add message) signs
// in, the sheet names the project "Act 1" with the draft "First"; the server
// logged the add request with "Filename" "Act 1.ovx", the script now stands
// in the Corlan folder under that name, Pilot.ovx is gone, the window reads
// "Act 1.ovx (First)", the writer was told it was added and the project
// window lists it. With ORVANE_CORLAN_SHOT set, the sheet is saved to that image
// file as it shows the title, draft and comment.

#include "CorlanTestServer.h"
#include "OMCommandRouting.h"
#include "OMCorlanAddDialog.h"
#include "OMCorlanSignInDialog.h"
#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSendCommand.h"
#include "OVDirectoryFactory.h"
#include "OVDocumentInfo.h"
#include "OVQuireDocument.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "UpdateTestCertificates.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A function-local static is built on first use, so the checks in DriveAdd, the exit code chosen
// in CorlanAddProbeMain and the final Finish() all work on the same tally.
ProgramProbe& AddProbe()
{
    static ProgramProbe probe("corlan_add");
    return probe;
}

void AddCheck(bool condition, const std::string& what)
{
    AddProbe().Check(condition, what);
}

// findChild matches both the object name and the widget type and searches nested children. A null
// window gives null, so the result of a window lookup can be passed in unchecked.
template <class Widget> Widget* AddChild(QWidget* window, const char* name)
{
    return window ? window->findChild<Widget*>(name) : nullptr;
}

QWidget* AddSheet()
{
    // A dialog with a parent still counts as a top-level widget. The visibility test matters
    // because a closed sheet may still exist as an object, and DriveAdd uses a null result to show
    // that the sheet is gone.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == OMCorlanAddDialog::kObjectName && window->isVisible())
            return window;
    return nullptr;
}

// Once the sign-in dialog is up: its message kept, the name and password
// typed and Sign In clicked; a dialog still open after that is left with
// Work Offline.
void AnswerSignInToAdd(QString& message, bool& shown)
{
    // The timer has to be armed before the menu item runs, so that it can fire in the event loop
    // that serves the dialog. It holds references, so the caller's message and shown must stay
    // alive until the dialog has been answered.
    QTimer::singleShot(20, [&message, &shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        // With no modal window yet, or a different one, the function arms itself again and looks
        // 20 ms later. It sets no limit on the number of tries.
        if (!dialog || dialog->objectName() != OMCorlanSignInDialog::kObjectName) {
            AnswerSignInToAdd(message, shown);
            return;
        }
        // Set only once the right dialog is found. If it never appears, shown stays false and
        // message stays empty, so both checks in DriveAdd fail.
        shown = true;
        if (auto* label = AddChild<QLabel>(dialog, "messageLabel"))
            message = label->text();
        QTest::keyClicks(AddChild<QLineEdit>(dialog, "userField"), "ann");
        QTest::keyClicks(AddChild<QLineEdit>(dialog, "passField"), "pw");
        QTest::mouseClick(AddChild<QPushButton>(dialog, "signInButton"), Qt::LeftButton);
        // qWaitFor keeps processing events, so the login exchange can proceed while this lambda
        // waits up to 15 seconds. Its result is dropped because the visibility is tested again on
        // the next line.
        static_cast<void>(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 15000));
        if (dialog->isVisible())
            QTest::mouseClick(AddChild<QPushButton>(dialog, "workOfflineButton"), Qt::LeftButton);
    });
}

// A copy of the untitled script saved as Pilot.ovx in the home and opened
// from there. The untitled script is kept, as Scratch.ovx: the program quits
// when its last document closes.
OMNSDocument* OpenSavedPilot(const std::filesystem::path& pilot)
{
    OMDocumentController* controller = OMDocumentController::Instance();
    // The list is copied, so opening or saving documents below cannot change it during use. An
    // empty list gives a null untitled, and the function then returns null.
    const std::vector<OMNSDocument*> documents = controller->GetDocuments();
    OMNSDocument* untitled = documents.empty() ? nullptr : documents.front();
    // The order counts: kSaveTo writes Pilot.ovx as a mere copy, and kSaveAs then gives the
    // untitled document its own file, Scratch.ovx. Opening Pilot.ovx afterwards therefore yields a
    // second document. If either save fails, null is returned and the first check in DriveAdd
    // fails.
    if (!untitled ||
        !untitled->SaveToURL(pilot.string(), kNativeDocumentType,
                             OMNSDocument::SaveOperation::kSaveTo) ||
        !untitled->SaveToURL((pilot.parent_path() / "Scratch.ovx").string(), kNativeDocumentType,
                             OMNSDocument::SaveOperation::kSaveAs))
        return nullptr;
    return controller->OpenDocument(pilot.string());
}

// Runs inside the started program, from the callback given to RunOrvaneProgram. Each early return
// guards a pointer the later steps dereference and follows a check that has already failed for it,
// so a shortened run cannot count as passed.
void DriveAdd(CorlanTestServer& server, const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::filesystem::path pilot = home / "Pilot.ovx";
    OMNSDocument* host = OpenSavedPilot(pilot);
    SettleProbeEvents();
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    AddCheck(window && ActivateProbeWindow(window), "the saved Pilot.ovx is open and in front");
    if (!window)
        return;
    QAction* item = FindProbeMenuItem(window, OVQuireDocument::kAddToOnlineProjectCommandId);
    // Validation comes before the text is read below, since validating an item can also update its
    // wording.
    AddCheck(item && ValidateMenuItem(*item, window),
             "the File menu has item 6003, enabled while signed out");
    if (!item)
        return;
    AddCheck(item->text() == "Add to Orvane Connect...",
             "it reads \"Add to Orvane Connect...\" (it reads \"" + item->text().toStdString() +
                 "\")");

    QString message;
    bool shown = false;
    // Armed ahead of PerformMenuItem, because the sign-in dialog comes up as a result of that
    // call.
    AnswerSignInToAdd(message, shown);
    const bool ran = PerformMenuItem(*item, window);
    AddCheck(ran, "the item was carried out");
    SettleProbeEvents();
    AddCheck(shown, "the item opened the sign-in dialog first");
    AddCheck(message == "Sign in to add this script to Orvane Connect.",
             "the dialog says why it asks (it says \"" + message.toStdString() + "\")");
    AddCheck(OVCorlanMgr::Get().IsSignedIn(), "the program is signed in");
    QWidget* sheet = AddSheet();
    AddCheck(sheet != nullptr, "the add sheet followed the sign-in");
    if (!sheet)
        return;
    AddCheck(sheet->parentWidget() == window && sheet->windowModality() == Qt::WindowModal,
             "the sheet is window-modal on the script's window");
    auto* title = AddChild<QLineEdit>(sheet, "projectTitleField");
    AddCheck(title && title->text() == "Pilot", "the sheet proposes the title \"Pilot\"");
    if (!title)
        return;
    // keyClicks adds to what the field already holds, so the proposed "Pilot" is cleared first.
    // The title is then exactly "Act 1", from which the file name "Act 1.ovx" is expected below.
    title->clear();
    QTest::keyClicks(title, "Act 1");
    QTest::keyClicks(AddChild<QLineEdit>(sheet, "draftNameField"), "First");
    AddChild<QPlainTextEdit>(sheet, "commentField")->insertPlainText("The first act.");
    // The picture is taken after the three fields are filled and before Add is clicked, while the
    // sheet is still up.
    if (const char* shot = std::getenv("ORVANE_CORLAN_SHOT"))
        sheet->grab().save(QString::fromUtf8(shot));

    // The message that says it was added is answered with OK.
    std::vector<std::string> told;
    QTimer alerts;
    // This timer repeats, so every message box it meets is logged and closed, not just the first.
    // The cast gives null for the sheet or for no modal window, and such a tick does nothing.
    QObject::connect(&alerts, &QTimer::timeout, [&told] {
        if (auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told.push_back(alert->text().toStdString() + " / " +
                           alert->informativeText().toStdString());
            alert->accept();
        }
    });
    alerts.start(20);
    QTest::mouseClick(AddChild<QPushButton>(sheet, "addButton"), Qt::LeftButton);
    // Three waits follow in order: for the request to finish, for pending events to be handled,
    // and for the message box, which may come up later than the reply. The last wait ends at once
    // if a box was already logged.
    static_cast<void>(QTest::qWaitFor([] { return !OVCorlanSendCommand::IsBusy(); }, 15000));
    SettleProbeEvents();
    static_cast<void>(QTest::qWaitFor([&told] { return !told.empty(); }, 5000));
    alerts.stop();

    const std::vector<std::string> requests = server.Requests();
    std::string add;
    // The search text includes the line breaks and the tab, so it matches a whole Action header
    // and not a stray mention in a body. If several requests match, the last one is kept.
    for (const std::string& request : requests)
        if (request.find("\r\nAction\tadd document request\r\n") != std::string::npos)
            add = request;
    AddCheck(!add.empty(), "the server logged \"add document request\"");
    // One continuous string fixes the order of the three headers, the blank line that ends them
    // and the first "<" of the body. Another header between them, or after VersionComment, would
    // fail the check.
    AddCheck(add.find("\r\nFilename\tAct 1.ovx\r\nDraftName\tFirst\r\n"
                      "VersionComment\tThe first act.\r\n\r\n<") != std::string::npos,
             "after the four headers: Filename \"Act 1.ovx\", DraftName, VersionComment, "
             "then the script's XML");
    const std::filesystem::path moved =
        std::filesystem::path(OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath()) /
        "Act 1.ovx";
    // This check and the next belong together: the new file exists and the old one does not, so
    // the script was moved and not copied.
    AddCheck(std::filesystem::exists(moved), "Act 1.ovx stands in the Corlan folder");
    AddCheck(!std::filesystem::exists(pilot), "Pilot.ovx is gone");
    // host is still the document opened as Pilot.ovx, so the open window must have followed its
    // file. The expected path is normalized first because the two are compared as plain strings.
    AddCheck(host->GetFileURL() == moved.lexically_normal().string(),
             "the window's script is the moved file (" + host->GetFileURL() + ")");
    AddCheck(window->windowTitle().startsWith("Act 1.ovx (First)"),
             "the window reads \"Act 1.ovx (First)\" (it reads \"" +
                 window->windowTitle().toStdString() + "\")");
    // F9 and 1 come from the server's add reply. That reply names no draft, so "First" must have
    // been kept from the sheet.
    const OVDocumentInfo record("Act 1.ovx");
    AddCheck(record.GetFileID() == "F9" && record.GetVersion() == 1 &&
                 record.GetDraftName() == "First",
             "the file's record holds the project's id, version and draft");
    // Comparing the whole list demands exactly one message. A second box, even with the same text,
    // would fail.
    AddCheck(told == std::vector<std::string>{"\"Act 1\" Added Successfully / You can now access "
                                              "\"Act 1\" through the Orvane Connect Project "
                                              "window."},
             "the writer was told \"Act 1\" was added (" + std::to_string(told.size()) +
                 " messages)");
    AddCheck(OVCorlanMgr::Get().HasProject("Act 1.ovx"), "the project list holds Act 1.ovx");
    // File > Show Orvane Connect: the project window lists it.
    if (QAction* show = FindProbeMenuItem(window, 6000)) {
        PerformMenuItem(*show, window);
        SettleProbeEvents();
    }
    QWidget* projects = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "CorlanProjectWindow")
            projects = top;
    auto* table = AddChild<QTableView>(projects, "projectTable");
    QStringList names;
    // A missing window, table or model leaves the list of names empty, so the check below fails
    // without a null being dereferenced.
    for (int row = 0; table && table->model() && row < table->model()->rowCount(); ++row)
        names << table->model()->index(row, 0).data().toString();
    // filter() keeps names that contain "Act 1", so "Act 1.ovx" counts once, while the row for
    // Other.ovx is allowed but not counted.
    AddCheck(projects && projects->isVisible() && names.filter("Act 1").size() == 1,
             "the project window shows and lists Act 1 (it lists \"" +
                 names.join("\", \"").toStdString() + "\")");
    AddCheck(AddSheet() == nullptr, "the sheet is gone");
    // The same menu item that was enabled for Pilot.ovx is validated again, now that its window
    // holds the project's copy.
    AddCheck(!ValidateMenuItem(*item, window), "the item is disabled for the project's copy");
}

} // namespace

int CorlanAddProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("corlan-add");
    if (home.empty())
        return 2;
    int result = -1;
    {
        // The server lives in this inner block, so it outlasts the program run and is gone before
        // the home folder is removed.
        CorlanTestServer server;
        // Each answer is tied to a request's Action. The Content-Length of 3 is the length of the
        // body "yes" and must be changed along with it. The list holds only Other.ovx, so Act
        // 1.ovx can enter it only through the add.
        server.SetAnswer("login request",
                         "Action\tlogin response\r\nProjectList\tF1\tOther.ovx\t3\r\n"
                         "Content-Length\t3\r\n\r\nyes");
        server.SetAnswer("add document request",
                         "Action\tadd document response\r\nFileID\tF9\r\nFileVersion\t1\r\n"
                         "ProjectList\tF1\tOther.ovx\t3\tInsHeadEndRecord. \tF9\tAct 1.ovx\t1\r\n"
                         "Content-Length\t3\r\n\r\nyes");
        ::setenv(OVCorlanMgr::kHostVariable, "127.0.0.1", 1);
        ::setenv(OVCorlanMgr::kPortVariable, server.Port().c_str(), 1);
        // The host and port variables are set before this call because the manager reads them when
        // it is made.
        InstallProgramParts();
        auto* sockets =
            dynamic_cast<OVCorlanBoostSocketFactory*>(OVCorlanSocketFactory::Instance());
        AddCheck(sockets != nullptr, "the program installed its request workers");
        // The probe's server uses a test certificate, so its authority has to be known to the
        // request workers before the program makes its first connection.
        if (sockets)
            sockets->SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
        // The argument list needs writable characters and a closing null pointer, so a char array
        // is used in place of a string literal.
        static char name[] = "orvane";
        char* programArgv[] = {name, nullptr};
        // The callback drives the whole scenario and then ends the event loop. Exit code 3 means a
        // check had failed by then, which separates it from the 2 returned when no home folder
        // could be made.
        result = RunOrvaneProgram(1, programArgv, [&server, &home] {
            DriveAdd(server, home);
            QCoreApplication::exit(AddProbe().Passed() ? 0 : 3);
        });
        RemoveProgramParts();
        ::unsetenv(OVCorlanMgr::kHostVariable);
        ::unsetenv(OVCorlanMgr::kPortVariable);
    }
    // Made after the program has ended, so this check cannot affect the exit code above. It still
    // counts in Finish().
    AddCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return AddProbe().Finish();
}
