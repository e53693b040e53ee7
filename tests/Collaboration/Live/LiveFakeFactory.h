/*
 * Lets sockets and clients run with no network and no dialogs. While a StLiveFakeFactory lives, a
 * new OVNetworkSocket gets a RecordingSocketImp from the installed factory, and tests reach it
 * through mLastImp. Make the StLiveFakeFactory before any socket, as a socket made without a
 * factory has no transport.
 */
#pragma once

// A live-collaboration factory for the framing tests: transports that keep
// what they were given to send, and deferred calls kept for the test to run.

#include "OVCollabChatDialog.h"
#include "OVCollabControllerFactory.h"
#include "OVNetworkAddress.h"
#include "OVNetworkSocketImp.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class RecordingSocketImp : public OVNetworkSocketImp
{
public:
    explicit RecordingSocketImp(OVNetworkSocket* owner) : OVNetworkSocketImp(owner) {}

    void Close() override { mClosed = true; }
    OVNetworkAddress GetLocalAddress() const override { return {}; }
    OVNetworkAddress GetPeerAddress() const override { return {}; }
    bool Accept(OVNetworkSocketImp&) override { return false; }
    bool Connect(const OVNetworkAddress&) override { return false; }
    bool Listen(const OVNetworkAddress&) override { return false; }
    // Connected from the start, with no Connect() call, until Close().
    bool IsConnected() const override { return !mClosed; }
    bool IsListening() const override { return false; }
    void StartSending() override
    {
        // Empties the owner's queue at once. An empty chunk means nothing is left, and the chunks
        // are joined, so mSent does not show where one ended.
        for (std::string chunk = TakeBytesToSend(); !chunk.empty(); chunk = TakeBytesToSend())
            mSent += chunk;
    }

    std::string mSent;
    bool mClosed = false;
};

class LiveFakeFactory : public OVCollabControllerFactory
{
public:
    bool RunHostDialog(OVNetworkAddress&, std::string&) override { return false; }
    bool RunJoinDialog(OVNetworkAddress&, std::string&, std::string&) override { return false; }
    std::unique_ptr<OVNetworkSocketImp> CreateSocketImp(OVNetworkSocket* owner) override
    {
        auto imp = std::make_unique<RecordingSocketImp>(owner);
        // Not owned, and replaced by each new socket: read it before making another.
        mLastImp = imp.get();
        return imp;
    }
    std::string GetLocalHostName() override { return "127.0.0.1"; }
    std::unique_ptr<OVCollabChatDialog> CreateChatDialog(OVCollabChatController&) override
    {
        return nullptr;
    }
    void CallAfter(int, std::function<void()> action) override
    {
        // The delay is dropped; an action runs only when a test calls it.
        mDeferred.push_back(std::move(action));
    }

    RecordingSocketImp* mLastImp = nullptr;
    std::vector<std::function<void()>> mDeferred;
};

// Installs the fake factory as the collaboration hook for the scope.
class StLiveFakeFactory
{
public:
    StLiveFakeFactory()
    {
        auto factory = std::make_unique<LiveFakeFactory>();
        // Taken before the move, which leaves the local pointer null.
        mFactory = factory.get();
        OVCollabFactory::Install(std::move(factory));
    }
    // Leaves no factory installed; one that was there before is not put back.
    ~StLiveFakeFactory() { OVCollabFactory::Install(nullptr); }
    StLiveFakeFactory(const StLiveFakeFactory&) = delete;
    StLiveFakeFactory& operator=(const StLiveFakeFactory&) = delete;

    LiveFakeFactory& Factory() const { return *mFactory; }

private:
    LiveFakeFactory* mFactory;
};
