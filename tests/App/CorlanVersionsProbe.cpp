// A project's version history in the running program, against a TLS server
// of the probe's own on 127.0.0.1 holding "Pilot.ovx" at versions 1 to 3
// (draft "Second" on 2): signed in, the project window's View History shows
// the three versions; version 2 opens read-only; version 1 becomes the
// current draft through its sheet (the request sent, the list asked again,
// the local copy downloaded); versions 1 and 3 are compared into a new
// window whose text shows the differing words in the comparison's red and
// blue; File > Version History... of the project's window shows the same
// window. With ORVANE_CORLAN_SHOT set, the history window is saved to that
// image file.

#include "CorlanTestServer.h"
#include "DocumentKinds.h"
#include "OMCommandRouting.h"
#include "OMCorlanDialog.h"
#include "OMCorlanSignInDialog.h"
#include "OMCorlanVersionHistoryDialog.h"
#include "OMCorlanVersionHistoryDialogController.h"
#include "OMDialogFactory.h"
#include "OMDocument.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMSaveWithCommentDlg.h"
#include "OVColor.h"
#include "OVCompareDocument.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanCommand.h"
#include "OVCorlanDialogFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanShowVersionHistoryCommand.h"
#include "OVCorlanSignInOutCommand.h"
#include "OVCorlanVersionHistoryDialogFactory.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVFontDesc.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "UpdateTestCertificates.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The words are joined into the XML as they stand, so they must hold no markup characters such as
// & or <. The result is a whole script of one Action paragraph, used both as a download's body and
// as the text the program then opens.
std::string VersionScript(const char* words)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<Orvane Version=\"2\" DocumentType=\"Script\" Template=\"No\"><Content>"
                       "<Paragraph Type=\"Action\"><Text>") +
           words + "</Text></Paragraph></Content></Orvane>";
}

// The three sentences differ only in their last noun. DriveVersions tells the versions apart by
// "pier", "beach" and "dock" and takes "pilot" as text common to all, so a change here has to be
// made in its checks too.
const char* const kFirst = "The pilot opens on a pier.";
const char* const kSecond = "The pilot opens on a beach.";
const char* const kThird = "The pilot opens on a dock.";

// Built on the first call and shared from then on, so the checks made inside the running program
// and those made after it has ended add to one result.
ProgramProbe& VersionsProbe()
{
    static ProgramProbe probe("corlan_versions");
    return probe;
}

void VersionsCheck(bool condition, const std::string& what)
{
    VersionsProbe().Check(condition, what);
}

// Gives null for a null window, and also when no child has both this name and this widget type.
template <class Widget> Widget* VersionsChild(QWidget* window, const char* name)
{
    return window ? window->findChild<Widget*>(name) : nullptr;
}

// Loads every answer before the program starts. The answers are fixed: the version list keeps its
// three rows even after the project has moved on to version 4, and the last row count in
// DriveVersions relies on that.
void AnswerAsTheVersionServer(CorlanTestServer& server)
{
    server.SetAnswer(
        "login request",
        CorlanTestServer::Wire({{"Action", "login response"},
                                {"ProjectList", "F1\tPilot.ovx\t3\t2024-03-03 13:05:00"}},
                               "yes"));
    // One line per version, newest first, with tabs between number, draft name, comment and date.
    // Versions 3 and 1 have an empty draft name, hence the two tabs in a row; only version 2 fills
    // it, with "Second".
    server.SetAnswer("update version list request",
                     CorlanTestServer::Wire({{"Action", "update version list response"}},
                                            "3\t\tThird pass\t2024-03-03 13:05:00\r\n"
                                            "2\tSecond\tSecond pass\t2024-03-02 10:00:00\r\n"
                                            "1\t\tFirst pass\t2024-03-01 09:00:00"));
    const struct
    {
        const char* version;
        const char* words;
    } versions[] = {{"1", kFirst}, {"2", kSecond}, {"3", kThird}};
    // All three downloads carry the same Action, so the answer is picked by the FileVersion field
    // as well: a request for version 2 gets the "beach" script.
    for (const auto& v : versions)
        server.SetAnswerWhen(
            "download file at version request", "FileVersion", v.version,
            CorlanTestServer::Wire({{"Action", "download file at version response"}},
                                   VersionScript(v.words)));
    // Making version 1 current yields a new version 4 rather than a return to 1. The answer to
    // "open file request" below matches: FileVersion 4 with version 1's words.
    server.SetAnswer(
        "set version as current request",
        CorlanTestServer::Wire({{"Action", "set version as current response"},
                                {"ProjectList", "F1\tPilot.ovx\t4\t2024-03-04 09:30:00"}},
                               "yes"));
    server.SetAnswer("open file request", CorlanTestServer::Wire({{"Action", "open file response"},
                                                                  {"Filename", "Pilot.ovx"},
                                                                  {"FileVersion", "4"}},
                                                                 VersionScript(kFirst)));
}

// Filters the server's whole log, in the order logged. The counts therefore add up over the run,
// and a caller compares with the total so far, not with what its last step sent.
std::vector<std::string> VersionRequestsOf(const CorlanTestServer& server,
                                           const std::string& action)
{
    std::vector<std::string> found;
    for (const std::string& request : server.Requests())
        if (CorlanTestServer::Field(request, "Action") == action)
            found.push_back(request);
    return found;
}

// Looks for the dialog after 20 ms and arms itself again until the active modal widget is the
// sign-in dialog, leaving shown false as long as none appears. The timer writes through the
// reference, so shown must outlive it. Unlike a wait in place, this returns at once, and the
// caller can go on to open the dialog.
void SignInAsAnn(bool& shown)
{
    QTimer::singleShot(20, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != OMCorlanSignInDialog::kObjectName) {
            SignInAsAnn(shown);
            return;
        }
        shown = true;
        QTest::keyClicks(VersionsChild<QLineEdit>(dialog, "userField"), "ann");
        QTest::keyClicks(VersionsChild<QLineEdit>(dialog, "passField"), "pw");
        QTest::mouseClick(VersionsChild<QPushButton>(dialog, "signInButton"), Qt::LeftButton);
    });
}

// Waits up to 15 seconds for the send command to be idle, then lets the pending events run so that
// windows and lists catch up. False means it was still busy at the end of the wait; callers here
// rely on their next check to show that.
bool SettleVersionRequests()
{
    const bool idle = QTest::qWaitFor([] { return !OVCorlanSendCommand::IsBusy(); }, 15000);
    SettleProbeEvents();
    return idle;
}

// Null when there is no factory, when it finds no dialog, or when the dialog is of another class.
OMCorlanVersionHistoryDialog* HistoryWindow()
{
    OVCorlanVersionHistoryDialogFactory* factory = OVCorlanVersionHistoryDialogFactory::Instance();
    return factory ? dynamic_cast<OMCorlanVersionHistoryDialog*>(factory->FindDialog()) : nullptr;
}

// Rows are positions in the table, not version numbers: with the list newest first, row 0 is
// version 3 and row 2 is version 1. The old selection is cleared first because the Select flag
// only adds; the Rows flag widens each column 0 index to its full row.
void SelectRows(OMCorlanVersionHistoryDialog& history, const std::vector<int>& rows)
{
    QTableView* table = history.GetController().GetTableView();
    table->selectionModel()->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Brings the history window to the front before the click and returns only after the requests it
// caused have settled, so the caller can look at the server's log straight away. A null button is
// passed over, and the checks that follow then fail.
void Click(OMCorlanVersionHistoryDialog& history, QPushButton* button)
{
    if (!button)
        return;
    ActivateProbeWindow(history.GetWindow());
    QTest::mouseClick(button, Qt::LeftButton);
    SettleVersionRequests();
}

// The open document of the title, or null.
OMNSDocument* DocumentTitled(const std::string& title)
{
    // Closed documents are skipped and the title must match exactly; the first match is returned.
    for (OMNSDocument* document : OMDocumentController::Instance()->GetDocuments())
        if (!document->IsClosed() && document->GetOMDocument() &&
            document->GetOMDocument()->GetTitle() == title)
            return document;
    return nullptr;
}

// A null document, or one that holds no script, gives an empty string, so a search in it finds
// nothing and the check fails without a crash.
std::string ScriptText(OMNSDocument* document)
{
    OVSPDocument* script = document ? GetOVSPDocument(*document) : nullptr;
    return script ? script->GetSPText()->GetText(OVDocumentRangeSpec(), false, true)
                  : std::string();
}

// The word in the text coloured as the comparison marks it.
bool WordIs(OMNSDocument* document, const std::string& word, const OVColor& color, bool struck)
{
    OVSPDocument* script = document ? GetOVSPDocument(*document) : nullptr;
    if (!script)
        return false;
    OVSPText& text = *script->GetSPText();
    const std::string all = text.GetText(OVDocumentRangeSpec(), false, true);
    // The first match counts, and case matters. The offset is in bytes and is used as a document
    // position, which agrees because the scripts are plain ASCII. In kFirst alone, "pier" would be
    // found at 21 and the range would be 21 to 25.
    const std::size_t at = all.find(word);
    if (at == std::string::npos)
        return false;
    const int start = static_cast<int>(at);
    const int end = start + static_cast<int>(word.size());
    const OVFontDesc font = text.GetFontDesc(OVRangeSpec(start, end));
    // The strikeout bit has to equal struck either way, so a struck word also fails when struck is
    // false. A range without a valid text colour fails whatever its colour value.
    return font.IsTextColorValid() && font.GetTextColor() == color &&
           ((font.GetStyle() & OVCompareDocument::kStrikeoutStyle) != 0) == struck;
}

// A file that cannot be opened gives an empty string, which the caller's search for a word then
// reports as a failed check.
std::string ReadWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Runs inside the program's event loop, and each step builds on the one before: signing in fills
// the project window, its selected row leads to the history, and making version 1 current brings
// the local copy whose window the last step uses. When a window or button needed later is missing,
// it returns early, after the failed check has been noted.
void DriveVersions(CorlanTestServer& server)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    QWidget* untitled = documents.empty() ? nullptr : documents.front()->GetWindowWidget();
    VersionsCheck(untitled && ActivateProbeWindow(untitled), "the untitled script is active");
    QAction* history = FindProbeMenuItem(untitled, OVCorlanShowVersionHistoryCommand::kCommandId);
    VersionsCheck(history && history->text() == "Version History..." &&
                      !ValidateMenuItem(*history, untitled),
                  "File > Version History... (6001) is there, disabled for a script that is no "
                  "project");
    QAction* show = FindProbeMenuItem(untitled, OVCorlanCommand::kCommandId);
    if (!show || !history)
        return;

    // Armed before the item is performed, so the answer is already waiting when the modal dialog
    // comes up. The item is the project window's own; performed while signed out, it asks for the
    // sign-in first.
    bool signInShown = false;
    SignInAsAnn(signInShown);
    PerformMenuItem(*show, untitled);
    SettleVersionRequests();
    VersionsCheck(signInShown && OVCorlanMgr::Get().IsSignedIn(), "signed in as ann");
    OVCorlanDialogFactory* projects = OVCorlanDialogFactory::Instance();
    auto* projectWindow = projects ? dynamic_cast<OMCorlanDialog*>(projects->GetDialog()) : nullptr;
    VersionsCheck(projectWindow && projectWindow->IsVisible(), "the project window shows");
    if (!projectWindow)
        return;

    // View History of the selected project.
    projectWindow->GetTableView()->selectRow(0);
    auto* viewHistory = VersionsChild<QPushButton>(projectWindow->GetWindow(), "viewHistoryButton");
    VersionsCheck(viewHistory && viewHistory->isVisible() && viewHistory->isEnabled() &&
                      viewHistory->text() == "View History",
                  "the project window's View History is offered for the selected row");
    if (!viewHistory)
        return;
    QTest::mouseClick(viewHistory, Qt::LeftButton);
    SettleVersionRequests();
    OMCorlanVersionHistoryDialog* window = HistoryWindow();
    VersionsCheck(window && window->GetWindow()->isVisible(), "the version history shows");
    if (!window)
        return;
    VersionsCheck(window->GetWindow()->windowTitle() == "Pilot.ovx Version History",
                  "titled \"Pilot.ovx Version History\"");
    // This model pointer is used again at the very end to count the rows, so the table has to keep
    // the same model throughout. Column 0 is the number, 1 the draft name and 2 the comment.
    QAbstractItemModel* rows = window->GetController().GetTableView()->model();
    VersionsCheck(rows->rowCount() == 3 && rows->index(0, 0).data().toString() == "3" &&
                      rows->index(1, 1).data().toString() == "Second" &&
                      rows->index(2, 2).data().toString() == "First pass",
                  "it lists versions 3, 2 (draft Second) and 1");
    const std::vector<std::string> asked = VersionRequestsOf(server, "update version list request");
    VersionsCheck(asked.size() == 1 && CorlanTestServer::Field(asked[0], "FileID") == "F1",
                  "the list was asked for with FileID F1");
    if (const char* shot = std::getenv("ORVANE_CORLAN_SHOT")) {
        // Selects two rows for the picture only. The next SelectRows clears them, so the run goes
        // the same way with or without the image.
        SelectRows(*window, {0, 2});
        SettleProbeEvents();
        VersionsCheck(window->GetWindow()->grab().save(QString::fromUtf8(shot)),
                      "the history window was pictured");
    }

    // Version 2, read-only.
    SelectRows(*window, {1});
    Click(*window, window->GetController().GetViewReadOnlyButton());
    const std::vector<std::string> downloads =
        VersionRequestsOf(server, "download file at version request");
    VersionsCheck(downloads.size() == 1 &&
                      CorlanTestServer::Field(downloads[0], "Filename") == "Pilot.ovx" &&
                      CorlanTestServer::Field(downloads[0], "FileVersion") == "2",
                  "View Read-Only sent the download of version 2");
    OMNSDocument* viewed = DocumentTitled("Pilot.ovx v.#2 Second (Read Only)");
    VersionsCheck(viewed != nullptr,
                  "a window titled \"Pilot.ovx v.#2 Second (Read Only)\" opened");
    VersionsCheck(ScriptText(viewed).find("beach") != std::string::npos,
                  "it holds version 2's text");
    // The empty file path also keeps this window out of the later search for the local copy, which
    // goes by file name.
    VersionsCheck(viewed && viewed->GetFileURL().empty(), "it is untitled, bound to no file");

    // Version 1 made the current draft through its sheet.
    SelectRows(*window, {2});
    Click(*window, window->GetController().GetMakeCurrentButton());
    // Click has returned with the sheet still open, so it can be looked up as a child of the
    // history window and answered directly, without a timer like the one for signing in.
    QDialog* sheet = window->GetWindow()->findChild<QDialog*>(OMSaveWithCommentDlg::kObjectName);
    VersionsCheck(sheet && sheet->isVisible() &&
                      sheet->windowTitle() == "Set as Current Draft with Comment",
                  "the sheet \"Set as Current Draft with Comment\" hangs on the history");
    if (!sheet)
        return;
    // The default button accepts the sheet with its comment untouched. The text expected below is
    // therefore the sheet's own opening, "Set as current draft from version #1. ", followed by
    // version 1's comment from the list, "First pass".
    QTest::mouseClick(VersionsChild<QPushButton>(sheet, "defaultButton"), Qt::LeftButton);
    SettleVersionRequests();
    // One click sets off several requests: the change, the list and the download. The second wait
    // covers a request that starts only while the first wait is running its last events.
    SettleVersionRequests();
    const std::vector<std::string> current =
        VersionRequestsOf(server, "set version as current request");
    VersionsCheck(current.size() == 1 &&
                      CorlanTestServer::Field(current[0], "FileVersion") == "1" &&
                      CorlanTestServer::Field(current[0], "VersionComment") ==
                          "Set as current draft from version #1. First pass",
                  "\"set version as current request\" sent version 1 with the prefilled comment");
    // Two in all: one from View History and one after the change of draft.
    VersionsCheck(VersionRequestsOf(server, "update version list request").size() == 2,
                  "the version list was asked for again");
    VersionsCheck(VersionRequestsOf(server, "open file request").size() == 1,
                  "the project's current version was downloaded");
    // The file name is appended with no separator, so the directory's path has to end in one.
    const std::filesystem::path local =
        OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath() + std::string("Pilot.ovx");
    // Only version 1's script has "pier", so finding it shows that the download's text reached the
    // disk.
    VersionsCheck(ReadWhole(local).find("pier") != std::string::npos,
                  "into the local copy, which now holds version 1's text");

    // Versions 1 and 3 compared: the one further down comes first.
    SelectRows(*window, {0, 2});
    QPushButton* compare = window->GetController().GetCompareVersionsButton();
    VersionsCheck(compare->isEnabled() &&
                      !window->GetController().GetViewReadOnlyButton()->isEnabled(),
                  "two rows enable Compare Versions alone");
    Click(*window, compare);
    SettleVersionRequests();
    OMNSDocument* comparison = DocumentTitled("Pilot.ovx version comparison");
    VersionsCheck(comparison != nullptr, "a window titled \"Pilot.ovx version comparison\" opened");
    // Colour channels run to 0xFFFF. A word found only in the older version is red and struck out,
    // one found only in the newer is blue and not struck, and "pilot", being in both, stays black.
    VersionsCheck(WordIs(comparison, "pier", OVColor(0xFFFF, 0, 0), true),
                  "version 1's \"pier\" is red and struck out");
    VersionsCheck(WordIs(comparison, "dock", OVColor(0, 0, 0xFFFF), false),
                  "version 3's \"dock\" is blue");
    VersionsCheck(WordIs(comparison, "pilot", OVColor(0, 0, 0), false), "common text is black");

    // File > Version History... of the project's own window.
    window->GetWindow()->hide();
    OMNSDocument* copy = nullptr;
    // Looks for the open document whose file is named "Pilot.ovx"; titles would not do, as the
    // read-only view and the comparison start with the same name. Should several match, the last
    // is taken.
    for (OMNSDocument* document : OMDocumentController::Instance()->GetDocuments())
        if (!document->IsClosed() &&
            std::filesystem::path(document->GetFileURL()).filename() == "Pilot.ovx")
            copy = document;
    VersionsCheck(copy != nullptr, "the downloaded copy is open");
    QWidget* copyWindow = copy ? copy->GetWindowWidget() : nullptr;
    QAction* item =
        copyWindow ? FindProbeMenuItem(copyWindow, OVCorlanShowVersionHistoryCommand::kCommandId)
                   : nullptr;
    VersionsCheck(item && ActivateProbeWindow(copyWindow) && ValidateMenuItem(*item, copyWindow),
                  "File > Version History... is enabled for the project's window");
    if (!item)
        return;
    PerformMenuItem(*item, copyWindow);
    SettleVersionRequests();
    // The window was hidden above, so its being visible now is the menu item's doing. Testing the
    // pointer obtained earlier shows that the existing window was used, not a second one.
    VersionsCheck(window->GetWindow()->isVisible() &&
                      window->GetWindow()->windowTitle() == "Pilot.ovx Version History" &&
                      rows->rowCount() == 3,
                  "it shows the same window for Pilot.ovx, listed again");
}

} // namespace

// Returns 2 when no home directory could be made, otherwise what the probe's Finish gives. The
// inner block ends the server's life before the home is removed.
int CorlanVersionsProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("corlan-versions");
    if (home.empty())
        return 2;
    int result = -1;
    {
        CorlanTestServer server;
        // The answers and the environment are in place before the program's parts are installed,
        // so nothing can ask for the host, the port or a reply too early. The port is read from
        // the server because the server holds it.
        AnswerAsTheVersionServer(server);
        ::setenv(OVCorlanMgr::kHostVariable, "127.0.0.1", 1);
        ::setenv(OVCorlanMgr::kPortVariable, server.Port().c_str(), 1);
        // No desktop secret store answers here.
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        InstallProgramParts();
        // The cast gives null if another kind of factory is installed. The probe's certificate
        // authority has to be handed over before the first connection, or the workers would have
        // no ground to accept the test server's certificate.
        auto* sockets =
            dynamic_cast<OVCorlanBoostSocketFactory*>(OVCorlanSocketFactory::Instance());
        VersionsCheck(sockets != nullptr, "the program installed its request workers");
        if (sockets)
            sockets->SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
        // Every message box is logged and answered with its first button.
        std::vector<std::string> boxes;
        // Answering at once keeps a box from holding up the run. Its text is kept instead, and the
        // check after DriveVersions fails if there was one. A box without buttons is answered with
        // null.
        OMDialogFactory::SetMessageBoxPresenterForTests([&boxes](QMessageBox& box) {
            boxes.push_back(box.text().toStdString());
            const QList<QAbstractButton*> buttons = box.buttons();
            return buttons.isEmpty() ? nullptr : buttons.front();
        });
        // A writable array, since argv takes char* and not const char*; static, so that it
        // outlasts the application object that refers to it. The list ends in null, as argv must.
        static char name[] = "orvane";
        char* programArgv[] = {name, nullptr};
        // The callback has to end the event loop itself, with 0 when all checks passed and 3 when
        // one failed; that code is what the check on result looks at below.
        result = RunOrvaneProgram(1, programArgv, [&] {
            DriveVersions(server);
            VersionsCheck(boxes.empty(), "no message box came up");
            QCoreApplication::exit(VersionsProbe().Passed() ? 0 : 3);
        });
        // The presenter refers to boxes, so it is taken out before that vector goes out of scope
        // at the end of the block.
        OMDialogFactory::SetMessageBoxPresenterForTests(nullptr);
        RemoveProgramParts();
        ::unsetenv(OVCorlanMgr::kHostVariable);
        ::unsetenv(OVCorlanMgr::kPortVariable);
    }
    VersionsCheck(result == 0,
                  "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return VersionsProbe().Finish();
}
