#pragma once

// An object called on every idle pass of the application, in the order of
// registration, from its construction until its destruction.
class OVIdleHandler
{
public:
    OVIdleHandler();
    // A copy is a handler of its own, registered after the others.
    OVIdleHandler(const OVIdleHandler&);
    OVIdleHandler& operator=(const OVIdleHandler&) { return *this; }
    virtual ~OVIdleHandler();

    virtual void DoIdle() = 0;

    // Calls every registered handler. A handler registered during the pass
    // is called later in the same pass; one unregistered before its turn is
    // not called. A handler may destroy itself inside DoIdle.
    static void RunAll();
    // Whether any handler is registered (the idle pass must then keep
    // running).
    static bool HasHandlers();

private:
    static void Register(OVIdleHandler* handler);
};
