/*
 * Compares the active pane's panel type and display mode with the wanted pair: Execute uses the
 * answer to skip needless work, UpdateUI to set the check mark. Both test the split view and its
 * active pane for null first, because ActivePaneShowsIt dereferences them directly.
 */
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
    // Also reached when only the mode differs, as for a script pane in mode 0 asked for mode 2.
    // SetPanel then answers false although the mode is set, so its result is no sign of failure.
    mSplitView->SetPanel(mSplitView->GetActivePaneIndex(), mPanelType, mDisplayMode);
    OVNotificationCenter::Instance()->Post(SplitViewNotifications::kSplitViewChanged,
                                           static_cast<const void*>(mSplitView));
    return true;
}

bool OVChangePanelTypeCommand::UpdateUI(OVCommandUIObject& item)
{
    // Set before the null test, so that a locked item is disabled even without a pane.
    item.SetEnabled(!mLocked);
    if (mSplitView == nullptr || mSplitView->GetActivePane() == nullptr)
        return false;
    item.SetChecked(ActivePaneShowsIt());
    return true;
}
