#pragma once

#include <string>

class QApplication;

// The start-up timing a benchmark asks for: with the environment variable
// ORVANE_REPORT_FIRST_PAINT naming a file, the program writes into it, once
// the first document window has painted, the milliseconds from the start of
// the process ("first_paint_ms"; from main where the system does not tell), the processor time of
// the main thread
// ("main_thread_cpu_ms") and the peak resident memory so far
// ("peak_rss_kib"), and then quits. Without the variable nothing is
// watched.
class OMFirstPaintReport
{
public:
    // The start of the clock where the process's own start is unknown: the
    // first thing main does.
    static void NoteProgramStart();

    // Watches the application's paints when the variable is set.
    static void InstallIfAsked(QApplication& application);

    // The peak resident memory of this process in KiB (0 when unknown).
    static long PeakResidentKiB();

    // The report's text for these figures.
    static std::string FormatReport(double firstPaintMilliseconds, double mainThreadMilliseconds,
                                    long peakResidentKiB);
};
