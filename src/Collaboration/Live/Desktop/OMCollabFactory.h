#pragma once

#include "OVCollabControllerFactory.h"

#include <memory>

class QObject;

// The live-collaboration factory on Qt: the TCP transport, the host and join
// dialogs, the chat window, the local network's address and main-loop
// timers.
class OMCollabFactory : public OVCollabControllerFactory
{
public:
    OMCollabFactory();
    ~OMCollabFactory() override;

    bool RunHostDialog(OVNetworkAddress& address, std::string& userName) override;
    bool RunJoinDialog(OVNetworkAddress& address, std::string& userName,
                       std::string& invitationCode) override;
    std::unique_ptr<OVNetworkSocketImp> CreateSocketImp(OVNetworkSocket* owner) override;
    // The first IPv4 address of an interface that is up and not the
    // loopback; the loopback's when there is none.
    std::string GetLocalHostName() override;
    std::unique_ptr<OVCollabChatDialog> CreateChatDialog(OVCollabChatController& chat) override;
    void CallAfter(int milliseconds, std::function<void()> action) override;

private:
    // The parent of the waiting calls' timers.
    std::unique_ptr<QObject> mTimers;
};
