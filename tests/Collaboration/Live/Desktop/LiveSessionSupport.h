#pragma once

// Two writers' scripts and live-collaboration controllers in one process,
// joined by the real Qt transport on 127.0.0.1 (a port the system chooses):
// the host is the factory's controller, the guest one the test makes. The
// host and join dialogs answer from the test; message boxes are the fake
// dialog factory's.

#include "EventLoopTestSupport.h"
#include "OMCollabFactory.h"
#include "OVCollabChatController.h"
#include "OVCollabChatDialog.h"
#include "OVCollabController.h"
#include "OVCollabInvitationCode.h"
#include "OVCollabServer.h"
#include "OVDialogFactory.h"
#include "OVFakeDocument.h"
#include "OVNetworkSocket.h"
#include "OVNetworkSocketImp.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSocketResponder.h"
#include "ScriptTestSupport.h"
#include "StFakeDialogFactory.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The Qt factory with the host and join dialogs answered by the test and
// never another address than the loopback's.
class LiveTestFactory : public OMCollabFactory
{
public:
    bool RunHostDialog(OVNetworkAddress& address, std::string& userName) override
    {
        ++mHostDialogs;
        mHostDialogStart = address;
        if (!mHostAnswer)
            return false;
        address = OVNetworkAddress("127.0.0.1", mHostPort);
        userName = mHostUser;
        return true;
    }
    bool RunJoinDialog(OVNetworkAddress& address, std::string& userName,
                       std::string& invitationCode) override
    {
        address = mJoinAddress;
        userName = mJoinUser;
        invitationCode = mJoinCode;
        return mJoinAnswer;
    }
    std::string GetLocalHostName() override { return "127.0.0.1"; }
    std::string GetProtocolVersion() const override { return mVersion; }

    int mHostDialogs = 0;
    OVNetworkAddress mHostDialogStart;
    bool mHostAnswer = true;
    int mHostPort = 0;
    std::string mHostUser = "Ann";
    OVNetworkAddress mJoinAddress;
    std::string mJoinUser = "Ben";
    std::string mJoinCode;
    bool mJoinAnswer = true;
    std::string mVersion = "9.0.9";
};

// The code of the tests' own hosts that make no code of their own.
inline const std::string kLiveTestCode = "TEST-C0DE-2345";

// The key of the code, derived once per code: a derivation takes its time
// by design.
inline std::string LiveTestKey(const std::string& code)
{
    static std::map<std::string, std::string> keys;
    auto found = keys.find(code);
    if (found == keys.end())
        found = keys.emplace(code, OVCollabInvitationCode::DeriveKey(code)).first;
    return found->second;
}

// The code of the running session's host, the factory's controller; the
// tests' own code without one.
inline std::string LiveSessionCode()
{
    OVCollabControllerFactory* factory = OVCollabControllerFactory::Get();
    OVCollabController* controller = factory ? factory->FindController() : nullptr;
    if (controller && !controller->GetInvitationCode().empty())
        return controller->GetInvitationCode();
    return kLiveTestCode;
}

// One writer's script with a platform half of its own (for its title).
struct LiveWriter
{
    explicit LiveWriter(const std::string& title)
        : mPlatform(std::make_unique<OVFakePlatformDocument>(mLog))
    {
        mDocument = new OVSPDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
        mPlatform->mTitle = title;
    }

    OVSPText& Text() const { return *mDocument->GetSPText(); }

    OVFakeDocumentLog mLog;
    std::unique_ptr<OVFakePlatformDocument> mPlatform;
    OVSPDocument* mDocument;
};

class LiveSessionTest : public ScriptTest
{
protected:
    LiveSessionTest()
    {
        auto factory = std::make_unique<LiveTestFactory>();
        mFactory = factory.get();
        OVCollabFactory::Install(std::move(factory));
        AddStandardElements(*mHost.mDocument->GetScript());
        SetParagraphs(*mHost.mDocument->GetScript(), {{OVElement::kSceneHeadingType, "EXT. PIER"},
                                                      {OVElement::kActionType, "Gulls."}});
        AddStandardElements(*mGuest.mDocument->GetScript());
        SetParagraphs(*mGuest.mDocument->GetScript(),
                      {{OVElement::kActionType, "The guest's own draft."}});
    }
    ~LiveSessionTest() override
    {
        for (OVCollabController* controller : {mGuestController.get(), &HostController()})
            if (controller && controller->IsActive())
                controller->EndSession();
        // The sessions' windows and sockets go on the loop.
        ProcessEventsFor(20);
        mGuestController.reset();
        OVCollabFactory::Install(nullptr);
        ProcessEventsFor(10);
    }

    OVCollabController& HostController() { return mFactory->GetController(); }
    OVCollabController& GuestController()
    {
        if (!mGuestController)
            mGuestController = std::make_unique<OVCollabController>();
        return *mGuestController;
    }

    bool Host() { return HostController().StartSession(true, &mHost.Text(), mHost.mDocument); }

    // Joins the host's session and lets the host allow the guest in.
    bool Join()
    {
        mFactory->mJoinAddress = OVNetworkAddress("127.0.0.1", HostController().GetAddress().mPort);
        mFactory->mJoinCode = HostController().GetInvitationCode();
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
        if (!GuestController().StartSession(false, &mGuest.Text(), mGuest.mDocument))
            return false;
        // Room for the key's derivation and both handshakes on a busy
        // machine.
        const bool admitted = ProcessEventsUntil(
            [this] {
                return HostController().GetServer() &&
                       HostController().GetServer()->GetAdmittedCount() == 2 &&
                       Participants(HostController()).size() == 2 &&
                       Participants(GuestController()).size() == 2;
            },
            10000);
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
        return admitted;
    }

    // The host shares its script; answers once the guest has it.
    bool Share()
    {
        HostController().GetChatController()->ShareDocument();
        return ProcessEventsUntil([this] { return GuestController().IsShared(); });
    }

    static OVCollabChatDialog::Participants Participants(OVCollabController& controller)
    {
        OVCollabChatController* chat = controller.GetChatController();
        return chat && chat->GetDialog() ? chat->GetDialog()->GetParticipants()
                                         : OVCollabChatDialog::Participants();
    }

    // The text and the element of each paragraph.
    static std::vector<std::pair<int, std::string>> Paragraphs(OVSPDocument& document)
    {
        OVScript& script = *document.GetScript();
        OVSPText& text = *script.GetText();
        std::vector<std::pair<int, std::string>> paragraphs;
        const std::int32_t length = text.GetTextLength();
        for (std::int32_t start = 0; start < length;) {
            const OVGenericRange<int> range = text.GetParagraphRange(start);
            paragraphs.emplace_back(
                script.GetElementTypeAt(start),
                text.GetText(OVRangeSpec(range.mStart, range.mEnd), false, false));
            start = std::max(range.mEnd, start + 1);
        }
        return paragraphs;
    }

    bool GuestMatchesHost()
    {
        return ProcessEventsUntil(
            [this] { return Paragraphs(*mGuest.mDocument) == Paragraphs(*mHost.mDocument); });
    }

    StFakeDialogFactory mDialogs;
    LiveWriter mHost{"Pilot.ovx"};
    LiveWriter mGuest{"Untitled"};
    LiveTestFactory* mFactory = nullptr;
    std::unique_ptr<OVCollabController> mGuestController;
};

// A participant of the tests' own on the real transport: it keeps every
// packet that comes and counts its lost connections.
class RawParticipant : public OVSocketResponder
{
public:
    RawParticipant() : mSocket(std::make_unique<OVNetworkSocket>(this)) {}

    void OnIncomingConnection() override {}
    bool HandleData(OVNetworkSocket& socket) override
    {
        OVCollabPacket packet;
        if (!socket.TakePacket(packet))
            return false;
        mPackets.push_back(packet);
        return true;
    }
    void OnDisconnected(OVNetworkSocket&) override { ++mDisconnects; }
    void OnChannelFailed(OVNetworkSocket&, OVCollabSecureChannel::Failure failure) override
    {
        mFailure = failure;
    }

    // Connects through the channel keyed by the code (the session's when
    // none is given), as a client does.
    bool Connect(int port, const std::optional<std::string>& code = std::nullopt)
    {
        if (!mSocket->Connect(OVNetworkAddress("127.0.0.1", port)))
            return false;
        mSocket->Secure(OVCollabSecureChannel::Role::kJoiner,
                        LiveTestKey(code.value_or(LiveSessionCode())), 10000);
        return true;
    }
    // Connects and announces itself, as a client does.
    bool Join(int port, const std::string& name,
              const std::optional<std::string>& code = std::nullopt)
    {
        if (!Connect(port, code))
            return false;
        mSocket->SendPacket(OVCollabPacket(kCollabAddUser, name, kCollabKindOthers));
        return true;
    }
    void Send(const std::string& name, const std::string& data, int kind)
    {
        mSocket->SendPacket(OVCollabPacket(name, data, kind));
    }
    void SendBytes(const std::string& bytes) { mSocket->SendBytes(bytes); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const OVCollabPacket& packet : mPackets)
            names.push_back(packet.mName);
        return names;
    }
    int Count(const std::string& name) const
    {
        int count = 0;
        for (const OVCollabPacket& packet : mPackets)
            count += packet.mName == name ? 1 : 0;
        return count;
    }

    // The last packet of the name; an empty one when none came.
    OVCollabPacket Last(const std::string& name) const
    {
        for (auto packet = mPackets.rbegin(); packet != mPackets.rend(); ++packet)
            if (packet->mName == name)
                return *packet;
        return OVCollabPacket();
    }

    std::unique_ptr<OVNetworkSocket> mSocket;
    std::vector<OVCollabPacket> mPackets;
    int mDisconnects = 0;
    OVCollabSecureChannel::Failure mFailure = OVCollabSecureChannel::Failure::kNone;
};
