#include "OMApp.h"

#include "OMPeriodicActionInvoker.h"
#include "OVApp.h"
#include "OVEvent.h"
#include "OVIdleHandler.h"
#include "OVTimeHandler.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace {

OMApp* sApp = nullptr;

// Sees the user's input on its way to any object of the program.
class OMAppInputWatcher : public QObject
{
public:
    explicit OMAppInputWatcher(std::function<void()> onInput) : mOnInput(std::move(onInput)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (IsInput(watched, *event))
            mOnInput();
        return QObject::eventFilter(watched, event);
    }

private:
    static bool IsInput(QObject* watched, const QEvent& event)
    {
        switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::WindowActivate:
            return true;
        case QEvent::MouseMove:
            // A drag (a scroll bar's thumb, a selection) moves the text.
            return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
        case QEvent::Resize:
            // A window made larger shows more text.
            return watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
        default:
            return false;
        }
    }

    std::function<void()> mOnInput;
};

} // namespace

OMApp::OMApp() : mIdleTimer(std::make_unique<QTimer>())
{
    sApp = this;
    OVApp::SetHasPlatformApp(true);
    mIdleTimer->setObjectName(QStringLiteral("OMApp idle pass"));
    mIdleTimer->setSingleShot(true);
    QObject::connect(mIdleTimer.get(), &QTimer::timeout, [this] { OnIdleTimer(); });
    // The first pass runs whatever was set up before the application.
    mIdleTimer->start(kIdleIntervalMilliseconds);
    OVTimeHandler::SetScheduleListener([this] { ArmIdlePass(); });
    if (QCoreApplication* application = QCoreApplication::instance()) {
        mInputWatcher = std::make_unique<OMAppInputWatcher>([this] { OnInput(); });
        application->installEventFilter(mInputWatcher.get());
    }
}

OMApp::~OMApp() noexcept(false)
{
    mIdleTimer->stop();
    mInputWatcher.reset();
    // Nothing may reach the object once it is gone.
    if (sApp == this) {
        sApp = nullptr;
        OVApp::SetHasPlatformApp(false);
        OVTimeHandler::SetScheduleListener({});
    }
}

OMApp* OMApp::GetApp()
{
    return sApp;
}

bool OMApp::IsIdlePassArmed() const
{
    return mIdleTimer->isActive();
}

void OMApp::OnIdleTimer()
{
    OVApp* app = OVApp::GetApp();
    if (app && OVEvent::IsUserIdle())
        app->ProcessIdle();
    ArmIdlePass();
}

void OMApp::ArmIdlePass()
{
    int delay = kIdleIntervalMilliseconds;
    if (!OVIdleHandler::HasHandlers()) {
        const std::optional<OVTicks> due = OVTimeHandler::GetNextDueTicks();
        if (!due)
            return;
        const OVTicks now = OVTimeHandler::GetTicks();
        const OVTicks wait = *due > now ? (*due - now) / (OVTickClock::kTicksPerSecond / 1000) : 0;
        delay = static_cast<int>(
            std::clamp<OVTicks>(wait, kIdleIntervalMilliseconds, std::numeric_limits<int>::max()));
    }
    // An armed pass that comes sooner stays.
    if (mIdleTimer->isActive() && mIdleTimer->remainingTime() <= delay)
        return;
    mIdleTimer->start(delay);
}

void OMApp::OnInput()
{
    OMPeriodicActionInvoker::WakeSleepers();
    // A handler held back by its idle delay is due later than it was.
    ArmIdlePass();
}
