#include "OVChangePanelTypeCommand.h"

#include "OVCommandUIObject.h"
#include "OVNotificationCenter.h"
#include "OVSplitView.h"
#include "OVView.h"
#include "SplitViewNotifications.h"

OVChangePanelTypeCommand::OVChangePanelTypeCommand(OVSplitView* splitView, std::int16_t panelType,
                                                   std::int32_t displayMode, bool locked)
    : mSplitView(splitView), mPanelType(panelType), mDisplayMode(displayMode), mLocked(locked)
{}

bool OVChangePanelTypeCommand::ActivePaneShowsIt() const
{
    OVView* pane = mSplitView->GetActivePane();
    return pane->GetPanelType() == mPanelType && pane->GetDisplayMode() == mDisplayMode;
}

bool OVChangePanelTypeCommand::Execute()
{
    if (mSplitView == nullptr || mSplitView->GetActivePane() == nullptr)
        return false;
    if (ActivePaneShowsIt())
        return true;
    const std::int16_t index = mSplitView->GetActivePaneIndex();
    const bool replaced = mSplitView->SetPanel(index, mPanelType, mDisplayMode);
    // Only the mode changes when the pane has the type already; a type that
    // has no pane (the scene views not installed) changes nothing, and an
    // unchanged layout is no change to save.
    OVView* pane = index == 2 ? mSplitView->GetSecondPane() : mSplitView->GetFirstPane();
    if (replaced || (pane != nullptr && pane->GetPanelType() == mPanelType))
        OVNotificationCenter::Instance()->Post(SplitViewNotifications::kSplitViewChanged,
                                               static_cast<const void*>(mSplitView));
    return true;
}

bool OVChangePanelTypeCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(!mLocked);
    if (mSplitView == nullptr || mSplitView->GetActivePane() == nullptr)
        return false;
    item.SetChecked(ActivePaneShowsIt());
    return true;
}
