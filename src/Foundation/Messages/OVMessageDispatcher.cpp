/*
 * Keeps a set of handlers for each message name and passes a message to the set filed under its
 * name. The pointers are not owned; handlers and dispatcher each undo the link when they are
 * destroyed.
 */
#include "OVMessageDispatcher.h"

#include "OVMessage.h"
#include "OVMessageHandler.h"

#include <vector>

OVMessageDispatcher::~OVMessageDispatcher()
{
    for (auto& [name, handlers] : mHandlers) {
        for (OVMessageHandler* handler : handlers) {
            // A handler passed straight to AddHandler may be attached elsewhere; its pointer is
            // then left alone.
            if (handler->GetDispatcher() == this)
                handler->mDispatcher = nullptr;
        }
    }
}

void OVMessageDispatcher::AddHandler(OVMessageHandler* handler)
{
    if (!handler)
        return;
    // The names are read only now, so names a handler lists later have no effect until it is added
    // again.
    for (const std::string& name : handler->GetMessageNames())
        mHandlers[name].insert(handler);
}

void OVMessageDispatcher::RemoveHandler(OVMessageHandler* handler)
{
    for (auto& [name, handlers] : mHandlers)
        handlers.erase(handler);
}

void OVMessageDispatcher::Dispatch(const OVMessage& message)
{
    auto found = mHandlers.find(message.GetName());
    if (found == mHandlers.end())
        return;
    // Walks a copy, because a handler that attaches or detaches during the call changes the
    // original set.
    const std::set<OVMessageHandler*> handlers = found->second;
    for (OVMessageHandler* handler : handlers)
        handler->HandleMessage(message);
}
