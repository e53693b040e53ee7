/*
 * Flips one optional field of the outline rows while holding the scroll position by scene rather
 * than by pixel. IsValid guards both execution and the menu state, and the pane does the actual
 * rebuilding when its flag is set.
 */
#include "OVHideShowOutlineFieldCommand.h"

#include "OVCommandUIObject.h"
#include "OVOutlinePane.h"

OVHideShowOutlineFieldCommand::OVHideShowOutlineFieldCommand(OVOutlinePane* pane, int field)
    : mPane(pane), mField(field)
{}

bool OVHideShowOutlineFieldCommand::IsValid()
{
    return mPane != nullptr && mField >= OVOutlinePane::kTitleOption &&
           mField <= OVOutlinePane::kActionOption;
}

bool OVHideShowOutlineFieldCommand::Execute()
{
    if (!IsValid())
        return false;
    // Read before the flip, which changes the row height. At offset 200 with rows 40 high, scene 5
    // is on top; with rows 24 high the same offset would show scene 8.
    const int top = mPane->GetFirstVisibleScene();
    if (mField == OVOutlinePane::kTitleOption)
        mPane->SetTitleVisible(!mPane->IsTitleVisible());
    else if (mField == OVOutlinePane::kSummaryOption)
        mPane->SetSummaryVisible(!mPane->IsSummaryVisible());
    else
        mPane->SetActionVisible(!mPane->IsActionVisible());
    mPane->RestoreTopScene(top);
    return true;
}

bool OVHideShowOutlineFieldCommand::UpdateUI(OVCommandUIObject& item)
{
    if (!IsValid()) {
        item.SetEnabled(false);
        return false;
    }
    item.SetEnabled(true);
    item.SetText(mPane->GetFieldToggleTitle(mField));
    return true;
}
