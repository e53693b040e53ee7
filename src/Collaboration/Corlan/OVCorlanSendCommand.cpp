/*
 * Carries one request to the server and its answer back. Execute counts and announces the command,
 * builds the request and hands it to the socket factory; OnSocketDone stores the answer and posts
 * the notifier, and Notify interprets it, announces the end and deletes the command. Derived
 * classes supply the request and the reading of the answer. The counter and the waiting set are
 * shared by all commands.
 */
#include "OVCorlanSendCommand.h"

#include "OVCorlanMgr.h"
#include "OVCorlanSocket.h"
#include "OVCorlanSocketFactory.h"
#include "OVCorlanStatus.h"
#include "OVNotificationCenter.h"
#include "OVNotifyMainThread.h"
#include "OVNotifyMainThreadFactory.h"

#include <set>

namespace {

// Main thread only.
unsigned sCorlanRequestsInFlight = 0;
// The commands executed and not yet complete, for the quit.
std::set<OVCorlanSendCommand*>& WaitingCommands()
{
    static std::set<OVCorlanSendCommand*> waiting;
    return waiting;
}

void PostStatus(OVCorlanStatus name, const std::string& value)
{
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        center->Post(CorlanStatusText(name), value, nullptr);
}

} // namespace

// The complete text starts as the connection error, so an answer that HandleResponse leaves
// without setting another text ends with this one.
OVCorlanSendCommand::OVCorlanSendCommand(const std::string& sentText)
    : mSentText(sentText), mCompleteText(CorlanStatusText(kCorlanConnectionError))
{
    if (OVNotifyMainThreadFactory* factory = OVNotifyMainThreadFactory::Instance())
        mNotifier = factory->Create(this);
}

OVCorlanSendCommand::~OVCorlanSendCommand()
{
    WaitingCommands().erase(this);
}

bool OVCorlanSendCommand::IsBusy()
{
    return sCorlanRequestsInFlight != 0;
}

void OVCorlanSendCommand::DiscardWaiting()
{
    // The loop runs over a copy, because each destructor erases its command from the shared set
    // and would invalidate the iterator.
    const std::set<OVCorlanSendCommand*> waiting = WaitingCommands();
    for (OVCorlanSendCommand* command : waiting)
        delete command;
    sCorlanRequestsInFlight = 0;
}

void OVCorlanSendCommand::Execute()
{
    ++sCorlanRequestsInFlight;
    WaitingCommands().insert(this);
    PostCommandSent();
    WillSend();
    const OVCorlanData request = CreateRequest();
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    // Built before sending, so that OnSocketDone need not read the manager's credentials on the
    // worker.
    mCannotConnect =
        OVCorlanData(manager.GetUserName(), manager.GetPassword(), "cannot connect", std::string());
    OVCorlanSocketFactory* factory = OVCorlanSocketFactory::Instance();
    if (!factory) {
        // A missing factory is treated as a failed connection, so the completion takes the usual
        // way through the notifier.
        OnSocketDone(nullptr);
        return;
    }
    factory->Send(manager.GetHost(), manager.GetPort(), request,
                  [this](OVCorlanSocket* socket) { OnSocketDone(socket); });
}

void OVCorlanSendCommand::WillSend() {}

void OVCorlanSendCommand::OnSocketDone(OVCorlanSocket* socket)
{
    if (!socket) {
        mFailure = OVCorlanFailure::kUnreachable;
        mResponse = mCannotConnect;
    } else if (socket->GetFailure() != OVCorlanFailure::kNone) {
        // Half an answer, or one larger than its request allows, is no
        // answer: a "yes" cut from a longer body signs nobody in.
        mFailure = socket->GetFailure();
        mFailureSeconds = socket->GetFailureSeconds();
        mResponse = mCannotConnect;
    } else {
        mResponse = socket->GetResponse();
    }
    if (mNotifier)
        mNotifier->Post();
}

void OVCorlanSendCommand::Notify(const OVNotification& /*notification*/)
{
    OVCorlanMgr::Get().SetConnectionFailure(mFailure, mFailureSeconds);
    if (mResponse.GetAction() == "cannot connect")
        OnCannotConnect();
    else
        HandleResponse();
    // The count drops before the completion is posted, so an observer asking IsBusy no longer
    // counts this command. The test keeps the unsigned count from wrapping below zero.
    if (sCorlanRequestsInFlight > 0)
        --sCorlanRequestsInFlight;
    WaitingCommands().erase(this);
    PostCommandComplete();
    DidComplete();
    delete this;
}

void OVCorlanSendCommand::OnCannotConnect()
{
    mCompleteText = CorlanStatusText(kCorlanCouldNotConnect);
    OVCorlanMgr::Get().SignOutIfSignedIn();
}

void OVCorlanSendCommand::PostCommandSent()
{
    PostStatus(kCorlanCommandSent, mSentText);
}

void OVCorlanSendCommand::PostCommandComplete()
{
    PostStatus(kCorlanCommandComplete, mCompleteText);
}

void OVCorlanSendCommand::DidComplete() {}
