#include "OMAppDelegate.h"

#include "FormatMenu.h"
#include "OMDisplayMgr.h"
#include "OMDocument.h"
#include "OMDocumentController.h"
#include "OMDocumentProxyObject.h"
#include "OMMainMenuDelegate.h"
#include "OMNSDocument.h"
#include "OMOrvaneApp.h"
#include "OMOrvaneApplication.h"
#include "OMRecentOpenedMgr.h"
#include "OVCommandUIObject.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVUsageTrackingClient.h"
#include "PaneNotifications.h"
#include "QuireDocumentNotifications.h"
#include "SplitViewNotifications.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

namespace {

// How long Quit waits for the usage-tracking helper's answer to the stop.
constexpr int kStopReplyWaitMilliseconds = 3000;

OMAppDelegate*& CurrentAppDelegate()
{
    static OMAppDelegate* sDelegate = nullptr;
    return sDelegate;
}

} // namespace

OMAppDelegate::OMAppDelegate() : mContext(std::make_unique<QObject>())
{
    // Every document made from now on gets its proxy.
    OMDocumentProxyObject::InstallMaker(true);
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance()) {
        centre->AddObserver(this, kActiveDocumentChangedNotification);
        centre->AddObserver(this, kDocumentClosedNotification);
        centre->AddObserver(this, SplitViewNotifications::kActivePanelChanged);
        // Nothing posts "Active Panel Changed" when the user moves between
        // panes or changes a pane's kind; these are those moments.
        centre->AddObserver(this, kPaneActivatedNotification);
        centre->AddObserver(this, SplitViewNotifications::kSwitchPanelType);
        mObserving = true;
    }
}

OMAppDelegate::~OMAppDelegate()
{
    StopObserving();
    OMDocumentProxyObject::InstallMaker(false);
    mActiveProxy = nullptr;
    if (OMOrvaneApplication* application = OMOrvaneApplication::Instance())
        if (application->GetDelegate() == this)
            application->SetDelegate(nullptr);
    if (CurrentAppDelegate() == this)
        CurrentAppDelegate() = nullptr;
}

OMAppDelegate* OMAppDelegate::GetCurrent()
{
    return CurrentAppDelegate();
}

void OMAppDelegate::LaunchApplication(OMOrvaneApp& app)
{
    CurrentAppDelegate() = this;
    if (OMOrvaneApplication* application = OMOrvaneApplication::Instance())
        application->SetDelegate(this);
    app.RunStartup();
}

void OMAppDelegate::ApplicationDidFinishLaunching()
{
    InitFontMenu();
    mRecentOpenedMgr = std::make_unique<OMRecentOpenedMgr>();
    mMenuDelegate = std::make_unique<OMMainMenuDelegate>();
    if (OMOrvaneApp* app = GetOMOrvaneApp())
        app->NoteLaunchFinished();
}

OMApplicationDelegate::TerminateReply OMAppDelegate::ApplicationShouldTerminate()
{
    if (!OVUsageTrackingClient::IsUsageTrackingEnabled() || !OVUsageTrackingClient::IsConnected())
        return TerminateReply::kNow;
    const auto confirm = [] {
        if (OMOrvaneApplication* application = OMOrvaneApplication::Instance())
            application->ReplyToApplicationShouldTerminate(true);
    };
    OVUsageTrackingClient::StopUsageTracking(confirm);
    // A helper that never answers must not keep the program from ending.
    // A coarse timer may fire 5% early; the helper is owed its full three seconds.
    QTimer::singleShot(kStopReplyWaitMilliseconds, Qt::PreciseTimer, mContext.get(), confirm);
    return TerminateReply::kLater;
}

void OMAppDelegate::ApplicationWillTerminate()
{
    mTerminating = true;
    // The documents go while the application object and its services stand.
    if (OMDocumentController* controller = OMDocumentController::Instance()) {
        const std::vector<OMNSDocument*> open = controller->GetDocuments();
        for (OMNSDocument* document : open)
            document->Close();
        controller->DeleteClosedDocuments();
    }
    StopObserving();
    mActiveDocument = nullptr;
    SetActiveProxy(nullptr);
    mMenuDelegate.reset();
    mRecentOpenedMgr.reset();
    // A stop that timed out leaves the connection: it goes with the program.
    OVUsageTrackingClient::DropConnection();
    delete GetOMOrvaneApp();
}

void OMAppDelegate::UpdateActiveDocument()
{
    mActiveDocument = OMDisplayMgr::GetFrontMacDocument();
    auto* proxy = mActiveDocument
                      ? dynamic_cast<OMDocumentProxyObject*>(mActiveDocument->GetProxy())
                      : nullptr;
    // The window's panes may have changed while it was behind.
    if (proxy) {
        proxy->UpdateElements();
        proxy->UpdateTextPanelActive();
    }
    SetActiveProxy(proxy);
}

void OMAppDelegate::DocumentActivated(OMDocumentProxyObject* proxy)
{
    SetActiveProxy(proxy);
}

void OMAppDelegate::ClearActiveDocument()
{
    SetActiveProxy(nullptr);
}

void OMAppDelegate::SetActiveProxy(OMDocumentProxyObject* proxy)
{
    OMDocumentProxyObject* old = mActiveProxy.value();
    if (old == proxy)
        return;
    if (old)
        old->Deactivate();
    mActiveProxy = proxy;
    if (proxy)
        proxy->Activate();
}

void OMAppDelegate::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kActiveDocumentChangedNotification)
        UpdateActiveDocument();
    else if (name == kDocumentClosedNotification)
        QuitIfNoDocumentLeft();
    else if (name == SplitViewNotifications::kActivePanelChanged ||
             name == kPaneActivatedNotification ||
             name == SplitViewNotifications::kSwitchPanelType) {
        if (OMDocumentProxyObject* proxy = mActiveProxy.value()) {
            proxy->UpdateElements();
            proxy->UpdateTextPanelActive();
        }
    }
}

bool OMAppDelegate::RespondsToAction(const std::string&) const
{
    return false;
}

bool OMAppDelegate::PerformAction(const std::string&, QAction*)
{
    return false;
}

bool OMAppDelegate::UpdateCommand(OVCommandUIObject& command)
{
    command.SetEnabled(false);
    return true;
}

void OMAppDelegate::StopObserving()
{
    if (!mObserving)
        return;
    mObserving = false;
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

void OMAppDelegate::QuitIfNoDocumentLeft()
{
    if (mTerminating)
        return;
    // A document being replaced, or one that failed to open, closes before
    // the next is listed: look once the current event is over.
    QTimer::singleShot(0, mContext.get(), [this] { EndIfNoDocumentLeft(); });
}

void OMAppDelegate::EndIfNoDocumentLeft()
{
    OMDocumentController* controller = OMDocumentController::Instance();
    OMOrvaneApp* app = GetOMOrvaneApp();
    OMOrvaneApplication* application = OMOrvaneApplication::Instance();
    if (mTerminating || !controller || !app || app->IsLaunching() || !application)
        return;
    // A file's notice runs the event loop before its document is listed,
    // or before the road that opened it goes on: look once it is over.
    if (controller->IsOpening()) {
        controller->RunLaterWhenNotOpening([this, context = QPointer<QObject>(mContext.get())] {
            if (context)
                EndIfNoDocumentLeft();
        });
        return;
    }
    if (!controller->GetDocuments().empty())
        return;
    // Only the writer's closing of the last window ends the program; a file
    // that could not be opened leaves an untitled script to work in.
    if (controller->LastOpenFailed() && controller->NewDocument())
        return;
    application->Terminate();
}
