#include "LiveSessionSupport.h"
#include "LiveWire.h"
#include "OMCollabChatDialog.h"
#include "OVCollabFactory.h"
#include "OVCollabPacket.h"
#include "OVCollabStrings.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVIStream.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMemObject.h"
#include "OVNetworkSocket.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSocketResponder.h"
#include "OVTickClock.h"
#include "SenderRecorder.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// Reads what the chat window shows by looking up its transcript widget by object name. Call it
// only during a running session: the chat controller is null when none could be started.
std::string TranscriptOf(OVCollabController& controller)
{
    auto* dialog = dynamic_cast<OMCollabChatDialog*>(controller.GetChatController()->GetDialog());
    auto* transcript = dialog->GetWindow()->findChild<QPlainTextEdit*>("CollabTranscript");
    return transcript->toPlainText().toStdString();
}

} // namespace

TEST_F(LiveSessionTest, HostingListensConnectsItsOwnClientAndShowsTheChat)
{
    // Made before Host(), so that the notification posted while the session starts is counted.
    SenderRecorder posts({kCollabSessionStartedNotification});
    ASSERT_TRUE(Host());
    EXPECT_EQ(mFactory->mHostDialogStart.mHost, "127.0.0.1");
    EXPECT_EQ(mFactory->mHostDialogStart.mPort, 0);
    OVCollabController& host = HostController();
    EXPECT_TRUE(host.IsActive());
    EXPECT_TRUE(host.HasControl());
    // The dialog starts from port 0, which asks the system for a free port; the session's address
    // must hold the port really bound, as guests need it to connect.
    EXPECT_NE(host.GetAddress().mPort, 0);
    EXPECT_TRUE(host.GetServer()->IsListening());
    EXPECT_EQ(host.GetServer()->GetListeningAddress().mHost, "127.0.0.1");
    EXPECT_EQ(mHost.Text().GetCommandDelegate(), &host.GetDelegate());
    EXPECT_EQ(posts.Count(kCollabSessionStartedNotification), 1);
    EXPECT_TRUE(OVCollabFactory::IsSessionActive());
    EXPECT_TRUE(OVCollabFactory::IsDocumentShared(mHost.mDocument));
    EXPECT_FALSE(OVCollabFactory::IsDocumentShared(mGuest.mDocument));

    auto* dialog = dynamic_cast<OMCollabChatDialog*>(host.GetChatController()->GetDialog());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->GetWindow()->isVisible());
    EXPECT_EQ(dialog->GetWindow()->findChild<QLabel*>("CollabSession")->text().toStdString(),
              "127.0.0.1:" + std::to_string(host.GetAddress().mPort));
    auto* list = dialog->GetWindow()->findChild<QListWidget*>("CollabParticipants");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text().toStdString(),
              std::string(OMCollabChatDialog::kInControlMark) + "Ann");
    // The host's own client is let in without a question.
    ASSERT_TRUE(ProcessEventsUntil([&] { return host.GetServer()->GetAdmittedCount() == 1; }));
    // Checked only after the client was admitted. Before that, an empty list would prove nothing,
    // as a question could still come.
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
}

TEST_F(LiveSessionTest, ASessionThatCannotStartShowsWhyAndStartsNothing)
{
    // A port another listener holds, and a port nobody listens on.
    QTcpServer holder;
    // Port 0 lets the system choose a free port. The holder keeps it, so the host's own attempt to
    // listen on the same port must fail.
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    mFactory->mHostPort = holder.serverPort();
    EXPECT_FALSE(Host());
    EXPECT_FALSE(HostController().IsActive());
    EXPECT_EQ(HostController().GetServer(), nullptr);
    EXPECT_EQ(HostController().GetChatController(), nullptr);
    EXPECT_EQ(mHost.Text().GetCommandDelegate(), nullptr);
    ASSERT_EQ(mDialogs.Factory().mMessages.size(), 1u);
    EXPECT_EQ(mDialogs.Factory().mMessages[0], CollabText(kCollabCannotStartText));

    // Read before close(), because a QTcpServer that no longer listens reports port 0.
    const quint16 closedPort = holder.serverPort();
    holder.close();
    mFactory->mJoinAddress = OVNetworkAddress("127.0.0.1", closedPort);
    EXPECT_FALSE(GuestController().StartSession(false, &mGuest.Text(), mGuest.mDocument));
    EXPECT_FALSE(GuestController().IsActive());
    // One message from the failed host and one from the failed join. The cancelled dialog below
    // must leave this count at two.
    EXPECT_EQ(mDialogs.Factory().mMessages.size(), 2u);
    EXPECT_FALSE(OVCollabFactory::IsSessionActive());

    // A cancelled dialog says nothing.
    mFactory->mHostAnswer = false;
    EXPECT_FALSE(Host());
    EXPECT_EQ(mDialogs.Factory().mMessages.size(), 2u);
}

TEST_F(LiveSessionTest, TheHostIsAskedBeforeAWriterJoins)
{
    ASSERT_TRUE(Host());
    ASSERT_TRUE(Join());
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& question = mDialogs.Factory().mMessageBoxes[0];
    EXPECT_TRUE(question.mExtended);
    EXPECT_NE(question.mMessage.find("Ben"), std::string::npos);
    EXPECT_NE(question.mMessage.find("127.0.0.1"), std::string::npos);
    EXPECT_EQ(question.mDefaultTitle, CollabText(kCollabAllowText));
    EXPECT_EQ(question.mAlternateTitle, CollabText(kCollabRefuseText));
    // Both lists hold both writers, the host in control.
    const OVCollabChatDialog::Participants expected{{"Ann", true}, {"Ben", false}};
    EXPECT_EQ(Participants(HostController()), expected);
    // The guest's list comes over the socket, so it is waited for, while the host's own list is
    // read directly.
    ASSERT_TRUE(ProcessEventsUntil([&] { return Participants(GuestController()) == expected; }));
    EXPECT_NE(TranscriptOf(HostController()).find("Ben" + CollabText(kCollabJoinedText)),
              std::string::npos);
}

TEST_F(LiveSessionTest, NobodyEditsBeforeTheScriptIsShared)
{
    ASSERT_TRUE(Host());
    ASSERT_TRUE(Join());
    const auto hostBefore = Paragraphs(*mHost.mDocument);
    const auto guestBefore = Paragraphs(*mGuest.mDocument);
    mHost.Text().InsertText("X");
    mGuest.Text().InsertText("Y");
    // Gives an edit that was wrongly let through time to cross, so that the comparison would catch
    // it on either side.
    ProcessEventsFor(50);
    EXPECT_EQ(Paragraphs(*mHost.mDocument), hostBefore);
    EXPECT_EQ(Paragraphs(*mGuest.mDocument), guestBefore);
}

TEST_F(LiveSessionTest, SharingSendsTheScriptAndStopsListening)
{
    ASSERT_TRUE(Host());
    ASSERT_TRUE(Join());
    ASSERT_TRUE(Share());
    EXPECT_TRUE(HostController().IsShared());
    EXPECT_FALSE(HostController().GetServer()->IsListening());
    EXPECT_EQ(Paragraphs(*mGuest.mDocument), Paragraphs(*mHost.mDocument));
    ASSERT_TRUE(ProcessEventsUntil([&] { return mGuest.mPlatform->mTitle == "Pilot"; }));
    // Nobody joins now.
    QTcpSocket late;
    // The host's address still names the port it listened on, though the listener is closed by
    // now.
    late.connectToHost(QHostAddress::LocalHost, HostController().GetAddress().mPort);
    EXPECT_FALSE(late.waitForConnected(500));
}

TEST_F(LiveSessionTest, AGuestTakesTheTitleWithoutItsExtension)
{
    // Only the last extension goes: "A.B.ovx" keeps its inner dot and shows as "A.B", and a title
    // without a dot is left alone.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Pilot.ovx", "Pilot"}, {"A.B.ovx", "A.B"}, {"Pilot", "Pilot"}};
    for (const auto& [sent, shown] : cases) {
        // Differs from every expected title, so one left from the round before cannot satisfy the
        // wait.
        mGuest.mPlatform->mTitle = "Untitled";
        ASSERT_TRUE(Host());
        ASSERT_TRUE(Join());
        mHost.mPlatform->mTitle = sent;
        ASSERT_TRUE(Share());
        EXPECT_TRUE(ProcessEventsUntil([&] { return mGuest.mPlatform->mTitle == shown; })) << sent;
        GuestController().EndSession();
        HostController().EndSession();
        // Lets both ends finish closing before the next round hosts again with the same
        // controllers.
        ProcessEventsFor(20);
    }
}

TEST_F(LiveSessionTest, EveryEditOfTheWriterInControlReachesTheGuest)
{
    ASSERT_TRUE(Host());
    ASSERT_TRUE(Join());
    ASSERT_TRUE(Share());
    OVSPText& text = mHost.Text();
    OVScript& script = *mHost.mDocument->GetScript();
    // Taken once, before the typing. After it, this offset is where "He waits." begins, which is
    // the place the element below is applied to.
    const std::int32_t end = text.GetTextLength();

    text.Select(OVRangeSpec(end, end), false);
    text.InsertText("He waits.");
    EXPECT_TRUE(GuestMatchesHost()) << "typing";

    OVElement& character = *script.GetElementList().FindByType(OVElement::kCharacterType);
    text.ApplyElement(character, OVRangeSpec(end, end), true);
    EXPECT_TRUE(GuestMatchesHost()) << "an element";

    text.ReplaceText("INT. HOUSE - DAY", OVRangeSpec(0, 9), false, true);
    EXPECT_TRUE(GuestMatchesHost()) << "a replacement";

    text.DeleteText(OVRangeSpec(0, 4));
    EXPECT_TRUE(GuestMatchesHost()) << "a deletion";

    text.SetFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(0, 5), false, false);
    ASSERT_TRUE(GuestMatchesHost());
    // Read inside the styled range. The host's style must first be nonzero, or two plain texts
    // would pass as equal.
    const OVFontDesc hostFont = text.GetFontDesc(OVRangeSpec(1, 2));
    EXPECT_NE(hostFont.GetStyle(), 0);
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return mGuest.Text().GetFontDesc(OVRangeSpec(1, 2)).GetStyle() == hostFont.GetStyle();
    })) << "a font";
}

TEST_F(LiveSessionTest, KeysTypedByTheHostArriveInOrder)
{
    ASSERT_TRUE(Host());
    ASSERT_TRUE(Join());
    ASSERT_TRUE(Share());
    OVSPText& text = mHost.Text();
    const std::int32_t end = text.GetTextLength();
    text.Select(OVRangeSpec(end, end), false);
    // The keys go through KeyDown(), the road of real typing, and not through InsertText().
    for (const OVKey& key :
         {OVKey(std::string("a")), OVKey(std::string("b")), OVKey(std::string("c")),
          OVKey(OVKey::kEnterKey), OVKey(std::string("d"))}) {
        OVKeyEvent event(false, false, false, OVTickClock::GetTicks(), key);
        text.KeyDown(event);
    }
    EXPECT_TRUE(GuestMatchesHost());
    // Enter opens a new paragraph, so the last one begins with "d" only if "d" was handled after
    // Enter.
    EXPECT_EQ(Paragraphs(*mGuest.mDocument).back().second.substr(0, 1), "d");
}
