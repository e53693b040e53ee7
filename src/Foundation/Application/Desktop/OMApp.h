#pragma once

#include <memory>

class QObject;
class QTimer;

// Platform base of the application object; the concrete application joins
// it with OVApp. It marks that a platform application exists, which lets
// periodic actions run, and drives the idle pass (the due time handlers and
// the idle handlers) from a timer armed only while something waits: half a
// second after start, then at the next handler's due time, at most twice a
// second. The user's input wakes the periodic actions that sleep for lack
// of work.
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

    // Whether the idle pass is armed; it sleeps while nothing waits.
    bool IsIdlePassArmed() const;

private:
    void OnIdleTimer();
    // Arms the idle pass for the next work that waits, no sooner than
    // kIdleIntervalMilliseconds from now; leaves it asleep when none waits.
    void ArmIdlePass();
    void OnInput();

    std::unique_ptr<QTimer> mIdleTimer;
    std::unique_ptr<QObject> mInputWatcher;
};
