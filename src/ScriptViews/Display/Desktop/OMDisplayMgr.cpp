/*
 * Tracks the front document window from activation, deactivation and document-closed notices, and
 * answers for its panes, text and document. Notify() picks the new front window, and
 * SetFrontWindow() records it with its document's address and announces the change. The front
 * lookups go through GetFrontDocumentWindow(), which passes over dead and closing windows, so they
 * give null or false when no window qualifies.
 */
#include "OMDisplayMgr.h"

#include "OMDisplayDrawPrepSource.h"
#include "OMDocument.h"
#include "OMDocumentWindow.h"
#include "OMNSDocument.h"
#include "OMSplitView.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVTextDisplay.h"
#include "OVView.h"
#include "QuireDocumentNotifications.h"

namespace {

const void* SenderOf(const OVQuireDocument* document)
{
    // The address of the OVSubject base serves as the document's identity. Other bases may lie at
    // other addresses, so both sides of a comparison must be made this way.
    return document ? static_cast<const void*>(static_cast<const OVSubject*>(document)) : nullptr;
}

void PostActiveDocumentChanged()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(kActiveDocumentChangedNotification);
}

} // namespace

OMDisplayMgr::~OMDisplayMgr()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

void OMDisplayMgr::Install()
{
    // An instance already set is kept, whatever its class, so a second call makes nothing new.
    if (!OVDisplayMgr::Instance())
        OVDisplayMgr::SetInstance(new OMDisplayMgr);
    if (!OVDrawPrepSource::Instance())
        OVDrawPrepSource::SetInstance(new OMDisplayDrawPrepSource);
}

void OMDisplayMgr::Remove()
{
    // The casts limit removal to the classes that Install() creates; an instance of another class
    // stays in place.
    if (dynamic_cast<OMDisplayDrawPrepSource*>(OVDrawPrepSource::Instance()))
        OVDrawPrepSource::DeleteInstance();
    if (GetInstance())
        OVDisplayMgr::DeleteInstance();
}

OMDisplayMgr* OMDisplayMgr::GetInstance()
{
    return dynamic_cast<OMDisplayMgr*>(OVDisplayMgr::Instance());
}

OMDocumentWindow* OMDisplayMgr::GetWindow() const
{
    // The front window clears itself as it goes; this covers a window that
    // went while its notification could not be delivered.
    return OMDocumentWindow::IsLive(mFrontWindow) ? mFrontWindow : nullptr;
}

OMDocumentWindow* OMDisplayMgr::GetFrontDocumentWindow()
{
    OMDisplayMgr* manager = GetInstance();
    OMDocumentWindow* window = manager ? manager->GetWindow() : nullptr;
    // Notify() uses GetWindow() instead, so a window that is closing can still be matched there
    // although the lookups no longer offer it.
    return window && !window->IsClosing() ? window : nullptr;
}

OMDocument* OMDisplayMgr::GetFrontMacDocument()
{
    OMDocumentWindow* window = GetFrontDocumentWindow();
    return window ? window->GetDocument() : nullptr;
}

OVDisplayPane* OMDisplayMgr::GetFrontDisplayPane()
{
    OMDocumentWindow* window = GetFrontDocumentWindow();
    if (!window)
        return nullptr;
    // Where there is a split view, its active pane alone decides: if there is none the answer is
    // null, with no fallback to the window's own pane.
    if (OMSplitView* splitView = window->GetSplitView()) {
        OVView* pane = static_cast<OVSplitView*>(splitView)->GetActivePane();
        return pane ? pane->GetDisplayPane() : nullptr;
    }
    return window->IsRichTextWindow() ? window->GetDisplayPane() : nullptr;
}

OVTextDisplay* OMDisplayMgr::GetFrontTextPane()
{
    OMDocumentWindow* window = GetFrontDocumentWindow();
    // Asks the window and not its split view, so in a script window this finds a display only
    // while the active pane is a script view.
    return window ? dynamic_cast<OVTextDisplay*>(window->GetDisplayPane()) : nullptr;
}

OVQuireDocument* OMDisplayMgr::GetFrontDocument()
{
    OMDocumentWindow* window = GetFrontDocumentWindow();
    return window ? window->GetQuireDocument() : nullptr;
}

OMSplitView* OMDisplayMgr::GetFrontMacSplitView()
{
    OMDocumentWindow* window = GetFrontDocumentWindow();
    return window ? window->GetSplitView() : nullptr;
}

OVSplitView* OMDisplayMgr::GetFrontSplitView()
{
    return GetFrontMacSplitView();
}

bool OMDisplayMgr::IsFrontScriptWindow()
{
    // The test is for a split view, not for a window class.
    return GetFrontMacSplitView() != nullptr;
}

void OMDisplayMgr::StartObserving(OVNotificationCenter& centre)
{
    // No sender is given, so Notify() has to work out for itself which window or document a notice
    // concerns.
    for (const std::string& name :
         {std::string(OMDocumentWindow::kActivatedNotification),
          std::string(OMDocumentWindow::kDeactivatedNotification), kDocumentClosedNotification})
        centre.AddObserver(this, name);
}

void OMDisplayMgr::SetFrontWindow(OMDocumentWindow* window)
{
    mFrontWindow = window;
    // Kept as a bare address for comparison and never followed, so it may outlast the document.
    mFrontDocument = window ? SenderOf(window->GetQuireDocument()) : nullptr;
    // Posted after both fields are set, so that an observer who asks for the front document gets
    // the new one.
    PostActiveDocumentChanged();
}

void OMDisplayMgr::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == OMDocumentWindow::kActivatedNotification) {
        // Activating the window that is already in front changes nothing and posts nothing.
        OMDocumentWindow* window = OMDocumentWindow::FromSender(notification.mSender);
        if (!window) {
            mFrontWindow = nullptr;
            mFrontDocument = nullptr;
        } else if (window != GetWindow())
            SetFrontWindow(window);
    } else if (name == OMDocumentWindow::kDeactivatedNotification) {
        // The window's destructor posts this too: it is still known as a
        // window then.
        OMDocumentWindow* window = OMDocumentWindow::FromSender(notification.mSender);
        // If window B is activated before the notice that A lost activation arrives, the front
        // window is already B and A's late notice is ignored.
        if (window && window == mFrontWindow)
            SetFrontWindow(nullptr);
    } else if (name == kDocumentClosedNotification) {
        OMDocumentWindow* window = GetWindow();
        if (!window)
            return;
        const void* document = SenderOf(window->GetQuireDocument());
        // The window may have let go of its document by now; the address noted when it came to the
        // front is then compared instead. A notice about some other document leaves the front
        // window as it is.
        if (!document)
            document = mFrontDocument;
        if (document && notification.mSender == document)
            SetFrontWindow(nullptr);
    }
}
