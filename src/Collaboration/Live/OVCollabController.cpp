/*
 * Runs a live session from start to end. The host starts a server and then connects its own client
 * to it, as a guest does. Local packets leave through HandlePacket; received ones are taken from
 * the client's queue by ProcessNextPacket, which settles script, title, version and control before
 * the delegate and the chat see them. mActive, mShared and mHasControl steer both paths, and
 * EndSession clears them together.
 */
#include "OVCollabController.h"

#include "OVCollabChatController.h"
#include "OVCollabChatDialog.h"
#include "OVCollabControllerFactory.h"
#include "OVCollabInvitationCode.h"
#include "OVCollabServer.h"
#include "OVCollabStrings.h"
#include "OVDialogFactory.h"
#include "OVException.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVNetworkSocket.h"
#include "OVNotificationCenter.h"
#include "OVODataStream.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"

#include <iostream>
#include <utility>

namespace {

OVSPText* ScriptTextOf(OVDocument* document)
{
    // The cast gives null for a null document as well as for one of another type, so callers need
    // no test of their own.
    auto* script = dynamic_cast<OVSPDocument*>(document);
    return script ? script->GetSPText() : nullptr;
}

void ShowNote(const std::string& message)
{
    OVDialogFactory::ShowMessageBox(message, std::string(), OVDialogFactory::kOKButtons,
                                    kNoteDialogType);
}

constexpr int kServerGraceMilliseconds = 2000;

// Posted at the end of a session as well as at its start, so an observer has to look up the state
// itself.
void PostSessionChange()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(kCollabSessionStartedNotification);
}

} // namespace

OVCollabController::OVCollabController() : mClient(*this), mDelegate(*this) {}

OVCollabController::~OVCollabController()
{
    mDelegate.AttachText(nullptr);
}

bool OVCollabController::IsSessionDocument(const OVDocument* document) const
{
    // mDocument is null between sessions; without the first test a null argument would then count
    // as the session's document.
    return document != nullptr && document == mDocument;
}

void OVCollabController::SelectRemoteRange(const OVRangeSpec& range)
{
    if (mTarget)
        mTarget->Select(range, false);
}

void OVCollabController::Send(const std::string& name, const std::string& data, int kind)
{
    mClient.Send(OVCollabPacket(name, data, kind));
}

bool OVCollabController::StartSession(bool host, OVQuireText* target, OVDocument* document)
{
    OVCollabControllerFactory* factory = OVCollabControllerFactory::Get();
    if (!factory || !document || !target || !ScriptTextOf(document))
        return false;
    mShared = false;
    mDocument = document;
    mTarget = target;
    mClient.ClearQueue();
    // If a session is already running, the dialogs and the connection are skipped, and only the
    // document, the target and the attached text are replaced.
    if (!mActive) {
        mHost = host;
        mHasControl = host;
        if (host) {
            mAddress = OVNetworkAddress(factory->GetLocalHostName(), 0);
            // Cancelling leaves no document or target behind and shows no note, unlike a failed
            // start further down.
            if (!factory->RunHostDialog(mAddress, mUserName)) {
                mDocument = nullptr;
                mTarget = nullptr;
                return false;
            }
            // A new code for each session: only the writers the host tells
            // it to can reach the question of letting them in.
            mInvitationCode = OVCollabInvitationCode::NewCode();
        } else if (!factory->RunJoinDialog(mAddress, mUserName, mInvitationCode)) {
            mDocument = nullptr;
            mTarget = nullptr;
            return false;
        }
        // Must come before StartServer and ConnectClient, which both use mKey. Host and guest
        // reach the same key because they derive it from the same code.
        mKey = OVCollabInvitationCode::DeriveKey(mInvitationCode);
        mChat = std::make_unique<OVCollabChatController>(*this, mUserName);
        if (host) {
            // The server goes first: it writes the port it got into mAddress, and the host's own
            // client connects to that address.
            if (StartServer() && ConnectClient()) {
                mActive = true;
            } else {
                mServer.reset();
                mClient.Close();
            }
        } else {
            mActive = ConnectClient();
            if (!mActive)
                mClient.Close();
        }
        if (mActive) {
            mChat->ShowSession(!host, mAddress.mHost, std::to_string(mAddress.mPort));
            // The host begins in control. The packet is handed to its own chat directly, so
            // nothing is sent.
            if (mHasControl)
                mChat->HandlePacket(
                    OVCollabPacket(kCollabChangeControl, mUserName, kCollabKindEveryone));
        }
        // The chat was made before connecting, so a failed start has to drop it again.
        if (!mActive) {
            mChat.reset();
            mDocument = nullptr;
            mTarget = nullptr;
            ShowNote(CollabText(kCollabCannotStartText));
            return false;
        }
    }
    mDelegate.AttachText(ScriptTextOf(document));
    PostSessionChange();
    return true;
}

bool OVCollabController::StartServer()
{
    if (!mHost)
        return false;
    if (!mServer)
        mServer = std::make_unique<OVCollabServer>();
    if (mServer->IsListening())
        return false;
    if (!mServer->Listen(mAddress))
        return false;
    // Port 0 lets the system choose; the guests are told the one it chose.
    mAddress.mPort = mServer->GetListeningAddress().mPort;
    mServer->SetJoinQuestion([](const std::string& name, const std::string& address) {
        const int answer = OVDialogFactory::ShowMessageBoxEx(
            CollabText(kCollabJoinTitleText),
            name + " (" + address + ")" + CollabText(kCollabJoinQuestionText),
            CollabText(kCollabJoinInformativeText), CollabText(kCollabAllowText),
            CollabText(kCollabRefuseText), std::string());
        return answer == OVDialogFactory::kExDefaultButtonAnswer;
    });
    // An edit is relayed to the guests only once it reads against the
    // host's own script.
    mServer->SetInvitationKey(mKey);
    // The host sees whom its server refused, beside the chat.
    mServer->SetLog([this](const std::string& line) {
        std::cerr << "Live collaboration: " << line << std::endl;
        if (OVCollabChatDialog* dialog = mChat ? mChat->GetDialog() : nullptr)
            dialog->AppendLine(CollabText(kCollabUserLinePrefixText) + line);
    });
    mServer->SetCommandCheck(
        [this](const std::string& data) { return mDelegate.CheckCommand(data); });
    return true;
}

bool OVCollabController::ConnectClient()
{
    OVNetworkAddress address = mAddress;
    if (!mClient.Connect(address, mKey))
        return false;
    // The local end of the host's client is the peer address its server sees, and it exists only
    // after Connect. A guest has no server and skips this.
    if (mServer)
        mServer->SetTrustedPeer(mClient.GetSocket().GetLocalAddress());
    Send(kCollabAddUser, mUserName, kCollabKindOthers);
    return true;
}

void OVCollabController::HandlePacket(const OVCollabPacket& packet)
{
    // The script goes out before the start packet itself is forwarded. Once shared, a further
    // start packet is only forwarded.
    if (packet.mName == kCollabSessionStart && mDocument && !mShared)
        ShareDocument();
    // Whoever has control already does not ask for it; that request is dropped here.
    if (packet.mName != kCollabRequestControl || !mHasControl)
        mClient.Send(packet);
    // A writer in control follows its name with the fact that it has control, so that a newcomer's
    // list is right at once.
    if (packet.mName == kCollabUpdateUser && mHasControl)
        Send(kCollabChangeControl, mUserName, kCollabKindOthers);
    // Comes after the packet was sent, because EndSession closes the connection it needs.
    if (packet.mName == kCollabDisconnect)
        EndSession();
}

void OVCollabController::ShareDocument()
{
    const std::string title =
        mDocument->GetPlatformDocument() ? mDocument->GetTitle() : std::string();
    Send(kCollabDocumentTitle, title, kCollabKindEveryone);
    OVMemObject image(0, 4096);
    {
        OVODataStream stream(image);
        mDocument->Write(stream);
    }
    mClient.Send(OVCollabPacket(kCollabDocument, image, kCollabKindOthers));
    mShared = true;
    if (mChat)
        mChat->UpdateControls();
    // Nobody joins once the script went out.
    if (mHost && mServer)
        mServer->Close();
}

void OVCollabController::ReceiveDocument(const std::string& bytes)
{
    auto* script = dynamic_cast<OVSPDocument*>(mDocument);
    if (!script)
        return;
    OVMemObject image(0, 4096);
    image.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    // The bytes came from the network: they are read once on their own, so
    // that a read that fails leaves the writer's script as it was.
    try {
        // Writing left the position at the end of the image; each of the two reads has to start
        // from 0.
        image.SetPosition(0);
        OVIDataStream check(image);
        if (!check.HasSignature())
            throw OVException("Corrupted file", 0);
        OVSPDocument trial(nullptr);
        trial.Read(check);
    } catch (...) {
        ShowNote(CollabText(kCollabCannotStartText));
        EndSession();
        return;
    }
    try {
        image.SetPosition(0);
        OVIDataStream stream(image);
        // Reading may replace the script's text object. The delegate must then be attached to the
        // new one, or it would go on working with the old.
        OVSPText* before = script->GetSPText();
        script->Read(stream);
        if (script->GetSPText() != before)
            mDelegate.AttachText(script->GetSPText());
    } catch (...) {
        ShowNote(CollabText(kCollabCannotStartText));
        EndSession();
        return;
    }
    mShared = true;
    if (mChat)
        mChat->UpdateControls();
    // A script without a window has nothing to draw again.
    if (script->GetPlatformDocument())
        script->Refresh();
}

void OVCollabController::ProcessNextPacket()
{
    // The questions below can let the event loop run and more packets arrive. A nested call
    // returns here and its packet stays queued, which keeps the order.
    if (mProcessing)
        return;
    // The packet is taken out of the queue as a value of its own, so an EndSession that clears the
    // queue does not touch it.
    const OVCollabPacket packet = mClient.PopPacket();
    if (packet.IsInvalid())
        return;
    mProcessing = true;
    // Clears the flag on each of the returns below and on an exception; left set, it would stop
    // all later packets.
    struct StDone
    {
        bool& mFlag;
        ~StDone() { mFlag = false; }
    } done{mProcessing};

    OVCollabControllerFactory* factory = OVCollabControllerFactory::Get();
    const std::string ownVersion = factory ? factory->GetProtocolVersion() : std::string();
    if (packet.mName == kCollabDocument) {
        // Only a guest takes the script, once; a second copy would replace
        // what the writers have made since.
        if (!mHost && !mShared && mDocument)
            ReceiveDocument(packet.mData);
        // ReceiveDocument ends the session when the bytes cannot be read, and then there is nobody
        // to hand the packet to.
        if (!mActive)
            return;
    } else if (packet.mName == kCollabDocumentTitle) {
        // Only the last extension is cut: "Heist.v2.txt" becomes "Heist.v2", and "Heist" stays as
        // it is.
        const std::size_t dot = packet.mData.rfind('.');
        const std::string title =
            dot == std::string::npos ? packet.mData : packet.mData.substr(0, dot);
        if (!mHost && mDocument && mDocument->GetPlatformDocument())
            mDocument->SetTitle(title);
    } else if (packet.mName == kCollabAcknowledgement && packet.mData != ownVersion) {
        // Only a differing version ends the session; a matching acknowledgement goes on to the
        // delegate and the chat.
        ShowNote(CollabText(kCollabVersionText1) + packet.mData + CollabText(kCollabVersionText2) +
                 ownVersion + CollabText(kCollabVersionText3));
        if (mChat) {
            mChat->HandlePacket(
                OVCollabPacket(kCollabSessionEnd, std::string(), kCollabKindEveryone));
            mChat->CloseDialog();
        }
        // Nothing of the session is kept: the script is the writer's own
        // again.
        EndSession();
        return;
    } else if (packet.mName == kCollabRequestControl && mHasControl && mShared) {
        const int answer = OVDialogFactory::ShowMessageBox(
            packet.mData + CollabText(kCollabControlQuestionText), std::string(),
            OVDialogFactory::kOKCancelButtons, kCautionDialogType);
        // The session may have ended while the question was open, so mActive is tested again. A
        // refusal sends nothing.
        if (answer == OVDialogFactory::kOKAnswer && mActive) {
            Send(kCollabChangeControl, packet.mData, kCollabKindEveryone);
            mHasControl = false;
        }
    } else if (packet.mName == kCollabReleaseControl && mHost) {
        // mHasControl is not set here: it changes when a change-of-control packet arrives, in the
        // next branch.
        Send(kCollabChangeControl, mUserName, kCollabKindEveryone);
    } else if (packet.mName == kCollabChangeControl) {
        // Each writer compares the name with its own: "Ann2" gives control to Ann2 and takes it
        // from Ann. This relies on names being distinct, which the chat controller's renaming
        // serves.
        mHasControl = packet.mData == mUserName;
    }
    if (!mActive)
        return;
    mDelegate.HandlePacket(packet);
    if (mChat)
        mChat->HandlePacket(packet);
}

void OVCollabController::OnConnectionLost()
{
    // Only the chat is told. Window and transcript stay until the writer leaves, and LeaveAction
    // then asks no question.
    if (mChat)
        mChat->HandlePacket(OVCollabPacket(kCollabSessionEnd, std::string(), kCollabKindEveryone));
}

void OVCollabController::OnChannelFailed(OVCollabSecureChannel::Failure failure)
{
    if (!mActive)
        return;
    // Told once the delivery that found it is over: a message box must not
    // wait inside it.
    const char* text = failure == OVCollabSecureChannel::Failure::kWrongCode
                           ? kCollabWrongCodeText
                           : kCollabNotASessionText;
    // The chat has to hear this before EndSession, which moves mChat away.
    if (mChat)
        mChat->HandlePacket(OVCollabPacket(kCollabSessionEnd, std::string(), kCollabKindEveryone));
    EndSession();
    // The posted call captures the text alone and does not depend on the controller still being
    // there.
    if (OVCollabControllerFactory* factory = OVCollabControllerFactory::Get())
        factory->CallAfter(0, [text] { ShowNote(CollabText(text)); });
    else
        ShowNote(CollabText(text));
}

void OVCollabController::RefuseCommand()
{
    if (!mActive)
        return;
    // The host keeps its session and leaves the matter to its server; a guest ends its own
    // session.
    if (mHost) {
        if (mServer)
            mServer->RefuseControlHolder("an edit the script cannot take");
        return;
    }
    if (mChat)
        mChat->HandlePacket(OVCollabPacket(kCollabSessionEnd, std::string(), kCollabKindEveryone));
    EndSession();
}

void OVCollabController::EndSession()
{
    // A guest in control hands it back while still connected, and the host then claims it in
    // ProcessNextPacket. The host itself has nobody to return it to.
    if (mHasControl && !mHost && mClient.IsConnected())
        Send(kCollabReleaseControl, std::string(), kCollabKindEveryone);
    // The delegate lets go of the text while the document is still known here.
    mDelegate.AttachText(nullptr);
    mClient.Close();
    if (mServer)
        mServer->Close();
    mActive = false;
    mHasControl = false;
    mShared = false;
    // The flags are already cleared, so anything that closing the window calls back into finds an
    // inactive session.
    ReleaseSessionParts();
    mDocument = nullptr;
    mTarget = nullptr;
    // Packets left waiting would otherwise be taken for part of the next session.
    mClient.ClearQueue();
    PostSessionChange();
}

void OVCollabController::ReleaseSessionParts()
{
    // The call may have come from the window's own Leave button, with methods of the chat still
    // running. Moving the parts out empties the members at once, while the objects live on in
    // shared pointers, which the posted lambdas can copy.
    std::shared_ptr<OVCollabChatController> chat(std::move(mChat));
    std::shared_ptr<OVCollabServer> server(std::move(mServer));
    if (chat)
        chat->CloseDialog();
    if (OVCollabControllerFactory* factory = OVCollabControllerFactory::Get()) {
        // The lambda does nothing but hold the chat until a later turn of the event loop, when its
        // methods have returned.
        factory->CallAfter(0, [chat] {});
        // The host's last packets pass through its server: the guests'
        // connections stay a moment so that they hear it leave.
        factory->CallAfter(server ? kServerGraceMilliseconds : 0, [server] {});
    }
}
