/*
 * Answers the split state's questions from the split view, through two panel objects that are
 * aimed afresh at each request.
 */
#include "OMSplitStateView.h"

#include "OMSplitView.h"

OVSplitStatePanel* OMSplitStateView::GetFirstView()
{
    // The result is a member: a pointer kept from an earlier call follows the pane set here.
    mFirst.SetView(mSplitView ? mSplitView->GetFirstPane() : nullptr);
    return mFirst.GetView() ? &mFirst : nullptr;
}

OVSplitStatePanel* OMSplitStateView::GetSecondView()
{
    mSecond.SetView(mSplitView ? mSplitView->GetSecondPane() : nullptr);
    return mSecond.GetView() ? &mSecond : nullptr;
}

bool OMSplitStateView::IsSplit() const
{
    return mSplitView && mSplitView->IsSplit();
}

void OMSplitStateView::SetViewType(int panel, std::int16_t type, std::int32_t displayMode)
{
    // Panel 0 or 3 is ignored.
    if (mSplitView && (panel == 1 || panel == 2))
        mSplitView->SetPanel(static_cast<std::int16_t>(panel), type, displayMode);
}

void OMSplitStateView::ActivateView(OVSplitStatePanel* view)
{
    // A panel of another class, or one without a pane, activates nothing.
    auto* panel = dynamic_cast<OMSplitStatePanel*>(view);
    if (mSplitView && panel && panel->GetView())
        mSplitView->ActivatePane(panel->GetView());
}
