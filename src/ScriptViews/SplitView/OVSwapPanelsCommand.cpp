/*
 * Exchanges a split view's two panes and posts the change; being split decides both whether
 * Execute acts and whether the item can be enabled.
 */
#include "OVSwapPanelsCommand.h"

#include "OVCommandUIObject.h"
#include "OVNotificationCenter.h"
#include "OVSplitView.h"
#include "SplitViewNotifications.h"

OVSwapPanelsCommand::OVSwapPanelsCommand(OVSplitView* splitView, bool locked)
    : mSplitView(splitView), mLocked(locked)
{}

bool OVSwapPanelsCommand::Execute()
{
    if (mSplitView == nullptr)
        return false;
    if (mSplitView->IsSplit()) {
        mSplitView->SwapPanes();
        OVNotificationCenter::Instance()->Post(SplitViewNotifications::kSplitViewChanged,
                                               static_cast<const void*>(mSplitView));
    }
    return true;
}

bool OVSwapPanelsCommand::UpdateUI(OVCommandUIObject& item)
{
    // The null test must stay first, since IsSplit is called through the pointer; a null split
    // view simply disables the item.
    item.SetEnabled(mSplitView != nullptr && mSplitView->IsSplit() && !mLocked);
    return true;
}
