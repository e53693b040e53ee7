/*
 * Turns the chat window's actions into packets, and the session's packets into changes of the
 * window. Outgoing packets go through the controller's HandlePacket rather than straight to the
 * connection, so that the controller can act on them or hold them back. Received ones come to
 * HandlePacket here once the controller has dealt with them.
 */
#include "OVCollabChatController.h"

#include "OVCollabChatDialog.h"
#include "OVCollabController.h"
#include "OVCollabControllerFactory.h"
#include "OVCollabPacket.h"
#include "OVCollabPacketLimits.h"
#include "OVCollabStrings.h"

OVCollabChatController::OVCollabChatController(OVCollabController& controller,
                                               const std::string& userName)
    : mController(controller), mUserName(userName)
{
    // Without a factory mDialog stays null, which is why its users below test it first.
    if (OVCollabControllerFactory* factory = OVCollabControllerFactory::Get())
        mDialog = factory->CreateChatDialog(*this);
}

OVCollabChatController::~OVCollabChatController() = default;

void OVCollabChatController::Send(const std::string& name, const std::string& data, int kind)
{
    mController.HandlePacket(OVCollabPacket(name, data, kind));
}

void OVCollabChatController::SendChat(const std::string& text)
{
    // The host takes no longer message: a longer one is cut to fit.
    std::string line = mUserName + ": " + text;
    // The limit covers the whole line in bytes: a long user name leaves less room for the text.
    if (line.size() > OVCollabPacketLimits::kMaxChatBytes)
        line.resize(OVCollabPacketLimits::kMaxChatBytes);
    Send(kCollabChat, line, kCollabKindEveryone);
}

void OVCollabChatController::Leave()
{
    // The controller ends the session on this packet and gives up this object, so nothing that
    // uses members may follow.
    Send(kCollabDisconnect, mUserName, kCollabKindEveryone);
}

void OVCollabChatController::ShareDocument()
{
    Send(kCollabSessionStart, std::string(), kCollabKindOthers);
}

void OVCollabChatController::RequestControl()
{
    Send(kCollabRequestControl, mUserName, kCollabKindEveryone);
}

void OVCollabChatController::ShowSession(bool guest, const std::string& host,
                                         const std::string& port)
{
    if (!mDialog)
        return;
    mDialog->Show(guest, host, port);
    mDialog->AddUser(mUserName);
}

void OVCollabChatController::UpdateControls()
{
    if (mDialog)
        mDialog->UpdateControls();
}

void OVCollabChatController::CloseDialog()
{
    if (mDialog)
        mDialog->Close();
}

void OVCollabChatController::HandlePacket(const OVCollabPacket& packet)
{
    if (!mDialog)
        return;
    const std::string& name = packet.mName;
    if (name == kCollabChat) {
        mDialog->AppendLine(packet.mData);
    } else if (name == kCollabChangeControl) {
        mDialog->MarkInControl(packet.mData);
    } else if (name == kCollabUpdateUser) {
        mDialog->AddUser(packet.mData);
        // Another writer has this name. With "Ann" on both sides this one becomes "Ann2", and the
        // list shows both. The controller learns the name before the Send, since it may follow
        // that packet with a control packet carrying its own copy of the name.
        if (packet.mData == mUserName) {
            mUserName += "2";
            mController.SetUserName(mUserName);
            Send(kCollabUpdateUser, mUserName, packet.mKind);
            mDialog->AddUser(mUserName);
        }
    } else if (name == kCollabAddUser) {
        mDialog->AddUser(packet.mData);
        // Answering with the own name is how a newcomer learns who is already there.
        Send(kCollabUpdateUser, mUserName, kCollabKindOthers);
    } else if (name == kCollabDisconnect) {
        mDialog->RemoveUser(packet.mData);
    } else if (name == kCollabSessionEnd) {
        mDialog->AppendLine(CollabText(kCollabSessionEndedText));
    }
}
