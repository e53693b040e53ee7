#pragma once

#include "OVCollabFactory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class OVCollabChatController;
class OVCollabChatDialog;
class OVCollabController;
class OVNetworkSocket;
class OVNetworkSocketImp;
struct OVNetworkAddress;

// The live-collaboration factory the program installs as the script model's
// collaboration hook: it holds the application's one session controller and
// makes the platform's pieces (transport, dialogs, chat window, timers).
class OVCollabControllerFactory : public OVCollabFactory
{
public:
    OVCollabControllerFactory();
    ~OVCollabControllerFactory() override;

    // The installed hook when it is one of these; null otherwise.
    static OVCollabControllerFactory* Get();

    // Made on first use.
    OVCollabController& GetController();
    // Null until GetController made it.
    OVCollabController* FindController() const { return mController.get(); }

    // Each asks what it shows in and out; false when the user cancels.
    virtual bool RunHostDialog(OVNetworkAddress& address, std::string& userName) = 0;
    // The join dialog asks the invitation code too.
    virtual bool RunJoinDialog(OVNetworkAddress& address, std::string& userName,
                               std::string& invitationCode) = 0;
    virtual std::unique_ptr<OVNetworkSocketImp> CreateSocketImp(OVNetworkSocket* owner) = 0;
    // The address a host offers by default: the local network's.
    virtual std::string GetLocalHostName() = 0;
    virtual std::unique_ptr<OVCollabChatDialog> CreateChatDialog(OVCollabChatController& chat) = 0;
    // Runs the action on the main thread once the milliseconds have passed
    // and the current event has been handled.
    virtual void CallAfter(int milliseconds, std::function<void()> action) = 0;
    virtual std::string GetProtocolVersion() const;

    // The script model's questions.
    bool IsCollaborating(const OVDocument* document) const override;
    bool IsSessionRunning() const override;

    // The wire's byte order is big-endian.
    static std::uint32_t HostToNetwork32(std::uint32_t value);
    static std::uint32_t NetworkToHost32(std::uint32_t value);

private:
    std::unique_ptr<OVCollabController> mController;
};
