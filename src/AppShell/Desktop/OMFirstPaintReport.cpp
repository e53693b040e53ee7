#include "OMFirstPaintReport.h"

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMOrvaneApplication.h"
#include "OMProgressDialog.h"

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

namespace {

std::chrono::steady_clock::time_point& ProgramStart()
{
    static std::chrono::steady_clock::time_point sStart = std::chrono::steady_clock::now();
    return sStart;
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
        const auto elapsed = std::chrono::steady_clock::now() - ProgramStart();
        const double milliseconds = std::chrono::duration<double, std::milli>(elapsed).count();
        // The finished progress windows' time in view, spent asleep, apart.
        std::ofstream(mPath, std::ios::trunc)
            << OMFirstPaintReport::FormatReport(milliseconds, MainThreadMilliseconds(),
                                                OMFirstPaintReport::PeakResidentKiB())
            << "progress_hold_ms " << OMProgressDialog::GetTimeHeldInView().count() << "\n";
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
