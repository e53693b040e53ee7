#include "OMFirstPaintReport.h"

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMOrvaneApplication.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

namespace {

std::chrono::steady_clock::time_point& ProgramStart()
{
    static std::chrono::steady_clock::time_point sStart = std::chrono::steady_clock::now();
    return sStart;
}

// The milliseconds since the kernel started this process, so that the
// loading of the libraries and the static initialisers before main count
// too; the start is known to the kernel's tick (10 ms here). Negative when
// the system does not tell.
double MillisecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string text;
    std::getline(stat, text);
    // The command name, in brackets, may hold blanks: the fields after it
    // count from the state, field 3; the start time is field 22.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 1));
    std::string skipped;
    for (int field = 3; field < 22; ++field)
        fields >> skipped;
    unsigned long long ticks = 0;
    timespec now{};
    const long hertz = ::sysconf(_SC_CLK_TCK);
    if (!(fields >> ticks) || hertz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return -1;
    const double sinceBoot =
        static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    return sinceBoot - static_cast<double>(ticks) * 1e3 / static_cast<double>(hertz);
}

// The processor time this thread has used: what the start-up costs apart
// from waiting for a busy machine.
double MainThreadMilliseconds()
{
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0)
        return 0;
    const auto micro = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_usec);
    };
    return (micro(usage.ru_utime) + micro(usage.ru_stime)) / 1000;
}

bool IsDocumentWindow(const QWidget* window)
{
    const OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller)
        return false;
    for (const OMNSDocument* document : controller->GetDocuments())
        if (document && document->GetWindowWidget() == window)
            return true;
    return false;
}

// Waits for the first paint of a document window; reports once that paint
// is over (the whole window is drawn in the same pass).
class FirstPaintWatcher : public QObject
{
public:
    FirstPaintWatcher(QApplication& application, std::string path)
        : QObject(&application), mPath(std::move(path))
    {
        application.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (mSeen || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || !IsDocumentWindow(widget))
            return false;
        mSeen = true;
        QTimer::singleShot(0, this, [this] { Report(); });
        return false;
    }

private:
    void Report()
    {
        double milliseconds = MillisecondsSinceProcessStart();
        if (milliseconds < 0) {
            const auto elapsed = std::chrono::steady_clock::now() - ProgramStart();
            milliseconds = std::chrono::duration<double, std::milli>(elapsed).count();
        }
        std::ofstream(mPath, std::ios::trunc) << OMFirstPaintReport::FormatReport(
            milliseconds, MainThreadMilliseconds(), OMFirstPaintReport::PeakResidentKiB());
        qApp->removeEventFilter(this);
        if (OMOrvaneApplication* application = OMOrvaneApplication::Instance())
            application->Terminate();
        else
            QApplication::quit();
    }

    std::string mPath;
    bool mSeen = false;
};

} // namespace

void OMFirstPaintReport::NoteProgramStart()
{
    ProgramStart() = std::chrono::steady_clock::now();
}

void OMFirstPaintReport::InstallIfAsked(QApplication& application)
{
    const QByteArray path = qgetenv("ORVANE_REPORT_FIRST_PAINT");
    if (path.isEmpty())
        return;
    new FirstPaintWatcher(application, path.toStdString());
}

long OMFirstPaintReport::PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long kib = 0;
            fields >> kib;
            return kib;
        }
    }
    return 0;
}

std::string OMFirstPaintReport::FormatReport(double firstPaintMilliseconds,
                                             double mainThreadMilliseconds, long peakResidentKiB)
{
    char text[160];
    std::snprintf(text, sizeof text,
                  "first_paint_ms %.3f\nmain_thread_cpu_ms %.3f\npeak_rss_kib %ld\n",
                  firstPaintMilliseconds, mainThreadMilliseconds, peakResidentKiB);
    return text;
}
