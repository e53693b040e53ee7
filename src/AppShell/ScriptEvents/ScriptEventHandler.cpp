/*
 * Routes a request to the operation that its class and id select. ScriptEventHandler rejects an
 * incomplete request, then DispatchScriptEvent finds the front script and calls one operation at
 * most. Dispatching returns nothing, so what an operation achieved can be told only from the
 * parameters it put in the reply.
 */
#include "ScriptEventHandler.h"

#include "OVFourCharCode.h"
#include "OVSPText.h"
#include "OVScriptEvent.h"
#include "ScriptEventCodes.h"
#include "ScriptEventOperations.h"

#include <string>

std::int32_t ScriptEventHandler(const OVScriptEvent& event, OVScriptEvent& reply,
                                const ScriptEventTargetFinder& findTarget)
{
    if (!event.HasClass() || !event.HasId())
        return kScriptEventDescNotFound;
    DispatchScriptEvent(findTarget, event.GetClass(), event.GetId(), event, reply);
    return kScriptEventNotHandled;
}

void DispatchScriptEvent(const ScriptEventTargetFinder& findTarget, std::uint32_t eventClass,
                         std::uint32_t eventId, const OVScriptEvent& event, OVScriptEvent& reply)
{
    // An empty std::function throws when called, so it is tested first and counts as having no
    // script in front.
    OVSPText* text = findTarget ? findTarget() : nullptr;
    if (!text)
        return;
    const auto programClass =
        static_cast<std::uint32_t>(OVFourCharCode(std::string(kScriptEventClassProgram)).GetCode());
    // A secure script is read-only to other programs as to the writer: what
    // would change its text is refused, reading and moving stay.
    const bool editable = !text->IsSecure();
    if (eventClass == kScriptEventClassText) {
        // A refused change adds nothing to the reply, and the sender gets the same
        // kScriptEventNotHandled as for a change carried out.
        if (eventId == kScriptEventGetText)
            GetParagraphText(*text, reply);
        else if (eventId == kScriptEventPutText && editable)
            PutText(*text, event);
    } else if (eventClass == programClass) {
        if (eventId == kScriptEventAddParagraph) {
            if (editable)
                AddParagraph(*text, event);
        } else if (eventId == kScriptEventAnswerCheck)
            AnswerCheck(reply);
        else if (eventId == kScriptEventGoToStart)
            GoToStart(*text, event);
        else if (eventId == kScriptEventNextSceneHeading)
            NextSceneHeading(*text, event, reply);
    }
}
