#pragma once

#include <string>
#include <vector>

class OVMessage;
class OVMessageDispatcher;

// Receives the messages of the names it lists from the one dispatcher it is
// attached to. Subclasses fill mMessageNames before they attach.
class OVMessageHandler
{
public:
    OVMessageHandler() = default;
    // Leaves its dispatcher.
    virtual ~OVMessageHandler();

    OVMessageHandler(const OVMessageHandler&) = delete;
    OVMessageHandler& operator=(const OVMessageHandler&) = delete;

    virtual std::vector<std::string> GetMessageNames() const;
    virtual void HandleMessage(const OVMessage& message) = 0;

    // Leaves the current dispatcher and joins the new one; null only leaves.
    void SetDispatcher(OVMessageDispatcher* dispatcher);
    OVMessageDispatcher* GetDispatcher() const { return mDispatcher; }

protected:
    std::vector<std::string> mMessageNames;

private:
    friend class OVMessageDispatcher;

    OVMessageDispatcher* mDispatcher = nullptr;
};
