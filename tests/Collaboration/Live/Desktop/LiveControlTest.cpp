/*
 * Runs live sessions between a host, Ann, and a guest, Ben, inside one process, and checks who may
 * edit the shared script. The fixture hosts, joins and shares before each test, which leaves the
 * host in control. Dialog answers are set before the action that raises the question, and effects
 * on the other side are awaited by processing events. Raw participants join as a third writer to
 * read the packets sent or to send packets of their own.
 */
#include "LiveSessionSupport.h"
#include "LiveWire.h"
#include "OMCollabChatDialog.h"
#include "OVCollabFactory.h"
#include "OVCollabStrings.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVTickClock.h"
#include "SenderRecorder.h"

#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

namespace {

// Reads the chat text from the window itself, so it sees what the writer would see. The controller
// needs a chat dialog of the desktop type, since the cast is not tested here.
std::string ChatTranscript(OVCollabController& controller)
{
    auto* dialog = dynamic_cast<OMCollabChatDialog*>(controller.GetChatController()->GetDialog());
    return dialog->GetWindow()
        ->findChild<QPlainTextEdit*>("CollabTranscript")
        ->toPlainText()
        .toStdString();
}

// "command" data as a sender writes it: the range, then the token's frame.
std::string CommandData(int start, int end, const std::string& tokenBody)
{
    // Three words come first: start, end and the byte count of the token. For PasteText with one
    // empty argument the count is 4 + 9 + 4 = 17.
    return LiveWord(static_cast<std::uint32_t>(start)) + LiveWord(static_cast<std::uint32_t>(end)) +
           LiveWord(static_cast<std::uint32_t>(tokenBody.size())) + tokenBody;
}

// A length word followed by the bytes: "ab" takes 6 bytes. An empty text is just the zero word,
// which is why LiveWord(0) serves as an empty argument in the tests.
std::string StringForm(const std::string& text)
{
    return LiveWord(static_cast<std::uint32_t>(text.size())) + text;
}

} // namespace

class LiveControlTest : public LiveSessionTest
{
protected:
    void SetUp() override
    {
        // The order matters: the guest needs a session to join, and sharing comes last so that
        // both writers are there to get the script. A failed step here keeps the test body from
        // running.
        ASSERT_TRUE(Host());
        ASSERT_TRUE(Join());
        ASSERT_TRUE(Share());
    }

    // A third writer after the script went out: the host lets it in by hand,
    // and what it heard on the way in is forgotten.
    void LetIn(RawParticipant& watcher)
    {
        // Listens on the port the host already uses, so the join below can take its number from
        // the same address.
        HostController().GetServer()->Listen(
            OVNetworkAddress("127.0.0.1", HostController().GetAddress().mPort));
        // The join question is raised while the join is under way, so its answer must be ready
        // before that.
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
        ASSERT_TRUE(watcher.Join(HostController().GetAddress().mPort, "Watcher"));
        // Three are Ann, Ben and the watcher.
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return HostController().GetServer()->GetAdmittedCount() == 3; }));
        // Counts made by the tests start from zero here, so Count(kCollabCommand) == 1 means the
        // first command after the watcher came in.
        watcher.mPackets.clear();
    }
};

TEST_F(LiveControlTest, TheGuestEditsOnlyOnceTheHostGivesItControl)
{
    // The guest types at the end of the text without control. Neither copy may change, and the
    // events processed afterwards give a wrongly sent edit time to reach the host.
    const std::int32_t end = mGuest.Text().GetTextLength();
    mGuest.Text().Select(OVRangeSpec(end, end), false);
    mGuest.Text().InsertText("Hello");
    ProcessEventsFor(50);
    EXPECT_EQ(Paragraphs(*mGuest.mDocument), Paragraphs(*mHost.mDocument));
    EXPECT_EQ(mHost.Text().GetText(OVDocumentRangeSpec(), false, false).find("Hello"),
              std::string::npos);

    // Asking while in control sends nothing.
    HostController().GetChatController()->RequestControl();
    ProcessEventsFor(50);
    // The host's own request added no message box, so the one from the guest's join is still the
    // only one.
    EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.size() == 1u) << "only the join question";

    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    GuestController().GetChatController()->RequestControl();
    // Control passes through the host's question and back over the connection, so it is awaited
    // rather than expected at once.
    ASSERT_TRUE(ProcessEventsUntil([&] { return GuestController().HasControl(); }));
    EXPECT_FALSE(HostController().HasControl());
    const OVFakeMessageBox& question = mDialogs.Factory().mMessageBoxes.back();
    EXPECT_EQ(question.mMessage, "Ben" + CollabText(kCollabControlQuestionText));
    EXPECT_EQ(question.mButtonSet, OVDialogFactory::kOKCancelButtons);
    // The participant list is awaited separately: Ben must carry the control mark and Ann must
    // have lost it.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return Participants(HostController()).at("Ben") &&
               !Participants(HostController()).at("Ann");
    }));

    // Types the same text at the same place as before, so control is the only thing that differs
    // from the refused attempt.
    const std::int32_t guestEnd = mGuest.Text().GetTextLength();
    mGuest.Text().Select(OVRangeSpec(guestEnd, guestEnd), false);
    mGuest.Text().InsertText("Hello");
    ASSERT_TRUE(GuestMatchesHost());
    EXPECT_NE(mHost.Text().GetText(OVDocumentRangeSpec(), false, false).find("Hello"),
              std::string::npos);
    // The host, without control, is refused now.
    const auto before = Paragraphs(*mHost.mDocument);
    // Compared without processing events: the refusal has to happen in the host's own text, before
    // anything is sent.
    mHost.Text().InsertText("Z");
    EXPECT_EQ(Paragraphs(*mHost.mDocument), before);

    // A guest in control who leaves gives control back to the host.
    GuestController().GetChatController()->Leave();
    EXPECT_FALSE(GuestController().IsActive());
    ASSERT_TRUE(ProcessEventsUntil([&] { return HostController().HasControl(); }));
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return Participants(HostController()).count("Ben") == 0; }));
    // With no delegate left, the guest's text no longer passes its commands to the session.
    EXPECT_EQ(mGuest.Text().GetCommandDelegate(), nullptr);
}

TEST_F(LiveControlTest, ACancelledRequestLeavesControlWhereItWas)
{
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    // The join has already raised a message box, so the wait looks for a count above this one and
    // not merely for a question.
    const std::size_t asked = mDialogs.Factory().mMessageBoxes.size();
    GuestController().GetChatController()->RequestControl();
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return mDialogs.Factory().mMessageBoxes.size() > asked; }));
    // The answer comes after the box is recorded. Processing on gives control a chance to move, so
    // that the two checks below mean something.
    ProcessEventsFor(50);
    EXPECT_TRUE(HostController().HasControl());
    EXPECT_FALSE(GuestController().HasControl());
}

TEST_F(LiveControlTest, LeavingEndsTheSessionAndTheFactoryForgetsTheScript)
{
    // Must exist before Leave to hear the post. Leaving is expected to post this notification
    // once, although its name speaks of the start.
    SenderRecorder posts({kCollabSessionStartedNotification});
    EXPECT_TRUE(OVCollabFactory::IsDocumentShared(mHost.mDocument));
    HostController().GetChatController()->Leave();
    EXPECT_FALSE(HostController().IsActive());
    EXPECT_EQ(posts.Count(kCollabSessionStartedNotification), 1);
    EXPECT_FALSE(OVCollabFactory::IsSessionActive());
    EXPECT_FALSE(OVCollabFactory::IsDocumentShared(mHost.mDocument));
    EXPECT_EQ(mHost.Text().GetCommandDelegate(), nullptr);
    // The host's own script is editable again.
    mHost.Text().InsertText("Q");
    EXPECT_NE(mHost.Text().GetText(OVDocumentRangeSpec(), false, false).find('Q'),
              std::string::npos);
    // The guest hears the host leave.
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return Participants(GuestController()).count("Ann") == 0; }));
}

TEST_F(LiveControlTest, TheWriterInControlSendsItsEditsAsCommands)
{
    RawParticipant watcher;
    ASSERT_NO_FATAL_FAILURE(LetIn(watcher));

    // Replaces a selection of two characters, so start and end differ and a swap of the two in the
    // packet would show.
    mHost.Text().Select(OVRangeSpec(2, 4), false);
    mHost.Text().InsertText("ab");
    ASSERT_TRUE(ProcessEventsUntil([&] { return watcher.Count(kCollabCommand) == 1; }));
    const OVCollabPacket command = watcher.Last(kCollabCommand);
    EXPECT_EQ(command.mKind, kCollabKindOthers);
    // The selection, then the token framed: its name and argument, and the
    // three empty arguments as 32-bit zeros.
    const std::string token =
        StringForm("TypeText") + StringForm("ab") + LiveWord(0) + LiveWord(0) + LiveWord(0);
    // The token takes 12 + 6 + 12 = 30 bytes, so the data is the words 2, 4 and 30 followed by the
    // token, 42 bytes in all.
    EXPECT_EQ(command.mData, CommandData(2, 4, token));

    // A key with Command held is not sent.
    OVKeyEvent commandKey(true, false, false, OVTickClock::GetTicks(), OVKey("a"));
    // Typing "c" right after the key gives something to wait for. Had the key been sent too, the
    // count would go past 2.
    mHost.Text().KeyDown(commandKey);
    mHost.Text().InsertText("c");
    ASSERT_TRUE(ProcessEventsUntil([&] { return watcher.Count(kCollabCommand) == 2; }));
    // A count of 2 may be reached before a surplus packet arrives, so events run a little longer
    // before the exact check.
    ProcessEventsFor(50);
    EXPECT_EQ(watcher.Count(kCollabCommand), 2);
    EXPECT_NE(watcher.Last(kCollabCommand).mData.find("TypeText"), std::string::npos);
}

// Scribefill offers completions to the writer in control only; the question
// is answered where it is asked and never goes to the others.
TEST_F(LiveControlTest, OnlyTheWriterInControlIsOfferedScribefill)
{
    RawParticipant watcher;
    ASSERT_NO_FATAL_FAILURE(LetIn(watcher));

    // Both texts are asked directly, before any edit, so a question passed on to the others would
    // arrive ahead of the TypeText command.
    EXPECT_TRUE(mHost.Text().MayOfferScribefill());
    EXPECT_FALSE(mGuest.Text().MayOfferScribefill());
    // The first command the others hear is the edit after the question.
    mHost.Text().Select(OVRangeSpec(0, 0), false);
    mHost.Text().InsertText("x");
    ASSERT_TRUE(ProcessEventsUntil([&] { return watcher.Count(kCollabCommand) >= 1; }));
    ProcessEventsFor(50);
    // Exactly one command means that neither the question nor the call to Select made a packet of
    // its own.
    EXPECT_EQ(watcher.Count(kCollabCommand), 1);
    EXPECT_EQ(watcher.Last(kCollabCommand).mData.find("ScribefillEnabled"), std::string::npos);

    // Control handed to the guest moves the offer with it.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    GuestController().GetChatController()->RequestControl();
    ASSERT_TRUE(ProcessEventsUntil([&] { return GuestController().HasControl(); }));
    EXPECT_TRUE(mGuest.Text().MayOfferScribefill());
    EXPECT_FALSE(mHost.Text().MayOfferScribefill());
}

TEST_F(LiveControlTest, ReceivedCommandsReplayWithTheirOwnRules)
{
    // The guest's smart quotes on, through the host.
    mHost.Text().SetUsesSmartQuotes(true);
    // The setting must have reached the guest before the quoted text is sent, otherwise the guest
    // could replay it with smart quotes off.
    ASSERT_TRUE(ProcessEventsUntil([&] { return mGuest.Text().UsesSmartQuotes(); }));
    // Four characters stay four: each straight quote becomes one curly quote byte, D2 or D3, so
    // the range 0 to 4 covers the whole insertion.
    mHost.Text().ReplaceText("\"Hi\"", OVRangeSpec(0, 0), false, true);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return mGuest.Text().GetText(OVRangeSpec(0, 4), false, false) == "\xD2Hi\xD3";
    })) << mGuest.Text().GetText(OVRangeSpec(0, 6), false, false);

    // Commands that only move the selection, unknown tokens and packets of
    // another name change no text. They come from a participant of the
    // tests' own, as a peer in control could send them.
    HostController().GetServer()->Listen(
        OVNetworkAddress("127.0.0.1", HostController().GetAddress().mPort));
    RawParticipant peer;
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
    ASSERT_TRUE(peer.Join(HostController().GetAddress().mPort, "Peer"));
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return HostController().GetServer()->GetAdmittedCount() == 3; }));
    // The same factory answers both questions: first the join, now the request for control.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    peer.Send(kCollabRequestControl, "Peer", kCollabKindEveryone);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return HostController().GetServer()->GetControlHolderName() == "Peer"; }));
    // Taken after the quotes were inserted and the peer holds control, so a later difference can
    // come only from the packets below.
    const auto before = Paragraphs(*mGuest.mDocument);
    const auto hostBefore = Paragraphs(*mHost.mDocument);
    struct Case
    {
        const char* mWhat;
        std::string mName;
        std::string mData;
        // Where the guest's selection must start after the replay. It is checked just for packets
        // named as commands.
        int mStart;
    };
    // The last case keeps 14 of 24 bytes: the three words and 2 bytes of a token whose count says
    // 12. The misspelled name carries typing data, so text would change if the name were ignored.
    const std::vector<Case> cases{
        {"PasteText", kCollabCommand, CommandData(3, 5, StringForm("PasteText") + LiveWord(0)), 3},
        {"SetStyleSheetID", kCollabCommand,
         CommandData(1, 2, StringForm("SetStyleSheetID") + LiveWord(0)), 1},
        {"an unknown token", kCollabCommand, CommandData(4, 4, StringForm("Explode") + "junk"), 4},
        {"another packet", "comand", CommandData(0, 0, StringForm("TypeText") + StringForm("zz")),
         2},
        // Last: a command that does not read closes its sender.
        {"a cut token", kCollabCommand, CommandData(2, 2, StringForm("TypeText")).substr(0, 14), 2},
    };
    for (const Case& c : cases) {
        // Puts the selection back to 0, so a start of 3, 1 or 4 can only come from the replayed
        // command.
        mGuest.Text().SetSelectionRange(OVRangeSpec(0, 0), false);
        peer.Send(c.mName, c.mData, kCollabKindOthers);
        if (std::string(c.mWhat) == "a cut token") {
            // The sender is cut off here, so no chat line could follow. The disconnect is what
            // tells that the packet was handled.
            EXPECT_TRUE(ProcessEventsUntil([&] { return peer.mDisconnects > 0; }));
            ProcessEventsFor(50);
            EXPECT_EQ(Paragraphs(*mGuest.mDocument), before) << c.mWhat;
            break;
        }
        // The chat line is sent after the packet on the same connection, so once it shows in the
        // guest's transcript the packet before it has been dealt with.
        peer.Send(kCollabChat, "Peer: next", kCollabKindEveryone);
        const std::string line = "Peer: next";
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return ChatTranscript(GuestController()).rfind(line) != std::string::npos; }));
        EXPECT_EQ(Paragraphs(*mGuest.mDocument), before) << c.mWhat;
        if (c.mName == kCollabCommand && std::string(c.mWhat) != "a cut token") {
            EXPECT_EQ(mGuest.Text().GetRange(kSelectionRangeSpec).mStart, c.mStart) << c.mWhat;
        }
        ProcessEventsFor(10);
        // The transcript line is looked for again in the next case.
        dynamic_cast<OMCollabChatDialog*>(GuestController().GetChatController()->GetDialog())
            ->GetWindow()
            ->findChild<QPlainTextEdit*>("CollabTranscript")
            ->clear();
    }
    // Nor does the host's.
    EXPECT_EQ(Paragraphs(*mHost.mDocument), hostBefore);
}

TEST_F(LiveControlTest, TwoWritersOfOneNameAreToldApart)
{
    // Ends the session made by SetUp, guest first, and lets the events settle so that a new one
    // can start with other names.
    GuestController().EndSession();
    ProcessEventsFor(20);
    HostController().EndSession();
    ProcessEventsFor(20);
    ASSERT_TRUE(Host());
    mFactory->mJoinUser = "Ann";
    mFactory->mJoinAddress = OVNetworkAddress("127.0.0.1", HostController().GetAddress().mPort);
    // Read after Host(), so that address and code belong to the new session.
    mFactory->mJoinCode = HostController().GetInvitationCode();
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
    ASSERT_TRUE(GuestController().StartSession(false, &mGuest.Text(), mGuest.mDocument));
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return Participants(HostController()).count("Ann2") == 1; }));
    // The guest asked to be "Ann" and must take over the name the host gave it, while the host
    // keeps its own.
    EXPECT_EQ(GuestController().GetChatController()->GetUserName(), "Ann2");
    EXPECT_EQ(HostController().GetChatController()->GetUserName(), "Ann");
    // Control given to the new name reaches its writer.
    ASSERT_TRUE(Share());
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    GuestController().GetChatController()->RequestControl();
    EXPECT_TRUE(ProcessEventsUntil([&] { return GuestController().HasControl(); }));
}

TEST_F(LiveControlTest, ClosingTheSharedScriptEndsThatWritersSession)
{
    // Closes the guest's script without leaving first. The pointer is cleared by hand, since the
    // script it named is gone with the platform.
    mGuest.mPlatform.reset();
    mGuest.mDocument = nullptr;
    EXPECT_FALSE(GuestController().IsActive());
    EXPECT_EQ(GuestController().GetDocument(), nullptr);
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return Participants(HostController()).count("Ben") == 0; }));
    // Only the guest's session ends: the host drops Ben from its list and carries on.
    EXPECT_TRUE(HostController().IsActive());
}
