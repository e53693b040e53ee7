#include "OVSPWindow.h"

#include "OVMultiPageText.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSceneListPane.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "OVSplitView.h"
#include "OVSubject.h"
#include "OVTextDisplay.h"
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

// What a pane's display pane posts as its sender: the display pane seen as
// a subject.
const void* DisplayPaneOf(OVView* pane)
{
    OVDisplayPane* display = pane != nullptr ? pane->GetDisplayPane() : nullptr;
    return display != nullptr ? static_cast<const void*>(static_cast<const OVSubject*>(display))
                              : nullptr;
}

OVSceneListPane* SceneListOf(OVView* pane)
{
    return pane != nullptr ? dynamic_cast<OVSceneListPane*>(pane->GetDisplayPane()) : nullptr;
}

OVTextDisplay* TextDisplayOf(OVView* pane)
{
    return pane != nullptr ? dynamic_cast<OVTextDisplay*>(pane->GetDisplayPane()) : nullptr;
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
    // Any sender: Notify keeps only those from this window's own panes.
    center->AddObserver(this, SplitViewNotifications::kGotToScene);
    center->AddObserver(this, SplitViewNotifications::kDragAndDropScene);
}

void OVSPWindow::Notify(const OVNotification& notification)
{
    if (mSplitView == nullptr)
        return;
    const std::string name = notification.GetName();
    if (name == SplitViewNotifications::kGotToScene) {
        GoToSceneFrom(notification.mSender);
        return;
    }
    if (name == SplitViewNotifications::kDragAndDropScene) {
        FollowSceneDropIn(notification.mSender);
        return;
    }
    if (name == kScriptChangedNotification) {
        // A script-text pane follows the script by itself; a scene pane
        // beside the active one shows the change only when redrawn.
        OVView* active = mSplitView->GetActivePane();
        OVView* other = GetInactivePane();
        if (other != nullptr && !(ShowsScriptText(other) && ShowsScriptText(active)))
            other->Refresh();
        return;
    }
    // A split, a pane's view or its display mode is how the writer looks at
    // the script, no change to it: the layout goes with the next save.
}

OVView* OVSPWindow::GetInactivePane() const
{
    if (mSplitView == nullptr)
        return nullptr;
    OVView* first = mSplitView->GetFirstPane();
    return mSplitView->GetActivePane() == first ? mSplitView->GetSecondPane() : first;
}

void OVSPWindow::GoToSceneFrom(const void* sender)
{
    if (sender == nullptr || !mSplitView->IsSplit())
        return;
    OVView* active = mSplitView->GetActivePane();
    OVView* script = GetInactivePane();
    if (active == nullptr || !ShowsScriptText(script) || sender != DisplayPaneOf(active))
        return;
    // Only index cards name a current card: from the outline, or from a
    // pane that shows no scenes, there is nowhere to go.
    OVSceneListPane* cards =
        active->GetPanelType() == OVView::kIndexCardPanel ? SceneListOf(active) : nullptr;
    OVTextDisplay* text = TextDisplayOf(script);
    if (cards == nullptr || text == nullptr)
        return;
    const OVScene scene = cards->GetCurrentItemScene();
    if (!scene.IsValid())
        return;
    const int start = scene.GetRange().mStart;
    text->SetSelection(OVRangeSpec(start, start), false);
    mSplitView->ActivatePane(script);
    text->ScrollToSelection();
}

void OVSPWindow::FollowSceneDropIn(const void* sender)
{
    if (sender == nullptr || !mSplitView->IsSplit())
        return;
    OVView* active = mSplitView->GetActivePane();
    OVView* inactive = GetInactivePane();
    if (active == nullptr || inactive == nullptr)
        return;
    OVView* from = nullptr;
    OVView* to = nullptr;
    if (sender == DisplayPaneOf(active)) {
        from = active;
        to = inactive;
    } else if (sender == DisplayPaneOf(inactive)) {
        from = inactive;
        to = active;
    } else {
        // Another window's pane: its scenes are not these.
        return;
    }
    if (ShowsScriptText(to)) {
        if (OVTextDisplay* text = TextDisplayOf(to))
            text->UpdateAll();
        return;
    }
    OVSceneListPane* source = SceneListOf(from);
    if (OVSceneListPane* scenes = SceneListOf(to); scenes != nullptr && source != nullptr)
        scenes->RefreshFrom(*source);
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
