#pragma once

#include "OVObserver.h"

#include <memory>

class OMDocument;
class OMOrvaneApp;
class QObject;

// The application's delegate: it takes the launch over from the platform
// (start-up, then the note that launching finished), follows the active
// document, runs Quit (the close question of every changed document, then
// the termination steps) and quits when the last document window closes,
// as there is no menu bar without windows. One is current while it lives.
class OMAppDelegate : public OVObserver
{
public:
    enum class TerminateReply
    {
        kTerminateNow,
        kTerminateCancel,
        kTerminateLater
    };

    // Observes "Active Document Changed" and "document closed".
    OMAppDelegate();
    // Takes back its registrations.
    ~OMAppDelegate() override;

    OMAppDelegate(const OMAppDelegate&) = delete;
    OMAppDelegate& operator=(const OMAppDelegate&) = delete;

    // The delegate that lives, or null.
    static OMAppDelegate* GetCurrent();

    // The launch step: this becomes the application's delegate, then the
    // application object starts up.
    void LaunchApplication(OMOrvaneApp& app);
    // Tells the application object that the platform finished launching.
    void ApplicationDidFinishLaunching();
    // Quit: asks the close question of each changed document, oldest first;
    // Cancel (or a save that did not happen) keeps every document open and
    // answers false. Otherwise the documents close, the termination steps
    // run and the event loop is told to end.
    bool Terminate();
    // Nothing the delegate waits for: now.
    TerminateReply ApplicationShouldTerminate();
    // Takes back the delegate's registrations and deletes the application
    // object, which shuts the core down.
    void ApplicationWillTerminate();
    bool IsTerminating() const { return mTerminating; }

    // The front document as the display manager last reported it; null when
    // no document window is in front.
    OMDocument* GetActiveDocument() const { return mActiveDocument; }
    void UpdateActiveDocument();

    void Notify(const OVNotification& notification) override;

private:
    void StopObserving();
    // Once the current event is over: Quit when no document is left.
    void QuitIfNoDocumentLeft();

    OMDocument* mActiveDocument = nullptr;
    bool mObserving = false;
    bool mTerminating = false;
    // The context of the deferred checks: they die with the delegate.
    std::unique_ptr<QObject> mContext;
};
