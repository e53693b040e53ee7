#pragma once

#include "OVCollabPacketHandler.h"

#include <memory>
#include <string>

class OVCollabChatDialog;
class OVCollabController;

// The chat of a session and its window: messages, who takes part, who has
// control; the window's buttons come here.
class OVCollabChatController : public OVCollabPacketHandler
{
public:
    // The window comes from the collaboration factory.
    OVCollabChatController(OVCollabController& controller, const std::string& userName);
    ~OVCollabChatController() override;

    // A packet from the session.
    void HandlePacket(const OVCollabPacket& packet) override;
    virtual void SendChat(const std::string& text);
    virtual void Leave();
    virtual void ShareDocument();
    virtual void RequestControl();
    virtual void ShowSession(bool guest, const std::string& host, const std::string& port);

    void UpdateControls();
    void CloseDialog();

    const std::string& GetUserName() const { return mUserName; }
    OVCollabController& GetController() const { return mController; }
    OVCollabChatDialog* GetDialog() const { return mDialog.get(); }

private:
    void Send(const std::string& name, const std::string& data, int kind);

    std::unique_ptr<OVCollabChatDialog> mDialog;
    OVCollabController& mController;
    std::string mUserName;
};
