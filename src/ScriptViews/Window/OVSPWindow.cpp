#include "OVSPWindow.h"

#include "OVMultiPageText.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVSPDocument.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVSplitView.h"
#include "OVView.h"
#include "SplitViewNotifications.h"

namespace {

// Display modes of a script-text pane.
constexpr std::int32_t kPageViewMode = 0;
constexpr std::int32_t kSpeedViewMode = 1;
constexpr std::int32_t kNormalViewMode = 2;

bool ShowsScriptText(OVView* pane)
{
    return pane != nullptr && pane->GetPanelType() == OVView::kScriptPanel;
}

const void* DisplayPaneOf(OVView* pane)
{
    return pane != nullptr ? static_cast<const void*>(pane->GetDisplayPane()) : nullptr;
}

} // namespace

OVSPWindow::~OVSPWindow()
{
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
        center->RemoveObserver(this, std::string());
}

void OVSPWindow::RegisterNotifications()
{
    OVNotificationCenter* center = OVNotificationCenter::Instance();
    // Only this window's script: another script's changes leave the panes
    // alone. Registering again replaces the registration.
    center->RemoveObserver(this, kScriptChangedNotification);
    if (OVScript* script = GetScript())
        center->AddObserver(this, kScriptChangedNotification, script->GetSender());
    center->AddObserver(this, SplitViewNotifications::kSplitViewChanged);
    center->AddObserver(this, SplitViewNotifications::kChangeDisplayMode);
}

void OVSPWindow::Notify(const OVNotification& notification)
{
    if (mSplitView == nullptr)
        return;
    const std::string name = notification.GetName();
    if (name == kScriptChangedNotification) {
        // A script-text pane follows the script by itself; a scene pane
        // beside the active one shows the change only when redrawn.
        OVView* active = mSplitView->GetActivePane();
        OVView* first = mSplitView->GetFirstPane();
        OVView* other = active == first ? mSplitView->GetSecondPane() : first;
        if (other != nullptr && !(ShowsScriptText(other) && ShowsScriptText(active)))
            other->Refresh();
        return;
    }
    bool layoutChanged = false;
    if (name == SplitViewNotifications::kSplitViewChanged)
        layoutChanged = notification.mSender == static_cast<const void*>(mSplitView);
    else if (name == SplitViewNotifications::kChangeDisplayMode)
        layoutChanged = notification.mSender != nullptr &&
                        (notification.mSender == DisplayPaneOf(mSplitView->GetFirstPane()) ||
                         notification.mSender == DisplayPaneOf(mSplitView->GetSecondPane()));
    // The document keeps the layout: a changed one is a change to save.
    if (layoutChanged)
        if (OVSPDocument* document = GetSPDocument())
            document->SetDirty(true);
}

void OVSPWindow::ApplyDefaultLayout()
{
    OVSPDocument* document = GetSPDocument();
    if (mSplitView == nullptr || document == nullptr)
        return;
    const std::shared_ptr<OVMultiPageText> text = document->GetTextPtr();
    std::int32_t mode = kSpeedViewMode;
    if (text != nullptr && text->IsPageView())
        mode = text->GetPageData().mPageView ? kPageViewMode : kNormalViewMode;
    mSplitView->SetPanel(1, OVView::kScriptPanel, mode);
}

OVScript* OVSPWindow::GetScript()
{
    OVSPDocument* document = GetSPDocument();
    return document != nullptr ? document->GetScript() : nullptr;
}
