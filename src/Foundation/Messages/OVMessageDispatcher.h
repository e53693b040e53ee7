#pragma once

#include <map>
#include <set>
#include <string>

class OVMessage;
class OVMessageHandler;

// Hands messages to the handlers that want their names. A pane, a text or a
// document owns one; handlers attach through OVMessageHandler::SetDispatcher.
class OVMessageDispatcher
{
public:
    OVMessageDispatcher() = default;
    // Handlers that still point here are left detached.
    virtual ~OVMessageDispatcher();

    OVMessageDispatcher(const OVMessageDispatcher&) = delete;
    OVMessageDispatcher& operator=(const OVMessageDispatcher&) = delete;

    // Adds the handler under each name it wants; null is ignored.
    void AddHandler(OVMessageHandler* handler);
    // Takes the handler out from under every name.
    void RemoveHandler(OVMessageHandler* handler);

    // Calls every handler of the message's name in address order. Handlers
    // added or removed meanwhile do not change who this dispatch calls.
    void Dispatch(const OVMessage& message);

private:
    std::map<std::string, std::set<OVMessageHandler*>> mHandlers;
};
