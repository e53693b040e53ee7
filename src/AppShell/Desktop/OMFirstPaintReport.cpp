#include "OMFirstPaintReport.h"

#include "OMFirstDocumentPaint.h"
#include "OMOrvaneApplication.h"

#include <QApplication>
#include <QByteArray>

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

// Writes the figures once the first document window has painted, and quits.
void Report(const std::string& path)
{
    double milliseconds = MillisecondsSinceProcessStart();
    if (milliseconds < 0) {
        const auto elapsed = std::chrono::steady_clock::now() - ProgramStart();
        milliseconds = std::chrono::duration<double, std::milli>(elapsed).count();
    }
    std::ofstream(path, std::ios::trunc) << OMFirstPaintReport::FormatReport(
        milliseconds, MainThreadMilliseconds(), OMFirstPaintReport::PeakResidentKiB());
    if (OMOrvaneApplication* application = OMOrvaneApplication::Instance())
        application->Terminate();
    else
        QApplication::quit();
}

} // namespace

void OMFirstPaintReport::NoteProgramStart()
{
    ProgramStart() = std::chrono::steady_clock::now();
}

void OMFirstPaintReport::InstallIfAsked(QApplication&)
{
    const QByteArray path = qgetenv("ORVANE_REPORT_FIRST_PAINT");
    if (path.isEmpty())
        return;
    // Before the start-up's own actions after that paint, so that they count
    // neither in the time nor in the memory.
    OMFirstDocumentPaint::Then([file = path.toStdString()] { Report(file); });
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
