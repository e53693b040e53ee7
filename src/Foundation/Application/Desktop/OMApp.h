#pragma once

#include <memory>

class QTimer;

// Platform base of the application object; the concrete application joins
// it with OVApp. It marks that a platform application exists, which lets
// periodic actions run, and drives the idle pass from a half-second timer
// while the user is idle.
class OMApp
{
public:
    OMApp();
    // May throw, so that an application that joins it with OVApp can report
    // being destroyed while started.
    virtual ~OMApp() noexcept(false);

    OMApp(const OMApp&) = delete;
    OMApp& operator=(const OMApp&) = delete;

    // The process-wide platform application object, or null.
    static OMApp* GetApp();

    static constexpr int kIdleIntervalMilliseconds = 500;

private:
    void OnIdleTimer();

    std::unique_ptr<QTimer> mIdleTimer;
};
