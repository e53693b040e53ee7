// The update check in the running program, against an HTTPS server of the
// probe's own on 127.0.0.1 (the program's updater pointed at it, and at the
// probe's certificate authority and release key, through its test seams):
// at start-up the server offers the running 9.0.9 and nothing is asked;
// then it offers 9.0.10, signed, Help > Check for Updates… asks
// with the offer, Install is clicked, and the archive "Orvane9010.cfd" in
// the data folder equals the served one, the installer script inside it
// logged the archive and then the update folder, and "last update check"
// holds the time of the offer. With ORVANE_UPDATE_SHOT set, the offer is
// saved to that image file as it shows.

#include "OMAutoUpdater.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OVAutoUpdater.h"
#include "OVDateText.h"
#include "OVDirectorySpec.h"
#include "OVPreference.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "UpdateArchiveSupport.h"
#include "UpdateTestServer.h"
#include "UpdateTestSigning.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

ProgramProbe& UpdateProbe()
{
    static ProgramProbe probe("update_check");
    return probe;
}

void UpdateCheck(bool condition, const std::string& what)
{
    UpdateProbe().Check(condition, what);
}

std::string UpdateProbeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Answers the program's message boxes while it lives: the first with the
// button of that title, any later one (a failure told) put away, so that the
// probe goes on to fail instead of waiting; every box's text is kept.
class UpdateQuestionAnswerer
{
public:
    explicit UpdateQuestionAnswerer(const QString& button)
    {
        QObject::connect(&mTimer, &QTimer::timeout, [this, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            mAsked.push_back(box->text());
            if (const char* shot = std::getenv("ORVANE_UPDATE_SHOT"); shot && mAsked.size() == 1)
                box->grab().save(QString::fromUtf8(shot));
            bool clicked = false;
            if (mAsked.size() == 1)
                for (QAbstractButton* each : box->buttons())
                    if (!clicked && each->text() == button) {
                        each->click();
                        clicked = true;
                    }
            if (!clicked)
                box->done(0);
        });
        mTimer.start(20);
    }

    std::vector<QString> mAsked;

private:
    QTimer mTimer;
};

// The loop runs until the updater has nothing under way (a minute at most):
// its answers are taken up there.
void SettleUpdater()
{
    SettleProbeEvents();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (OVAutoUpdater::Instance() && OVAutoUpdater::Instance()->IsBusy() &&
           std::chrono::steady_clock::now() < limit)
        QTest::qWait(20);
    SettleProbeEvents();
}

void DriveUpdateCheck(UpdateTestServer& server, const UpdateTestKey& key,
                      const std::string& archive)
{
    SettleUpdater();
    UpdateCheck(server.RequestsFor("/support/newest-version-available").size() == 1,
                "the start-up asked the server for the newest version once");
    UpdateCheck(!QApplication::activeModalWidget(), "offering 9.0.9 asked nothing");
    UpdateCheck(server.RequestsFor("/updaters/MacOVUpdate.cfd").empty(),
                "nothing was fetched at start-up");

    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    QWidget* window = documents.empty() ? nullptr : documents.front()->GetWindowWidget();
    UpdateCheck(window != nullptr, "the untitled script's window is up");
    if (!window)
        return;
    ActivateProbeWindow(window);
    QAction* item = FindProbeMenuItem(window, QStringLiteral("Check for Updates…"));
    UpdateCheck(item && item->isEnabled(), "the Help menu has Check for Updates…, enabled");
    if (!item || !item->isEnabled())
        return;

    server.SetAnswer("/support/newest-version-available",
                     UpdateTestServer::Reply(200, key.Offer("9.0.10", archive)));
    UpdateQuestionAnswerer answerer(QStringLiteral("Install"));
    item->trigger();
    SettleUpdater();

    const QString asked = answerer.mAsked.empty() ? QString() : answerer.mAsked.front();
    UpdateCheck(
        answerer.mAsked.size() == 1,
        "one question was asked, nothing told after it (" + std::to_string(answerer.mAsked.size()) +
            " boxes, the last \"" +
            (answerer.mAsked.empty() ? std::string() : answerer.mAsked.back().toStdString()) +
            "\")");
    UpdateCheck(asked == QStringLiteral("An update is available. Orvane will need to restart "
                                        "after installation.\n\nClick Install to begin "
                                        "installation, or click Cancel."),
                "the offer was asked (it asked \"" + asked.toStdString() + "\")");
    UpdateCheck(server.RequestsFor("/updaters/MacOVUpdate.cfd").size() == 1,
                "Install fetched the archive once");
    std::filesystem::path folder;
    if (OVAutoUpdater* updater = OVAutoUpdater::Instance())
        folder = updater->GetDownloadDirectory().GetPath();
    const std::filesystem::path saved = folder / "Orvane9010.cfd";
    UpdateCheck(!folder.empty() && UpdateProbeFile(saved) == archive,
                "Orvane9010.cfd in " + folder.string() + " equals the served archive");
    const std::filesystem::path update = folder / "OrvaneUpdate";
    const std::string logged = UpdateProbeFile(update / kUpdateArgumentsLogName);
    UpdateCheck(logged == saved.string() + "\n" + update.string() + "\n",
                "the installer logged the archive, then the update folder (it logged \"" + logged +
                    "\")");
    std::string stored;
    OVPreference().GetString(OVAutoUpdater::kLastUpdateCheckPrefKey, stored);
    UpdateCheck(IsIsoTimeText(stored), "\"last update check\" is stored (\"" + stored + "\")");
}

} // namespace

int UpdateCheckProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("update-check");
    if (home.empty())
        return 2;
    const std::string archive = MakeUpdateArchive(20000);
    int result = -1;
    {
        UpdateTestServer server;
        const UpdateTestKey key;
        server.SetAnswer("/support/newest-version-available",
                         UpdateTestServer::Reply(200, "9.0.9"));
        server.SetAnswer("/updaters/MacOVUpdate.cfd", UpdateTestServer::Reply(200, archive));
        OVAutoUpdater::SetDefaultHostsForTests(server.Host());
        static char name[] = "orvane";
        char* programArgv[] = {name, nullptr};
        InstallProgramParts();
        if (auto* updater = dynamic_cast<OMAutoUpdater*>(OVAutoUpdater::Instance())) {
            updater->SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
            updater->SetSigningKeyForTests(key.PublicKey());
        }
        result = RunOrvaneProgram(1, programArgv, [&server, &key, &archive] {
            DriveUpdateCheck(server, key, archive);
            QCoreApplication::exit(UpdateProbe().Passed() ? 0 : 3);
        });
        RemoveProgramParts();
    }
    UpdateCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return UpdateProbe().Finish();
}
