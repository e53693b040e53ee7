#pragma once

#include <cstdint>
#include <functional>

class OVScriptEvent;
class OVSPText;

// The script text of the front document's window; null when no document is
// in front or it is not a script.
using ScriptEventTargetFinder = std::function<OVSPText*()>;

// Answers an event of the text class "app1" or the program's class "OVR2":
// the class or id missing is answered as the error it is; otherwise the
// event is dispatched and answered as not handled, whatever was done (the
// operations' own results travel in the reply).
std::int32_t ScriptEventHandler(const OVScriptEvent& event, OVScriptEvent& reply,
                                const ScriptEventTargetFinder& findTarget);

// Runs the operation the class and id name on the front script's text; with
// no script in front, or another class or id, nothing happens.
void DispatchScriptEvent(const ScriptEventTargetFinder& findTarget, std::uint32_t eventClass,
                         std::uint32_t eventId, const OVScriptEvent& event, OVScriptEvent& reply);
