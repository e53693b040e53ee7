// The usage-tracking service as a writer's program meets it: the program
// starts with tracking on and starts the real tallywick on its first message,
// Help > Sample Script is used, the program quits. The service's record then
// reads the start with this version, "Sample Script" with the value 0 and the
// stop, and the service ended with status 9 when the program's connection
// closed.

#include "OMCBundle.h"
#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMPreference.h"
#include "OVCorePreferenceKeys.h"
#include "OVUsageTrackingClient.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ServiceProcessSupport.h"
#include "XPCConnection.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QVariant>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

ProgramProbe& ServiceProbe()
{
    static ProgramProbe probe("tallywick_process");
    return probe;
}

void ServiceCheck(bool condition, const std::string& what)
{
    ServiceProbe().Check(condition, what);
}

// The record's lines, each without its time.
std::vector<std::string> ServiceRecord(const std::filesystem::path& record)
{
    std::vector<std::string> lines;
    std::ifstream in(record);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return lines;
}

pid_t sService = -1;

void UseSampleScriptAndQuit(const std::filesystem::path& record)
{
    // The program's start message starts the service; it writes its start.
    QElapsedTimer waited;
    waited.start();
    while ((RunningServices("tallywick").size() != 1 || ServiceRecord(record).empty()) &&
           waited.elapsed() < 8000) {
        SettleProbeEvents();
        QTest::qWait(20);
    }
    const std::vector<pid_t> services = RunningServices("tallywick");
    ServiceCheck(services.size() == 1, "the program's first message started one tallywick");
    if (services.size() == 1)
        sService = services.front();
    ServiceCheck(OVUsageTrackingClient::IsConnected(), "the program is connected to the service");

    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    QWidget* window = documents.empty() ? nullptr : documents.back()->GetWindowWidget();
    ServiceCheck(window && ActivateProbeWindow(window), "the untitled script's window is active");
    QAction* sample = FindProbeMenuItem(window, 1785);
    ServiceCheck(sample && sample->text() == QStringLiteral("Sample Script"),
                 "Help > Sample Script is in the menu bar");
    if (sample && ValidateMenuItem(*sample, window))
        PerformMenuItem(*sample, window);
    SettleProbeEvents();

    QAction* quit = nullptr;
    if (QMenuBar* bar = window ? OMMainMenuBar::FindIn(window) : nullptr)
        for (QAction* item : bar->findChildren<QAction*>())
            if (!item->menu() && GetMenuItemAction(*item) == kTerminateAction)
                quit = item;
    ServiceCheck(quit != nullptr, "File > Quit is there");
    if (quit)
        PerformMenuItem(*quit, window);
    else
        QCoreApplication::exit(3);
}

} // namespace

int TallywickProcessProbeMain(int, char**)
{
    const std::filesystem::path home = MakeProbeHome("tallywick");
    if (home.empty())
        return 2;
    const std::filesystem::path record = home / ".local/share/Orvane/Usage/tallywick.log";
    // The writer ticked "Automatically send anonymous usage data" on an
    // earlier start: tracking is off until then.
    OMPreference::WriteValue(OMCBundle().GetIdentifierString(), kUsageTrackingEnabledPrefKey,
                             QVariant(true));
    AdoptDetachedServices();
    // The built service, as the installed program finds it beside itself.
    XPCConnection::SetServiceProgramFolder(ORVANE_TALLYWICK_FOLDER);

    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [&] { UseSampleScriptAndQuit(record); });
    RemoveProgramParts();
    ServiceCheck(result == 0,
                 "the program answered 0 (it answered " + std::to_string(result) + ")");

    const std::optional<int> status = WaitForServiceExit(sService, std::chrono::milliseconds(5000));
    ServiceCheck(status == std::optional<int>(9),
                 "tallywick ended with status 9 when the program's connection closed");
    const std::vector<std::string> lines = ServiceRecord(record);
    std::ostringstream shown;
    for (const std::string& line : lines)
        shown << "[" << line << "]";
    ServiceCheck(
        lines.size() >= 3 &&
            lines.front().rfind("start\thttps://usage.orvane.org/\t0000000000\t9.0.9\t200\t", 0) ==
                0 &&
            std::find(lines.begin(), lines.end(), "event\tSample Script\t0") != lines.end() &&
            lines.back() == "stop",
        "the record reads the start with 9.0.9 and 200, \"Sample Script\" with 0 and the stop (" +
            shown.str() + ")");
    EndRunningServices("tallywick");
    XPCConnection::SetServiceProgramFolder(std::string());
    RemoveProbeHome(home);
    return ServiceProbe().Finish();
}
