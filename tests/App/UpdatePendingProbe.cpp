// The start-up update check in the running program against a server on 127.0.0.1 that takes the
// connection and never says a word (the program's updater pointed at it through its test seam),
// the check's deadline the program's own 30 seconds: the untitled window comes up at once and is
// drawn before the check starts, a timer keeps its beat and the keys typed land in the script
// while the check still waits; Quit then ends the program at once, the check with it. With
// ORVANE_UPDATE_PENDING_HOLD set to a number of seconds, the program waits that long with the
// check pending before it types, so that a writer can type into it on a display of their own.

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OVAutoUpdater.h"
#include "OVDocumentRangeSpec.h"
#include "OVSPText.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using PendingClock = std::chrono::steady_clock;

ProgramProbe& PendingProbe()
{
    static ProgramProbe probe("update_pending");
    return probe;
}

void PendingCheck(bool condition, const std::string& what)
{
    PendingProbe().Check(condition, what);
}

long long PendingMilliseconds(PendingClock::duration span)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
}

bool PendingCheckRuns()
{
    const OVAutoUpdater* updater = OVAutoUpdater::Instance();
    return updater && updater->IsBusy();
}

// Notes whether the check had started when the window's first paint began.
class FirstPaintNote : public QObject
{
public:
    explicit FirstPaintNote(QWidget* window)
    {
        if (window)
            window->installEventFilter(this);
    }

    bool mPainted = false;
    bool mCheckRanAtPaint = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !mPainted) {
            mPainted = true;
            mCheckRanAtPaint = PendingCheckRuns();
        }
        return false;
    }
};

void DrivePendingCheck(PendingClock::time_point started)
{
    const long long upAfter = PendingMilliseconds(PendingClock::now() - started);
    PendingCheck(upAfter < 20000, "the program was up " + std::to_string(upAfter) +
                                      " ms after its start, not held by the check");

    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* document = documents.empty() ? nullptr : documents.front();
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    // The check starts once the untitled window has been drawn.
    const FirstPaintNote paint(window);
    PendingCheck(QTest::qWaitFor(PendingCheckRuns, 10000),
                 "the start-up check waits for the server");
    PendingCheck(paint.mPainted && !paint.mCheckRanAtPaint,
                 "the check started after the window's first paint, not before it");
    PendingCheck(window && ActivateProbeWindow(window), "the untitled script's window is active");
    QWidget* view = window ? FindProbeWidget<OMQuireTextView>(window) : nullptr;
    OVSPText* text = ProbeScriptText(document);
    PendingCheck(view && text, "the script's window has a text view");
    if (!view || !text)
        return;
    view->setFocus();

    if (const char* hold = std::getenv("ORVANE_UPDATE_PENDING_HOLD"))
        QTest::qWait(std::atoi(hold) * 1000);

    QTest::keyClicks(view, "Hi there");
    // A writer's pause: the loop goes round, a timer keeps its beat.
    int ticks = 0;
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout, [&ticks] { ++ticks; });
    beat.start(10);
    QTest::qWait(500);
    beat.stop();
    // A scene heading (where the untitled script starts) is in capitals.
    const std::string typed = text->GetText(OVDocumentRangeSpec(), true, false);
    std::string capitals = typed;
    for (char& each : capitals)
        each = static_cast<char>(std::toupper(static_cast<unsigned char>(each)));
    PendingCheck(capitals.find("HI THERE") != std::string::npos,
                 "the keys landed in the script (it reads \"" + typed + "\")");
    PendingCheck(ticks >= 5,
                 "a timer kept its beat (" + std::to_string(ticks) + " ticks in 0.5 s)");
    PendingCheck(PendingCheckRuns(), "the check still waits after the typing");
}

} // namespace

int UpdatePendingProbeMain(int /*argc*/, char** /*argv*/)
{
    const PendingClock::time_point started = PendingClock::now();
    const std::filesystem::path home = MakeProbeHome("update-pending");
    if (home.empty())
        return 2;
    int result = -1;
    {
        // Takes connections (the system completes them) and never answers.
        boost::asio::io_context context;
        boost::asio::ip::tcp::acceptor silent(
            context, boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
        OVAutoUpdater::SetDefaultHostsForTests("127.0.0.1:" +
                                               std::to_string(silent.local_endpoint().port()));
        static char name[] = "orvane";
        char* programArgv[] = {name, nullptr};
        InstallProgramParts();
        PendingClock::time_point quitting = PendingClock::now();
        result = RunOrvaneProgram(1, programArgv, [&started, &quitting] {
            DrivePendingCheck(started);
            quitting = PendingClock::now();
            QCoreApplication::exit(PendingProbe().Passed() ? 0 : 3);
        });
        const long long ending = PendingMilliseconds(PendingClock::now() - quitting);
        PendingCheck(ending < 10000, "the program ended " + std::to_string(ending) +
                                         " ms after Quit, the check still waiting");
        PendingCheck(!PendingCheckRuns(), "the check ended with the program");
        RemoveProgramParts();
    }
    PendingCheck(result == 0,
                 "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return PendingProbe().Finish();
}
