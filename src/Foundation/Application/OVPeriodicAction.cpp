#include "OVPeriodicAction.h"

#include "OVApp.h"
#include "OVEvent.h"

bool OVPeriodicAction::Tick(OVPeriodicAction& action)
{
    // The idle test feeds its accumulator, so it is made on every tick after
    // a key event, whatever the action answers below.
    const bool idle =
        OVEvent::GetLastEventKind() == OVEvent::kKindKey ? OVEvent::IsUserIdle() : true;
    if (!action.RunsWhileTyping() && !(OVApp::HasPlatformApp() && idle && OVEvent::IsKeyUp()))
        return false;
    action.DoPeriodicAction();
    return true;
}
