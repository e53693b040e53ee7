#include "OMApp.h"

#include "OVApp.h"
#include "OVEvent.h"

#include <QTimer>

namespace {

OMApp* sApp = nullptr;

} // namespace

OMApp::OMApp() : mIdleTimer(std::make_unique<QTimer>())
{
    sApp = this;
    OVApp::SetHasPlatformApp(true);
    mIdleTimer->setInterval(kIdleIntervalMilliseconds);
    QObject::connect(mIdleTimer.get(), &QTimer::timeout, [this] { OnIdleTimer(); });
    mIdleTimer->start();
}

OMApp::~OMApp() noexcept(false)
{
    mIdleTimer->stop();
    // Nothing may reach the object once it is gone.
    if (sApp == this) {
        sApp = nullptr;
        OVApp::SetHasPlatformApp(false);
    }
}

OMApp* OMApp::GetApp()
{
    return sApp;
}

void OMApp::OnIdleTimer()
{
    OVApp* app = OVApp::GetApp();
    if (app && OVEvent::IsUserIdle())
        app->ProcessIdle();
}
