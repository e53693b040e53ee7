#include "OMAppDelegate.h"

#include "OMDisplayMgr.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMOrvaneApp.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "QuireDocumentNotifications.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>

#include <vector>

namespace {

OMAppDelegate*& CurrentAppDelegate()
{
    static OMAppDelegate* sDelegate = nullptr;
    return sDelegate;
}

} // namespace

OMAppDelegate::OMAppDelegate() : mContext(std::make_unique<QObject>())
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance()) {
        centre->AddObserver(this, kActiveDocumentChangedNotification);
        centre->AddObserver(this, kDocumentClosedNotification);
        mObserving = true;
    }
}

OMAppDelegate::~OMAppDelegate()
{
    StopObserving();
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
    app.Launch();
}

void OMAppDelegate::ApplicationDidFinishLaunching()
{
    if (OMOrvaneApp* app = GetOMOrvaneApp())
        app->NoteLaunchFinished();
}

bool OMAppDelegate::Terminate()
{
    if (mTerminating)
        return true;
    OMDocumentController* controller = OMDocumentController::Instance();
    // A document closed by its question's save must not shorten the walk.
    const std::vector<OMNSDocument*> documents =
        controller ? controller->GetDocuments() : std::vector<OMNSDocument*>();
    for (OMNSDocument* document : documents)
        if (controller->IsOpen(document) && !document->ReviewChangesBeforeClosing())
            return false;
    if (ApplicationShouldTerminate() != TerminateReply::kTerminateNow)
        return false;
    mTerminating = true;
    // The documents go while the application object and its services stand.
    if (controller) {
        const std::vector<OMNSDocument*> open = controller->GetDocuments();
        for (OMNSDocument* document : open)
            document->Close();
        controller->DeleteClosedDocuments();
    }
    ApplicationWillTerminate();
    QCoreApplication::quit();
    return true;
}

OMAppDelegate::TerminateReply OMAppDelegate::ApplicationShouldTerminate()
{
    return TerminateReply::kTerminateNow;
}

void OMAppDelegate::ApplicationWillTerminate()
{
    StopObserving();
    mActiveDocument = nullptr;
    delete GetOMOrvaneApp();
}

void OMAppDelegate::UpdateActiveDocument()
{
    mActiveDocument = OMDisplayMgr::GetFrontMacDocument();
}

void OMAppDelegate::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kActiveDocumentChangedNotification)
        UpdateActiveDocument();
    else if (name == kDocumentClosedNotification)
        QuitIfNoDocumentLeft();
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
    QTimer::singleShot(0, mContext.get(), [this] {
        OMDocumentController* controller = OMDocumentController::Instance();
        OMOrvaneApp* app = GetOMOrvaneApp();
        if (mTerminating || !controller || !app || app->IsLaunching())
            return;
        if (controller->GetDocuments().empty())
            Terminate();
    });
}
