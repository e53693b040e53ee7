/*
 * Keeps one program-wide hook record, copied by value. Register replaces the whole record, so
 * entries left null clear earlier ones.
 */
#include "OVScriptPageBreakHooks.h"

namespace {

OVScriptPageBreakHooks& RegisteredScriptPageBreakHooks()
{
    static OVScriptPageBreakHooks hooks;
    return hooks;
}

} // namespace

void OVScriptPageBreakHooks::Register(const OVScriptPageBreakHooks& hooks)
{
    RegisteredScriptPageBreakHooks() = hooks;
}

const OVScriptPageBreakHooks& OVScriptPageBreakHooks::Registered()
{
    return RegisteredScriptPageBreakHooks();
}
