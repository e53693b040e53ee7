// File > Sign In to Orvane Connect... in the running program, pointed at a
// TLS server of the probe's own on 127.0.0.1 (through ORVANE_CORLAN_HOST and
// ORVANE_CORLAN_PORT, and the workers' test seam for the probe's authority):
// the dialog signs in, the server logged the four headers in order, the item
// then reads "Sign Out of Orvane Connect" and signs out; with the server
// stopped, signing in again shows "Unable to connect". With ORVANE_CORLAN_SHOT
// set, the dialog is saved to that image file as it shows the failure.

#include "CorlanTestServer.h"
#include "OMCommandRouting.h"
#include "OMCorlanSignInDialog.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSignInOutCommand.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "UpdateTestCertificates.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

ProgramProbe& CorlanProbe()
{
    static ProgramProbe probe("corlan_sign_in");
    return probe;
}

void CorlanCheck(bool condition, const std::string& what)
{
    CorlanProbe().Check(condition, what);
}

template <class Widget> Widget* DialogChild(QWidget* dialog, const char* name)
{
    return dialog ? dialog->findChild<Widget*>(name) : nullptr;
}

// Once the sign-in dialog is up: the name and password typed, Sign In
// clicked, then the dialog's status once it is no longer "Connecting..."
// (kept in status); a dialog still open after that is left with Work
// Offline.
void AnswerSignInDialog(QString& status, bool& shown)
{
    QTimer::singleShot(20, [&status, &shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->objectName() != OMCorlanSignInDialog::kObjectName) {
            AnswerSignInDialog(status, shown);
            return;
        }
        shown = true;
        QTest::keyClicks(DialogChild<QLineEdit>(dialog, "userField"), "ann");
        QTest::keyClicks(DialogChild<QLineEdit>(dialog, "passField"), "pw");
        QTest::mouseClick(DialogChild<QPushButton>(dialog, "signInButton"), Qt::LeftButton);
        auto* line = DialogChild<QLabel>(dialog, "status");
        const bool settled = QTest::qWaitFor(
            [&] { return !dialog->isVisible() || line->text() != "Connecting..."; }, 15000);
        status = !settled              ? QStringLiteral("(still connecting)")
                 : dialog->isVisible() ? line->text()
                                       : QString();
        if (!dialog->isVisible())
            return;
        if (const char* shot = std::getenv("ORVANE_CORLAN_SHOT"))
            dialog->grab().save(QString::fromUtf8(shot));
        QTest::mouseClick(DialogChild<QPushButton>(dialog, "workOfflineButton"), Qt::LeftButton);
    });
}

void DriveSignIn(CorlanTestServer& server)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    QWidget* window = documents.empty() ? nullptr : documents.front()->GetWindowWidget();
    CorlanCheck(window && ActivateProbeWindow(window), "the untitled script's window is active");
    QAction* item = FindProbeMenuItem(window, OVCorlanSignInOutCommand::kCommandId);
    CorlanCheck(item && ValidateMenuItem(*item, window), "the File menu has item 6002, enabled");
    if (!item)
        return;
    CorlanCheck(item->text() == "Sign In to Orvane Connect...",
                "it reads \"Sign In to Orvane Connect...\" (it reads \"" +
                    item->text().toStdString() + "\")");

    QString status;
    bool shown = false;
    AnswerSignInDialog(status, shown);
    PerformMenuItem(*item, window);
    SettleProbeEvents();
    CorlanCheck(shown, "the item opened the sign-in dialog");
    CorlanCheck(OVCorlanMgr::Get().IsSignedIn() && OVCorlanMgr::Get().GetUserName() == "ann",
                "the program is signed in as ann");
    const std::vector<std::string> requests = server.Requests();
    CorlanCheck(requests.size() == 1 && requests[0] ==
                                            "Username\tann\r\nPassword\tpw\r\nContent-Length\t0\r\n"
                                            "Action\tlogin request\r\n\r\n",
                "the server logged Username, Password, Content-Length and Action in order");
    ValidateMenuItem(*item, window);
    CorlanCheck(item->text() == "Sign Out of Orvane Connect",
                "the item reads text 61601 (it reads \"" + item->text().toStdString() + "\")");

    PerformMenuItem(*item, window);
    SettleProbeEvents();
    CorlanCheck(!OVCorlanMgr::Get().IsSignedIn(), "Sign Out signed the program out");
    ValidateMenuItem(*item, window);
    CorlanCheck(item->text() == "Sign In to Orvane Connect...", "the item reads Sign In again");

    server.Stop();
    status.clear();
    shown = false;
    AnswerSignInDialog(status, shown);
    PerformMenuItem(*item, window);
    SettleProbeEvents();
    CorlanCheck(shown && status == "Unable to connect",
                "with the server stopped the dialog shows \"Unable to connect\" (it shows \"" +
                    status.toStdString() + "\")");
    CorlanCheck(!OVCorlanMgr::Get().IsSignedIn(), "the program stays signed out");
}

} // namespace

int CorlanSignInProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("corlan-sign-in");
    if (home.empty())
        return 2;
    int result = -1;
    {
        CorlanTestServer server;
        server.SetAnswer("login request",
                         "Action\tlogin response\r\nProjectList\tF1\tPilot.ovx\t3\r\n"
                         "Content-Length\t3\r\n\r\nyes");
        ::setenv(OVCorlanMgr::kHostVariable, "127.0.0.1", 1);
        ::setenv(OVCorlanMgr::kPortVariable, server.Port().c_str(), 1);
        InstallProgramParts();
        auto* sockets =
            dynamic_cast<OVCorlanBoostSocketFactory*>(OVCorlanSocketFactory::Instance());
        CorlanCheck(sockets != nullptr, "the program installed its request workers");
        if (sockets)
            sockets->SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
        static char name[] = "orvane";
        char* programArgv[] = {name, nullptr};
        result = RunOrvaneProgram(1, programArgv, [&server] {
            DriveSignIn(server);
            QCoreApplication::exit(CorlanProbe().Passed() ? 0 : 3);
        });
        RemoveProgramParts();
        ::unsetenv(OVCorlanMgr::kHostVariable);
        ::unsetenv(OVCorlanMgr::kPortVariable);
    }
    CorlanCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return CorlanProbe().Finish();
}
