#pragma once

#include "OVCorlanData.h"
#include "OVCorlanSocket.h"
#include "OVObserver.h"

#include <memory>
#include <string>

class OVCorlanSocket;
class OVNotifyMainThread;

// One request to the online project service. Made on the main thread and
// executed once, it then belongs to itself: its worker stores the response,
// the main-thread notifier brings it back, it interprets the response, posts
// "Corlan Command Sent" and "Corlan Command Complete" with its status texts
// and deletes itself.
class OVCorlanSendCommand : public OVObserver
{
public:
    explicit OVCorlanSendCommand(const std::string& sentText);
    ~OVCorlanSendCommand() override;

    OVCorlanSendCommand(const OVCorlanSendCommand&) = delete;
    OVCorlanSendCommand& operator=(const OVCorlanSendCommand&) = delete;

    // The completion, on the main thread; deletes the command.
    void Notify(const OVNotification& notification) override;
    // Sends the request and returns at once; the caller drops the command.
    virtual void Execute();

    // True while any command is between Execute and its completion.
    static bool IsBusy();
    // At quit, once the socket factory is closed: the commands still
    // waiting are deleted without a word.
    static void DiscardWaiting();

protected:
    virtual void WillSend();
    virtual OVCorlanData CreateRequest() = 0;
    // On the worker: keeps the response (or the "cannot connect" message
    // made when the request was sent, for no connection and for an answer
    // that was not whole) and hands over to the main thread.
    virtual void OnSocketDone(OVCorlanSocket* socket);
    virtual void OnCannotConnect();
    virtual void HandleResponse() = 0;
    virtual void PostCommandSent();
    virtual void PostCommandComplete();
    virtual void DidComplete();

    OVCorlanData mResponse;
    // Why the exchange gave no whole answer (the response is then "cannot
    // connect"), and the seconds waited for one that never came.
    OVCorlanFailure mFailure = OVCorlanFailure::kNone;
    long long mFailureSeconds = 0;
    std::shared_ptr<OVNotifyMainThread> mNotifier;
    std::string mSentText;
    std::string mCompleteText;

private:
    // Made on the main thread, with the credentials of that moment.
    OVCorlanData mCannotConnect;
};
