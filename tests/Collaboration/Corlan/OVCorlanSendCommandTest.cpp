/*
 * Follows a command from Execute to its deletion, first with a minimal ProbeCommand and then with
 * the real sign-in and download requests. Execute sends the request and announces it, while the
 * completion waits as a post in mNotifiers. DeliverAll plays the main thread: it lets the command
 * handle its response, announce completion and delete itself, which is why commands are created
 * with a bare new. The busy state is shared by all commands, so a test has to deliver or discard
 * what it started.
 */
#include "OVCorlanSendCommand.h"
#include "CorlanTestFixture.h"
#include "OVCorlanDownloadFileCommand.h"
#include "OVCorlanSignInCommand.h"
#include "OVCorlanStatus.h"
#include "OVCorlanUpdateVersionListCommand.h"
#include "OVXMLDocumentFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Answer = CorlanFakeSocketFactory::Answer;

// A command that takes any response as done, and says when it goes.
class ProbeCommand : public OVCorlanSendCommand
{
public:
    // The text given to the base class is the value announced with the Sent notification.
    explicit ProbeCommand(bool& deleted) : OVCorlanSendCommand("Probing"), mDeleted(deleted) {}
    ~ProbeCommand() override { mDeleted = true; }

protected:
    OVCorlanData CreateRequest() override { return OVCorlanData("probe request", std::string()); }
    // Putting the response's action into the completion text shows that the response was read
    // before this is called.
    void HandleResponse() override { mCompleteText = "Probed " + mResponse.GetAction(); }

private:
    // The flag belongs to the test and must outlive the command, since it is read after the
    // command is gone.
    bool& mDeleted;
};

// The recorder writes a notification with a value as its name, a bar and the value, and this
// builds the same form.
std::string Sent(const std::string& value)
{
    return CorlanStatusText(kCorlanCommandSent) + "|" + value;
}

std::string Complete(const std::string& value)
{
    return CorlanStatusText(kCorlanCommandComplete) + "|" + value;
}

} // namespace

using OVCorlanSendCommandTest = CorlanClientTest;

TEST_F(OVCorlanSendCommandTest, SentThenCompleteOnTheMainThreadThenGone)
{
    mSockets->mAnswer = [](const OVCorlanData&) {
        return Answer{Answer::kResponse, CorlanWire({{"Action", "probe response"}})};
    };
    bool deleted = false;
    (new ProbeCommand(deleted))->Execute();
    EXPECT_EQ(mRecorder->mSeen, std::vector<std::string>{Sent("Probing")})
        << "nothing completes before the main thread takes the post";
    EXPECT_TRUE(OVCorlanSendCommand::IsBusy());
    EXPECT_FALSE(deleted);

    // One command leaves exactly one post, and delivering it does the rest: completion, deletion
    // and the end of the busy state.
    EXPECT_EQ(mNotifiers->DeliverAll(), 1);
    EXPECT_EQ(mRecorder->mSeen,
              (std::vector<std::string>{Sent("Probing"), Complete("Probed probe response")}));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(OVCorlanSendCommand::IsBusy());
    ASSERT_EQ(mSockets->mSent.size(), 1u);
    EXPECT_EQ(mSockets->mSent[0].mPort, "59781");
}

TEST_F(OVCorlanSendCommandTest, BusyUntilEveryCommandCompletesAndNeverBelowZero)
{
    mSockets->mAnswer = [](const OVCorlanData&) {
        return Answer{Answer::kResponse, CorlanWire({{"Action", "probe response"}})};
    };
    bool first = false;
    bool second = false;
    (new ProbeCommand(first))->Execute();
    (new ProbeCommand(second))->Execute();
    // Both commands are under way before either completes, which the check on the busy state
    // depends on.
    ASSERT_EQ(mNotifiers->Waiting(), 2u);
    // One completes: still busy.
    bool busyAfterFirst = false;
    // The first command announces completion before it is deleted, so "first" is still false at
    // that moment while the second command is outstanding. At the second completion "first" is
    // already true, which keeps the later state from overwriting the result.
    mRecorder->mOnNotify = [&](const OVNotification& n) {
        if (n.GetName() == CorlanStatusText(kCorlanCommandComplete) && !first)
            busyAfterFirst = OVCorlanSendCommand::IsBusy();
    };
    mNotifiers->DeliverAll();
    EXPECT_TRUE(busyAfterFirst);
    EXPECT_TRUE(first && second);
    EXPECT_FALSE(OVCorlanSendCommand::IsBusy());
}

TEST_F(OVCorlanSendCommandTest, NoConnectionSignsOutBeforeCompletingCouldNotConnect)
{
    const Answer::Kind failures[] = {Answer::kCannotConnect, Answer::kNoSocket};
    for (Answer::Kind failure : failures) {
        // The round before ended signed out, so without signing in again the check on IsSignedIn
        // below would prove nothing.
        Manager().SetCredentials("ann", "pw");
        mSockets->mAnswer = [failure](const OVCorlanData&) { return Answer{failure, ""}; };
        mRecorder->mSeen.clear();
        bool deleted = false;
        (new ProbeCommand(deleted))->Execute();
        mNotifiers->DeliverAll();
        // The sign-out comes before the completion, so whoever reacts to the completion already
        // finds the manager signed out.
        EXPECT_EQ(mRecorder->mSeen,
                  (std::vector<std::string>{Sent("Probing"),
                                            CorlanStatusText(kCorlanSignedOutNotification),
                                            Complete("Could not connect")}))
            << failure;
        EXPECT_FALSE(Manager().IsSignedIn());
        EXPECT_TRUE(deleted);
    }
}

TEST_F(OVCorlanSendCommandTest, SignInSendsTheTypedNameAndPassword)
{
    // Leaves another name behind and then signs out, so the credentials in the request can only be
    // the typed ones. The sign-out also withdraws the offer to sign in, which a successful sign-in
    // has to restore, and it accounts for the first notification expected at the end.
    Manager().SetCredentials("old", "former");
    Manager().SignOut();
    mSockets->mAnswer = [](const OVCorlanData&) {
        return Answer{Answer::kResponse,
                      CorlanWire({{"Action", "login response"},
                                  {"ProjectList", "F1\tPilot.ovx\t3\r\nF2\tSecond.ovx\t1"}},
                                 "yes")};
    };
    SignIn("ann", "pw");
    mNotifiers->DeliverAll();
    ASSERT_EQ(mSockets->mSent.size(), 1u);
    EXPECT_EQ(
        mSockets->mSent[0].mRequest.Serialize(),
        "Username\tann\r\nPassword\tpw\r\nContent-Length\t0\r\nAction\tlogin request\r\n\r\n");
    EXPECT_TRUE(Manager().IsSignedIn());
    EXPECT_EQ(Manager().GetUserName(), "ann");
    EXPECT_EQ(Manager().GetPassword(), "pw");
    EXPECT_TRUE(Manager().GetOfferSignIn());
    // The project list arrives as a header of the login response, one project to a line with the
    // file ID first, so the second line gives F2.
    ASSERT_EQ(Manager().GetProjects().size(), 2u);
    EXPECT_EQ(Manager().GetProjects()[1].GetFileID(), "F2");
    EXPECT_EQ(mRecorder->mSeen, (std::vector<std::string>{
                                    CorlanStatusText(kCorlanSignedOutNotification),
                                    Sent("Signing in"), CorlanStatusText(kCorlanProjectListUpdated),
                                    Complete("Signed in successfully")}));
}

TEST_F(OVCorlanSendCommandTest, AnythingButAYesLoginResponseIsARefusedSignIn)
{
    struct Case
    {
        const char* label;
        std::string wire;
    };
    // Signing in takes both the login response action and the body "yes". A response cut off
    // before its empty line reads as an empty message and so ends as a refusal too, not as a
    // failed connection.
    const Case cases[] = {
        {"no", CorlanWire({{"Action", "login response"}}, "no")},
        {"error action", CorlanWire({{"Action", "error"}}, "yes")},
        {"empty body", CorlanWire({{"Action", "login response"}})},
        {"closed before the empty line", "Action\tlogin response\r\nContent-Length\t3\r\n"},
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        mSockets->mAnswer = [&c](const OVCorlanData&) { return Answer{Answer::kResponse, c.wire}; };
        mRecorder->mSeen.clear();
        SignIn("ann", "wrong");
        mNotifiers->DeliverAll();
        EXPECT_FALSE(Manager().IsSignedIn()) << c.label;
        // Stops here if nothing was recorded, since back() on an empty vector is undefined.
        ASSERT_FALSE(mRecorder->mSeen.empty()) << c.label;
        EXPECT_EQ(mRecorder->mSeen.back(), Complete("Invalid username or password")) << c.label;
    }
}

TEST_F(OVCorlanSendCommandTest, WaitingCommandsGoQuietlyAtQuit)
{
    bool deleted = false;
    (new ProbeCommand(deleted))->Execute();
    // Forgets the Sent notification, so that the check for silence below covers just the
    // discarding.
    mRecorder->mSeen.clear();
    // As at quit, once the socket factory is closed: the post queued for the
    // command goes with it.
    OVCorlanSendCommand::DiscardWaiting();
    // A post left in the queue would reach a command that has already been deleted.
    EXPECT_EQ(mNotifiers->DeliverAll(), 0);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(OVCorlanSendCommand::IsBusy());
    EXPECT_TRUE(mRecorder->mSeen.empty());
}

// Each request bounds its answer by what it asks for: a script download a
// script's size, a version list its lines, anything else a few words.
TEST_F(OVCorlanSendCommandTest, EachRequestBoundsItsAnswerByWhatItAsksFor)
{
    // A failed connection is enough here, because the limit belongs to the request and is recorded
    // when that goes out.
    mSockets->mAnswer = [](const OVCorlanData&) { return Answer{Answer::kCannotConnect, ""}; };
    SignIn("ann", "pw");
    DownloadFile("F1", "Pilot.ovx", {}, {});
    RequestVersionList("F1", nullptr);
    mNotifiers->DeliverAll();
    ASSERT_EQ(mSockets->mSent.size(), 3u);
    EXPECT_EQ(mSockets->mSent[0].mRequest.GetAnswerLimit(), OVCorlanData::kSmallAnswerBytes);
    EXPECT_EQ(mSockets->mSent[1].mRequest.GetAnswerLimit(),
              static_cast<std::uint64_t>(OVXMLDocumentFactory::kLargestDocumentSize));
    EXPECT_EQ(mSockets->mSent[2].mRequest.GetAnswerLimit(), OVCorlanData::kVersionListAnswerBytes);
    // If the two limits were equal, the checks above couldn't tell a version list request from a
    // small one.
    EXPECT_LT(OVCorlanData::kSmallAnswerBytes, OVCorlanData::kVersionListAnswerBytes);
}
