#pragma once

#include "OVCollabClient.h"
#include "OVCollabPacketHandler.h"
#include "OVNetworkAddress.h"
#include "OVSPTextCollabCommandDelegate.h"

#include <memory>
#include <string>

class OVCollabChatController;
class OVCollabServer;
class OVDocument;
class OVQuireText;
class OVRangeSpec;

// Posted, without a sender, when a session starts and when it ends.
inline constexpr const char* kCollabSessionStartedNotification = "collab session started";

// Runs the application's live-collaboration session: hosts or joins, shares
// the script, decides who edits (who has control), sends local packets into
// the session and acts on those that arrive.
//
// Idle -> active (connected, chat open) through StartSession -> shared once
// the host sent or the guest received the script -> idle through
// EndSession.
class OVCollabController : public OVCollabPacketHandler
{
public:
    OVCollabController();
    ~OVCollabController() override;

    // A local packet, sent into the session (with what it implies).
    void HandlePacket(const OVCollabPacket& packet) override;
    // Hosts (host true) or joins through the platform's dialog, then shares
    // the document's script text; with a session already active it only
    // takes the new document. The target shows remote selections.
    virtual bool StartSession(bool host, OVQuireText* target, OVDocument* document);
    void EndSession();
    // Acts on the next packet the client received.
    void ProcessNextPacket();
    // The client lost its connection.
    void OnConnectionLost();
    // The client's channel failed: the host holds another code, or is no
    // session's host. The writer is told, and the session ends.
    void OnChannelFailed(OVCollabSecureChannel::Failure failure);
    // A received command did not read or apply: a host closes the
    // connection of the writer in control, which sent it; a guest leaves
    // the host that relayed it.
    void RefuseCommand();

    bool IsActive() const { return mActive; }
    bool IsShared() const { return mShared; }
    bool HasControl() const { return mHasControl; }
    bool IsHost() const { return mHost; }
    bool IsProcessing() const { return mProcessing; }
    bool IsSessionDocument(const OVDocument* document) const;
    void SelectRemoteRange(const OVRangeSpec& range);

    const std::string& GetUserName() const { return mUserName; }
    // The chat's renaming of a clashing name reaches the controller too, so
    // that control given to the new name comes here.
    void SetUserName(const std::string& name) { mUserName = name; }
    const OVNetworkAddress& GetAddress() const { return mAddress; }
    // The host's code for the writers it invites, or the one the writer
    // typed to join.
    const std::string& GetInvitationCode() const { return mInvitationCode; }
    OVCollabClient& GetClient() { return mClient; }
    OVCollabServer* GetServer() const { return mServer.get(); }
    OVCollabChatController* GetChatController() const { return mChat.get(); }
    OVSPTextCollabCommandDelegate& GetDelegate() { return mDelegate; }
    OVDocument* GetDocument() const { return mDocument; }
    // Test seam: the delegate's text counts as shared, without a session,
    // so that received commands replay on it.
    void MarkSharedForTests() { mShared = true; }

private:
    bool StartServer();
    bool ConnectClient();
    void ShareDocument();
    void ReceiveDocument(const std::string& bytes);
    // Sends through the client.
    void Send(const std::string& name, const std::string& data, int kind);
    // Lets the chat and the server go once the current event is over: a
    // window's button may be what ends the session.
    void ReleaseSessionParts();

    std::unique_ptr<OVCollabServer> mServer;
    OVCollabClient mClient;
    std::unique_ptr<OVCollabChatController> mChat;
    OVNetworkAddress mAddress;
    bool mHost = false;
    std::string mUserName;
    std::string mInvitationCode;
    // The code's key, derived once per session.
    std::string mKey;
    bool mActive = false;
    bool mHasControl = false;
    OVDocument* mDocument = nullptr;
    OVQuireText* mTarget = nullptr;
    bool mShared = false;
    bool mProcessing = false;
    OVSPTextCollabCommandDelegate mDelegate;
};
