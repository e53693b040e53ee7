/*
 * Plays the host's side of a live session inside the test, so that the guest's real controller
 * meets answers an ordinary host would not give: another version, a script that cannot be read,
 * random bytes. Listener, channels and guest share one event loop, so nothing passes between them
 * until a test processes events. Accepting a connection sets up a channel for it and sends the
 * acknowledgement; whatever a test sends later goes through the newest channel. The tests then
 * check that the guest's own script is unchanged or that its session ended with the right message.
 */
#include "LiveSessionSupport.h"
#include "LiveWire.h"
#include "OMCollabChatDialog.h"
#include "OVCollabFactory.h"
#include "OVCollabStrings.h"
#include "OVMemObject.h"
#include "OVODataStream.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A host of the test's own, through the channel keyed by the tests' code:
// it acknowledges with the version given, then sends the bytes given.
class LiveFaultTest : public LiveSessionTest
{
protected:
    void SetUp() override
    {
        // Port 0 lets the system pick a free port, which JoinListener reads back from the
        // listener.
        ASSERT_TRUE(mListener.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&mListener, &QTcpServer::newConnection, [this] {
            QTcpSocket* connection = mListener.nextPendingConnection();
            // Kept until the fixture goes, because the readyRead handler below holds a bare
            // pointer to the channel; growing the vector moves only the owning pointers.
            mChannels.push_back(std::make_unique<OVCollabSecureChannel>(
                OVCollabSecureChannel::Role::kHost, LiveTestKey(kLiveTestCode)));
            OVCollabSecureChannel* channel = mChannels.back().get();
            // What the guest says is read and dropped. Receive still has to run, since the
            // channel's own replies come out of it and are flushed here.
            QObject::connect(connection, &QTcpSocket::readyRead, connection, [connection, channel] {
                std::string plain;
                channel->Receive(connection->readAll().toStdString(), plain);
                Flush(*connection, *channel);
            });
            // Set before Send, which writes to this socket.
            mConnection = connection;
            Send(LiveWire(kCollabAcknowledgement, 1, mVersion));
        });
    }

    static void Flush(QTcpSocket& connection, OVCollabSecureChannel& channel)
    {
        connection.write(QByteArray::fromStdString(channel.TakeOutgoing()));
        connection.flush();
    }

    // What is given runs as the session starts, before any byte of the host
    // can arrive (the acknowledgement may end the session at once).
    bool JoinListener(const std::function<void()>& asItStarts = {})
    {
        mFactory->mJoinAddress = OVNetworkAddress("127.0.0.1", mListener.serverPort());
        mFactory->mJoinCode = kLiveTestCode;
        if (!GuestController().StartSession(false, &mGuest.Text(), mGuest.mDocument))
            return false;
        if (asItStarts)
            asItStarts();
        // Ends when the connection is accepted, so a test that joins again must first set
        // mConnection back to null.
        return ProcessEventsUntil([this] { return mConnection != nullptr; });
    }

    void Send(const std::string& bytes)
    {
        mChannels.back()->Send(bytes);
        Flush(*mConnection, *mChannels.back());
    }

    QTcpServer mListener;
    QTcpSocket* mConnection = nullptr;
    std::vector<std::unique_ptr<OVCollabSecureChannel>> mChannels;
    // Read as a connection is accepted, so a test changes it before JoinListener.
    std::string mVersion = "9.0.9";
};

TEST_F(LiveFaultTest, APeerOfAnotherVersionEndsTheSessionWithTheVersionMessage)
{
    mVersion = "9.0.8";
    // The window goes with the session: what it showed is kept as it shows.
    QPointer<QWidget> window;
    QPlainTextEdit* transcript = nullptr;
    std::string shown;
    ASSERT_TRUE(JoinListener([&] {
        auto* dialog =
            dynamic_cast<OMCollabChatDialog*>(GuestController().GetChatController()->GetDialog());
        window = dialog->GetWindow();
        transcript = window->findChild<QPlainTextEdit*>("CollabTranscript");
        // Copies the text at each change, as the transcript may be gone once the session has
        // ended.
        QObject::connect(transcript, &QPlainTextEdit::textChanged, transcript,
                         [&] { shown = transcript->toPlainText().toStdString(); });
    }));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !GuestController().IsActive(); }));
    ASSERT_FALSE(mDialogs.Factory().mMessages.empty());
    EXPECT_EQ(mDialogs.Factory().mMessages.back(), CollabText(kCollabVersionText1) + "9.0.8" +
                                                       CollabText(kCollabVersionText2) + "9.0.9" +
                                                       CollabText(kCollabVersionText3));
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes.back().mButtonSet, OVDialogFactory::kOKButtons);
    EXPECT_NE(shown.find(CollabText(kCollabSessionEndedText)), std::string::npos);
    // The QPointer turns null if the window was destroyed; a window merely hidden passes too.
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_EQ(mGuest.Text().GetCommandDelegate(), nullptr);
}

TEST_F(LiveFaultTest, AScriptThatDoesNotReadEndsTheSessionAndKeepsTheGuestsOwn)
{
    // A real script image, cut; and bytes that are no script at all.
    LiveWriter source("Source.ovx");
    AddStandardElements(*source.mDocument->GetScript());
    SetParagraphs(*source.mDocument->GetScript(), {{OVElement::kActionType, "Not to arrive."}});
    OVMemObject image(0, 4096);
    {
        OVODataStream stream(image);
        source.mDocument->Write(stream);
    }
    // The length is given because the image may hold zero bytes, at which a plain C string would
    // stop.
    const std::string whole(image.GetData(), static_cast<std::size_t>(image.GetLength()));
    const std::vector<std::string> cases{whole.substr(0, whole.size() / 2), "not a script"};
    for (const std::string& bytes : cases) {
        // Without this the second round would not wait for its own connection and would send on
        // the first round's.
        mConnection = nullptr;
        const auto before = Paragraphs(*mGuest.mDocument);
        // Messages pile up over the rounds, so each round must add exactly one.
        const std::size_t shown = mDialogs.Factory().mMessages.size();
        ASSERT_TRUE(JoinListener());
        Send(LiveWire(kCollabDocument, 2, bytes));
        ASSERT_TRUE(ProcessEventsUntil([&] { return !GuestController().IsActive(); }));
        ASSERT_EQ(mDialogs.Factory().mMessages.size(), shown + 1);
        EXPECT_EQ(mDialogs.Factory().mMessages.back(), CollabText(kCollabCannotStartText));
        EXPECT_EQ(Paragraphs(*mGuest.mDocument), before);
        EXPECT_FALSE(OVCollabFactory::IsSessionActive());
        EXPECT_EQ(mGuest.Text().GetCommandDelegate(), nullptr);
        ProcessEventsFor(20);
    }
}

TEST_F(LiveFaultTest, RandomBytesAfterTheAcknowledgementBreakNothing)
{
    ASSERT_TRUE(JoinListener());
    std::string noise;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 4096; ++i) {
        // A fixed seed gives the same noise in each run: the first step makes 3554416254, whose
        // bits 16 to 23 give the byte 0xDC.
        seed = seed * 1103515245u + 12345u;
        noise.push_back(static_cast<char>(seed >> 16));
    }
    const auto before = Paragraphs(*mGuest.mDocument);
    // Sent through the channel, so the noise arrives as session data and not as a broken
    // handshake.
    Send(noise);
    ProcessEventsFor(200);
    EXPECT_EQ(Paragraphs(*mGuest.mDocument), before);
    EXPECT_LE(GuestController().GetClient().GetSocket().GetReceivedSize(),
              OVNetworkSocket::kMaxDataLength + 4096u);
}
