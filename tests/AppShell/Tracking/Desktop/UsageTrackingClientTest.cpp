#include "OMAppDelegate.h"
#include "OMOrvaneApp.h"
#include "OMOrvaneApplication.h"
#include "OMXPCMainLoopDispatcher.h"
#include "OVCorePreferenceKeys.h"
#include "OVPreference.h"
#include "OVUsageEvent.h"
#include "OVUsageEventForwarder.h"
#include "OVUsageTrackingClient.h"
#include "ProgramDocumentTestSupport.h"
#include "TallywickTestListener.h"
#include "XPCConnection.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The client on the real socket with a listener thread in a runtime folder
// of the test's own; replies come back on the real Qt loop.
class UsageTrackingClientTest : public ProgramDocumentTest
{
protected:
    using Names = std::vector<std::string>;

    UsageTrackingClientTest()
    {
        XPCConnection::SetServiceProgramFolder(mRuntime.GetPath());
        OMXPCMainLoopDispatcher::Install();
        mForwarder.StartForwarding();
    }
    ~UsageTrackingClientTest() override
    {
        mForwarder.StopForwarding();
        OVUsageTrackingClient::DropConnection();
        OMXPCMainLoopDispatcher::Remove();
        XPCConnection::SetServiceProgramFolder(std::string());
        mListener.reset();
    }

    void Listen(TallywickTestListener::Answer answer)
    {
        // The old one first: going, it takes its socket file with it.
        mListener.reset();
        mListener = std::make_unique<TallywickTestListener>(
            mRuntime.SocketOf(OVUsageTrackingClient::kServiceName), answer);
        ASSERT_TRUE(mListener->IsListening());
    }

    // The names the listener read once count arrived (or what came meanwhile).
    Names NamesOnceThere(std::size_t count)
    {
        mListener->WaitForNames(count, std::chrono::milliseconds(5000));
        return mListener->Names();
    }

    static void SetSwitch(std::optional<bool> on)
    {
        if (on)
            OVPreference().SetBool(kUsageTrackingEnabledPrefKey, *on);
        else
            OVPreference().RemoveKey(kUsageTrackingEnabledPrefKey);
    }
    static bool SwitchStored()
    {
        bool on = false;
        OVPreference().GetBool(kUsageTrackingEnabledPrefKey, on);
        return on;
    }

    StTemporaryRuntimeDir mRuntime;
    std::unique_ptr<TallywickTestListener> mListener;
    OVUsageEventForwarder mForwarder;
};

namespace {

TEST_F(UsageTrackingClientTest, StartEventsAndStopReachTheServiceInOrder)
{
    Listen(TallywickTestListener::Answer::kReplyToStop);
    SetSwitch(true);
    EXPECT_TRUE(OVUsageTrackingClient::IsUsageTrackingEnabled());
    OVUsageTrackingClient::StartUsageTracking();
    ASSERT_TRUE(OVUsageTrackingClient::IsConnected());
    PostUsageEvent("Sample Script");
    bool stopped = false;
    OVUsageTrackingClient::StopUsageTracking([&] { stopped = true; });
    // Still connected while stopping: events go out.
    PostUsageEvent("Get Help");
    EXPECT_EQ(NamesOnceThere(4),
              (Names{"UTXCPStartEvent", "Sample Script", "UTXPCStopEvent", "Get Help"}));
    // The reply empties the connection on the loop, then confirms.
    EXPECT_FALSE(stopped);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stopped; }, 5000));
    EXPECT_FALSE(OVUsageTrackingClient::IsConnected());
    PostUsageEvent("Dropped");
    QTest::qWait(100);
    EXPECT_EQ(mListener->Names().size(), 4u);
    // Not connected: a stop sends nothing and confirms nothing.
    bool again = false;
    OVUsageTrackingClient::StopUsageTracking([&] { again = true; });
    QTest::qWait(50);
    EXPECT_FALSE(again);
}

TEST_F(UsageTrackingClientTest, SwitchedOffNothingConnectsAndEventsAreDropped)
{
    Listen(TallywickTestListener::Answer::kReplyToStop);
    SetSwitch(false);
    OVUsageTrackingClient::StartUsageTracking();
    EXPECT_FALSE(OVUsageTrackingClient::IsConnected());
    PostUsageEvent("Sample Script");
    EXPECT_FALSE(mListener->WaitForNames(1, std::chrono::milliseconds(200)));
    EXPECT_EQ(mListener->Connections(), 0);
}

// A first start stores nothing: tracking is off until the writer ticks it,
// and nothing reaches the service.
TEST_F(UsageTrackingClientTest, NothingIsTrackedUntilTheWriterChoosesIt)
{
    Listen(TallywickTestListener::Answer::kReplyToStop);
    SetSwitch(std::nullopt);
    EXPECT_FALSE(OVUsageTrackingClient::IsUsageTrackingEnabled());
    OVUsageTrackingClient::StartUsageTracking();
    EXPECT_FALSE(OVUsageTrackingClient::IsConnected());
    PostUsageEvent("Sample Script");
    EXPECT_FALSE(mListener->WaitForNames(1, std::chrono::milliseconds(200)));
    EXPECT_EQ(mListener->Connections(), 0);
    EXPECT_FALSE(OVPreference().HasKey(kUsageTrackingEnabledPrefKey)) << "nothing was stored";
}

// From the preferences: each change of the switch, and a repeat of the same
// state, with what the service then reads and the switch stored.
TEST_F(UsageTrackingClientTest, SwitchingTrackingOnAndOff)
{
    Listen(TallywickTestListener::Answer::kReplyToStop);
    SetSwitch(false);
    OVUsageTrackingClient::SetUsageTrackingEnabled(false);
    EXPECT_FALSE(OVUsageTrackingClient::IsConnected());

    OVUsageTrackingClient::SetUsageTrackingEnabled(true);
    EXPECT_TRUE(SwitchStored());
    EXPECT_EQ(NamesOnceThere(2), (Names{"UTXCPStartEvent", "Tracking On"}));
    // On again changes nothing: no second start.
    OVUsageTrackingClient::SetUsageTrackingEnabled(true);

    OVUsageTrackingClient::SetUsageTrackingEnabled(false);
    EXPECT_FALSE(SwitchStored());
    EXPECT_EQ(NamesOnceThere(4),
              (Names{"UTXCPStartEvent", "Tracking On", "Tracking Off", "UTXPCStopEvent"}));
    EXPECT_TRUE(QTest::qWaitFor([] { return !OVUsageTrackingClient::IsConnected(); }, 5000));
    EXPECT_EQ(mListener->Connections(), 1);
}

// A service that closes on us or sends garbage: events are dropped without
// harm, and the stop still confirms (its reply is the error).
TEST_F(UsageTrackingClientTest, ABrokenServiceStillLetsTheStopConfirm)
{
    for (auto answer : {TallywickTestListener::Answer::kCloseAfterFirst,
                        TallywickTestListener::Answer::kGarbageAfterFirst}) {
        Listen(answer);
        SetSwitch(true);
        OVUsageTrackingClient::StartUsageTracking();
        EXPECT_EQ(NamesOnceThere(1), (Names{"UTXCPStartEvent"}));
        QTest::qWait(100);
        PostUsageEvent("Sample Script");
        bool stopped = false;
        OVUsageTrackingClient::StopUsageTracking([&] { stopped = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return stopped; }, 5000));
        EXPECT_FALSE(OVUsageTrackingClient::IsConnected());
        EXPECT_EQ(mListener->Names(), (Names{"UTXCPStartEvent"}));
    }
}

// Quit through the real delegate and the real event loop: how long the
// program waits for the helper before it ends.
TEST_F(UsageTrackingClientTest, QuitWaitsForTheStopReplyAtMostThreeSeconds)
{
    struct QuitCase
    {
        const char* mWhat;
        std::optional<TallywickTestListener::Answer> mService;
        bool mTrackingOn;
        int mAtLeastMs;
        int mAtMostMs;
        bool mStopSent;
    };
    const std::vector<QuitCase> cases = {
        {"the service answers", TallywickTestListener::Answer::kReplyToStop, true, 0, 2500, true},
        {"the service never answers", TallywickTestListener::Answer::kNeverReply, true, 2900, 6000,
         true},
        {"tracking is off", TallywickTestListener::Answer::kReplyToStop, false, 0, 2500, false},
        {"nothing connected", std::nullopt, true, 0, 2500, false},
    };
    for (const QuitCase& quit : cases) {
        SCOPED_TRACE(quit.mWhat);
        mListener.reset();
        if (quit.mService)
            Listen(*quit.mService);
        SetSwitch(quit.mTrackingOn);
        auto delegate = std::make_unique<OMAppDelegate>();
        delegate->LaunchApplication(*new OMOrvaneApp());
        delegate->ApplicationDidFinishLaunching();
        if (quit.mService)
            OVUsageTrackingClient::StartUsageTracking();
        if (quit.mTrackingOn && quit.mService) {
            ASSERT_EQ(NamesOnceThere(1), (Names{"UTXCPStartEvent"}));
        }

        OMOrvaneApplication* application = OMOrvaneApplication::Instance();
        const auto started = std::chrono::steady_clock::now();
        QTimer::singleShot(0, application, [application] { application->Terminate(); });
        // A program that never ends fails here rather than hanging.
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, application, [] { QApplication::exit(7); });
        safety.start(8000);
        const int code = QApplication::exec();
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now() - started)
                                .count();
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(application->IsTerminating());
        EXPECT_EQ(GetOMOrvaneApp(), nullptr);
        EXPECT_GE(waited, quit.mAtLeastMs);
        EXPECT_LE(waited, quit.mAtMostMs);
        EXPECT_FALSE(OVUsageTrackingClient::IsConnected());
        if (mListener) {
            const Names names = mListener->Names();
            EXPECT_EQ(std::count(names.begin(), names.end(), "UTXPCStopEvent"),
                      quit.mStopSent ? 1 : 0);
        }
        delegate.reset();
    }
}

} // namespace
