#pragma once

// Work that a platform timer runs on the main thread, repeatedly or once.
// The action keeps the invoker the factory made for it and lets it go when
// it is destroyed, which stops the timer.
class OVPeriodicAction
{
public:
    virtual ~OVPeriodicAction() = default;

    // The work of one tick.
    virtual void DoPeriodicAction() = 0;
    // True for actions that must run on every tick, even while the user types.
    virtual bool RunsWhileTyping() const { return false; }
    // Whether the action has anything to do. A repeating timer whose action
    // ran and left nothing to do sleeps until its invoker is resumed (the
    // action's own wake when work arrives) or the user acts, so that an idle
    // program is not woken for nothing.
    virtual bool HasPendingWork() const { return true; }
    // With no work now, the milliseconds after which work falls due by
    // itself: the timer then sleeps that long at most. Negative (the
    // default): nothing falls due until the action is resumed.
    virtual int GetMillisecondsUntilDue() const { return -1; }
    // The timer woke from its sleep before any due time: the user acted or
    // the action was resumed.
    virtual void WokeEarly() {}

    // One timer tick: stays out of the user's way while they type. While a
    // key is held, and after a key event until the user-idle test passes,
    // the action waits; it never
    // runs before a platform application object exists, unless it runs
    // while typing. Answers whether the action ran.
    static bool Tick(OVPeriodicAction& action);
};
