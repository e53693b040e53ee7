/*
 * Adapts a hosted scene pane to the script window's view interface, forwarding refreshes, focus
 * and panel queries to it. Without a pane the queries answer no panel, null or false.
 */
#include "OMSceneView.h"

#include "OMHostedScenePane.h"
#include "OVNotificationCenter.h"
#include "PaneNotifications.h"

#include <QWidget>

// The base is initialised before the member, so the controller is read before the move empties the
// pointer.
OMSceneView::OMSceneView(std::unique_ptr<OMHostedScenePane> pane)
    : OMView(pane != nullptr ? pane->GetViewController() : nullptr), mScenePane(std::move(pane))
{}

OMSceneView::~OMSceneView()
{
    // The pane deletes its widgets itself while it still stands, so that
    // nothing they do on the way out reaches a pane already gone.
    mScenePane.reset();
}

std::int16_t OMSceneView::GetPanelType() const
{
    return mScenePane != nullptr ? mScenePane->GetPanelType() : OVView::kNoPanel;
}

OVDisplayPane* OMSceneView::GetDisplayPane()
{
    return mScenePane != nullptr ? mScenePane->GetScenePaneDisplay() : nullptr;
}

void OMSceneView::Refresh()
{
    if (mScenePane != nullptr)
        mScenePane->RefreshScenes();
    OMView::Refresh();
}

QWidget* OMSceneView::GetNativeView() const
{
    return GetController();
}

bool OMSceneView::Activate()
{
    if (mScenePane == nullptr || !mScenePane->TakeFocus())
        return false;
    // Posted only once the pane has taken the focus, so a refused activation announces nothing.
    OVNotificationCenter::Instance()->Post(kPaneActivatedNotification,
                                           static_cast<const void*>(GetDisplayPane()));
    return true;
}

bool OMSceneView::IsActive() const
{
    return mScenePane != nullptr && mScenePane->HasFocus();
}

void OMSceneView::PrepareForSplit()
{
    if (mScenePane != nullptr)
        mScenePane->RefreshScenes();
}

void OMSceneView::EndEditing(OMView* pane)
{
    // Acts on the argument, not on this view; null or another kind of view is ignored.
    if (auto* scene = dynamic_cast<OMSceneView*>(pane); scene != nullptr && scene->mScenePane)
        scene->mScenePane->EndEditingHook();
}
