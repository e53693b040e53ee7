#pragma once

#include <functional>

// Shows the wait cursor while it lives; hold one on the stack around long
// work on the main thread. Nested cursors stack: the last one gone restores
// the normal cursor.
class OVWaitCursor
{
public:
    // Called with true as a wait cursor is made and with false as it goes.
    using Hook = std::function<void(bool show)>;

    OVWaitCursor();
    ~OVWaitCursor();

    OVWaitCursor(const OVWaitCursor&) = delete;
    OVWaitCursor& operator=(const OVWaitCursor&) = delete;

    // The platform's way of showing the cursor; an empty hook (the default)
    // shows nothing.
    static void SetPlatformHook(Hook hook);
};
