// A live session's bytes as the network cuts them: the input, in chunks of
// sizes the input chooses, reaches a server's admitted connection (as its
// channel hands them on) and a participant's client. Nothing may be relayed
// that was not a whole packet, and nothing may be kept beyond the packet
// size limits. The channel's own reading is the collab_channel target's.

#include "OVCollabChatDialog.h"
#include "OVCollabClient.h"
#include "OVCollabController.h"
#include "OVCollabControllerFactory.h"
#include "OVCollabPacket.h"
#include "OVCollabServer.h"
#include "OVNetworkAddress.h"
#include "OVNetworkSocket.h"
#include "OVNetworkSocketImp.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A transport that accepts at once and keeps what it is given to send.
class PacketFuzzImp : public OVNetworkSocketImp
{
public:
    explicit PacketFuzzImp(OVNetworkSocket* owner) : OVNetworkSocketImp(owner) {}
    void Close() override { mClosed = true; }
    OVNetworkAddress GetLocalAddress() const override { return {"10.0.0.1", 52000}; }
    OVNetworkAddress GetPeerAddress() const override { return {"10.0.0.2", 40000}; }
    bool Accept(OVNetworkSocketImp&) override { return true; }
    bool Connect(const OVNetworkAddress&) override { return true; }
    bool Listen(const OVNetworkAddress&) override { return true; }
    bool IsConnected() const override { return !mClosed; }
    bool IsListening() const override { return !mClosed; }
    void StartSending() override
    {
        for (std::string chunk = TakeBytesToSend(); !chunk.empty(); chunk = TakeBytesToSend())
            mSent += chunk.size();
    }

    std::size_t mSent = 0;
    bool mClosed = false;
};

class PacketFuzzFactory : public OVCollabControllerFactory
{
public:
    bool RunHostDialog(OVNetworkAddress&, std::string&) override { return false; }
    bool RunJoinDialog(OVNetworkAddress&, std::string&, std::string&) override { return false; }
    std::unique_ptr<OVNetworkSocketImp> CreateSocketImp(OVNetworkSocket* owner) override
    {
        auto imp = std::make_unique<PacketFuzzImp>(owner);
        mImps.push_back(imp.get());
        return imp;
    }
    std::string GetLocalHostName() override { return "10.0.0.1"; }
    std::unique_ptr<OVCollabChatDialog> CreateChatDialog(OVCollabChatController&) override
    {
        return nullptr;
    }
    void CallAfter(int milliseconds, std::function<void()> action) override
    {
        // The admission question now; the deadlines never come.
        if (milliseconds == 0)
            mSoon.push_back(std::move(action));
    }
    // Until none is left: a socket takes a turn's share of packets at a
    // time and leaves the rest to a call of its own.
    void RunSoon()
    {
        while (!mSoon.empty()) {
            std::vector<std::function<void()>> soon;
            soon.swap(mSoon);
            for (const auto& action : soon)
                action();
        }
    }

    std::vector<PacketFuzzImp*> mImps;
    std::vector<std::function<void()>> mSoon;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto owned = std::make_unique<PacketFuzzFactory>();
    PacketFuzzFactory& factory = *owned;
    OVCollabFactory::Install(std::move(owned));
    {
        OVCollabServer server;
        server.SetInvitationKey(std::string(32, 'k'));
        server.SetJoinQuestion([](const std::string&, const std::string&) { return true; });
        server.Listen(OVNetworkAddress("10.0.0.1", 52000));
        server.OnIncomingConnection();
        server.OnIncomingConnection();
        PacketFuzzImp* sender = factory.mImps.at(1);
        PacketFuzzImp* other = factory.mImps.at(2);
        // What the connections' channels hand on: the plain packets.
        OVNetworkSocket& senderSocket = *sender->GetOwner();
        const std::string join = OVCollabPacket(kCollabAddUser, "Fuzz", 2).Serialize();
        senderSocket.OnDataReceived(join);
        other->GetOwner()->OnDataReceived(OVCollabPacket(kCollabAddUser, "Other", 2).Serialize());
        factory.RunSoon();
        const std::size_t sentBefore = other->mSent;

        OVCollabController controller;
        PacketFuzzImp* client = factory.mImps.back();

        const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
        std::size_t offset = 0;
        unsigned step = data[0] | 1u;
        while (offset < bytes.size()) {
            const std::size_t take = std::min<std::size_t>(step, bytes.size() - offset);
            const std::string chunk = bytes.substr(offset, take);
            senderSocket.OnDataReceived(chunk);
            client->DeliverReceivedBytes(chunk);
            offset += take;
            step = (step * 5u + 3u) % 257u + 1u;
        }
        factory.RunSoon();
        // The other writer heard at most what came, framed once more.
        if (other->mSent - sentBefore > bytes.size() * 2 + 64)
            std::abort();
        if (controller.GetClient().GetSocket().GetReceivedSize() >
            12 + OVNetworkSocket::kMaxNameLength + OVNetworkSocket::kMaxDataLength)
            std::abort();
    }
    OVCollabFactory::Install(nullptr);
    return 0;
}
