/*
 * Brings a split view to one fixed orientation and announces the change, or shows on the menu item
 * whether it already has it. The lock acts through the item's enabled state.
 */
#include "OVSplitViewCommand.h"

#include "OVCommandUIObject.h"
#include "OVNotificationCenter.h"
#include "OVSplitView.h"
#include "SplitViewNotifications.h"

OVSplitViewCommand::OVSplitViewCommand(OVSplitView* splitView, std::int16_t orientation,
                                       bool locked)
    : mSplitView(splitView), mOrientation(orientation), mLocked(locked)
{}

bool OVSplitViewCommand::Execute()
{
    if (mSplitView == nullptr)
        return false;
    if (mSplitView->GetSplitOrientation() != mOrientation) {
        mSplitView->SetSplitOrientation(mOrientation);
        // Posted after the change, so that observers reading the split view find the new
        // orientation. The sender is the OVSplitView address, which can differ from that of the
        // derived object.
        OVNotificationCenter::Instance()->Post(SplitViewNotifications::kSplitViewChanged,
                                               static_cast<const void*>(mSplitView));
    }
    return true;
}

bool OVSplitViewCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(!mLocked);
    item.SetChecked(mSplitView != nullptr && mSplitView->GetSplitOrientation() == mOrientation);
    return true;
}
