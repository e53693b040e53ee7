#pragma once

#include "OMApplicationDelegate.h"
#include "OMDocumentProxyObject.h"
#include "OVObserver.h"

#include <QProperty>

#include <memory>

class OMDocument;
class OMMainMenuDelegate;
class OMOrvaneApp;
class OMRecentOpenedMgr;
class QObject;

// The application's delegate: it takes the launch over from the platform
// (start-up, then the note that launching finished), follows the active
// document, answers Quit's termination questions and tears the application
// object down, and runs Quit when the last document window closes, as the
// desktop has no menu bar without a window. The last link of every window's
// chain, it enables no command of its own. One is current while it lives.
class OMAppDelegate : public OMApplicationDelegate, public OVObserver
{
public:
    // Observes "Active Document Changed", "Active Panel Changed" (and the
    // pane changes that make one) and "document closed".
    OMAppDelegate();
    // Takes back its registrations.
    ~OMAppDelegate() override;

    // The delegate that lives and launched the application, or null.
    static OMAppDelegate* GetCurrent();

    // The launch step: this becomes the application's delegate (of the
    // program's QApplication, when it is one), then the application object
    // starts up.
    void LaunchApplication(OMOrvaneApp& app);
    // Fills the Font menu, makes the recent-documents manager and the main
    // menu's delegate, then tells the application object that the platform
    // finished launching.
    void ApplicationDidFinishLaunching();
    // Later while usage tracking is on and connected: the stop message goes
    // to the helper, and its reply (or an error, or 3 seconds without one)
    // lets the program end. Otherwise now.
    TerminateReply ApplicationShouldTerminate() override;
    // The documents close while the core still stands; then the delegate's
    // registrations go and the application object is deleted, which shuts
    // the core down.
    void ApplicationWillTerminate() override;
    bool IsTerminating() const { return mTerminating; }

    // The front document as the display manager last reported it; null when
    // no document window is in front.
    OMDocument* GetActiveDocument() const { return mActiveDocument; }
    // Takes the front document and its proxy from the display manager.
    void UpdateActiveDocument();

    // The active document's proxy; null without one. Its notifiers run once
    // per change: activating the active proxy again changes nothing.
    OMDocumentProxyObject* GetActiveDocumentProxy() const { return mActiveProxy.value(); }
    QBindable<OMDocumentProxyObject*> BindableActiveDocument() { return &mActiveProxy; }
    void DocumentActivated(OMDocumentProxyObject* proxy);
    void ClearActiveDocument();
    OMMainMenuDelegate* GetMainMenuDelegate() const { return mMenuDelegate.get(); }
    OMRecentOpenedMgr* GetRecentOpenedMgr() const { return mRecentOpenedMgr.get(); }

    void Notify(const OVNotification& notification) override;

    // No action of its own.
    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // Disables the item and answers that it knows it.
    bool UpdateCommand(OVCommandUIObject& command) override;

private:
    void StopObserving();
    // Once the current event is over: Quit when no document is left.
    void QuitIfNoDocumentLeft();
    // The check itself, once no file is being opened.
    void EndIfNoDocumentLeft();

    void SetActiveProxy(OMDocumentProxyObject* proxy);

    OMDocument* mActiveDocument = nullptr;
    QProperty<OMDocumentProxyObject*> mActiveProxy{nullptr};
    std::unique_ptr<OMMainMenuDelegate> mMenuDelegate;
    std::unique_ptr<OMRecentOpenedMgr> mRecentOpenedMgr;
    bool mObserving = false;
    bool mTerminating = false;
    // The context of the deferred checks: they die with the delegate.
    std::unique_ptr<QObject> mContext;
};
