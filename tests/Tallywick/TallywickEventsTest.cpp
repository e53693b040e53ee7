/*
 * Tests how messages from a connection become calls on the usage client, and how a field is
 * escaped for the usage log. A message goes into the event handler and comes out as an entry in
 * the recording client's list, which shows both what was reached and in what order. The tracker's
 * running state outlasts a test, so the fixture stops the tracker while its client is still
 * installed and then removes the client.
 */
#include "TallywickEvents.h"
#include "OVUsageAnalytics.h"
#include "OVUsageLog.h"
#include "OVUsageTracker.h"
#include "XPCDictionary.h"
#include "XPCObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records the calls; completes each on a thread of its own, as a client that
// works in the background does.
class RecordingAnalytics : public OVUsageAnalytics
{
public:
    void Start(const Configuration& configuration, bool, bool, Completion done) override
    {
        mCalls.push_back("start " + configuration.mVersion + " " + configuration.mBuild);
        // The completion runs on another thread but has finished when this call returns. A caller
        // that held a plain mutex the completion also takes would therefore hang here.
        std::thread(done, 0).join();
    }
    void Stop(Completion done) override
    {
        mCalls.push_back("stop");
        std::thread(done, 0).join();
    }
    void TrackEvent(const std::string& name, double value, Completion done) override
    {
        // The value is cut to a whole number so that the expected text reads 0 and not 0.000000.
        mCalls.push_back("event [" + name + "] " + std::to_string(static_cast<int>(value)));
        std::thread(done, 0).join();
    }

    std::vector<std::string> mCalls;
};

class TallywickEventsTest : public ::testing::Test
{
protected:
    TallywickEventsTest() : mAnalytics(std::make_shared<RecordingAnalytics>())
    {
        OVUsageAnalytics::Install(mAnalytics);
    }
    ~TallywickEventsTest() override
    {
        // Leaves the tracker stopped for the next test.
        OVUsageTracker::Stop();
        OVUsageAnalytics::Install(nullptr);
    }

    static XPCObject Named(const std::string& name)
    {
        const XPCObject message = XPCObject::XPCDictionary();
        XPCDictionary::SetStringValue(message, OVUsageTracker::kEventNameKey, name);
        return message;
    }

    std::shared_ptr<RecordingAnalytics> mAnalytics;
};

TEST_F(TallywickEventsTest, EachMessageReachesTheClientAsItsNameSays)
{
    // Ten messages should leave six calls: one start, four events and one stop. The first stop,
    // the empty object, the repeated stop and the closing error add nothing, the last because the
    // client is stopped by then.
    const std::vector<std::pair<XPCObject, int>> events = {
        {Named("UTXPCStopEvent"), kTallywickGoOn}, // before any start: nothing to stop
        {Named("UTXCPStartEvent"), kTallywickGoOn},
        {Named("File Open"), kTallywickGoOn},
        {Named("UTXPCStartEvent"), kTallywickGoOn}, // letters swapped: an event
        {XPCObject::XPCDictionary(), kTallywickGoOn},
        {Named("Not a listed name"), kTallywickGoOn},
        {XPCObject(), kTallywickGoOn}, // neither dictionary nor error: ignored
        {Named("UTXPCStopEvent"), kTallywickGoOn},
        {Named("UTXPCStopEvent"), kTallywickGoOn}, // stopped already
        {XPCObject::XPCError("Connection invalid"), kTallywickConnectionEnded},
    };
    for (const auto& [event, answer] : events)
        EXPECT_EQ(Tallywick_peer_event_handler(nullptr, event), answer);
    EXPECT_EQ(mAnalytics->mCalls,
              (std::vector<std::string>{"start 9.0.9 200", "event [File Open] 0",
                                        "event [UTXPCStartEvent] 0", "event [] 0",
                                        "event [Not a listed name] 0", "stop"}));
}

TEST_F(TallywickEventsTest, TheEndOfTheConnectionStopsARunningClient)
{
    Tallywick_peer_event_handler(nullptr, Named("UTXCPStartEvent"));
    EXPECT_TRUE(OVUsageTracker::IsTracking());
    EXPECT_EQ(Tallywick_peer_event_handler(nullptr, XPCObject::XPCError("Connection interrupted")),
              kTallywickConnectionEnded);
    EXPECT_FALSE(OVUsageTracker::IsTracking());
    EXPECT_EQ(mAnalytics->mCalls, (std::vector<std::string>{"start 9.0.9 200", "stop"}));
}

TEST(UsageLogTest, AFieldNeverBreaksItsLine)
{
    // A backslash is doubled so that a written \t can be told from a real tab. The text with a
    // zero byte needs its length, 9, given, or it would end after "nul".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"File Open", "File Open"},
        {"a\tb", "a\\tb"},
        {"two\nlines\r", "two\\nlines\\r"},
        {"back\\slash", "back\\\\slash"},
        {std::string("nul\0bell\a", 9), "nul\\x00bell\\x07"},
        {"\x7F\x8E", "\\x7F\x8E"}, // Mac OS Roman text stays as it is
    };
    for (const auto& [field, written] : cases)
        EXPECT_EQ(OVUsageLog::EscapeField(field), written) << field;
}

} // namespace
