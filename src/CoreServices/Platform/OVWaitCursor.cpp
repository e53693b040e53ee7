/*
 * Calls one program-wide hook as wait cursors come and go. The hook is looked up at each call, so
 * a cursor alive while it is replaced ends through the new one.
 */
#include "OVWaitCursor.h"

#include <utility>

namespace {

OVWaitCursor::Hook& PlatformHook()
{
    static OVWaitCursor::Hook hook;
    return hook;
}

void CallHook(bool show)
{
    if (const OVWaitCursor::Hook& hook = PlatformHook())
        hook(show);
}

} // namespace

OVWaitCursor::OVWaitCursor()
{
    CallHook(true);
}

OVWaitCursor::~OVWaitCursor()
{
    CallHook(false);
}

void OVWaitCursor::SetPlatformHook(Hook hook)
{
    PlatformHook() = std::move(hook);
}
