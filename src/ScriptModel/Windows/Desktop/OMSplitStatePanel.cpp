#include "OMSplitStatePanel.h"

#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVSplitStateOutline.h"
#include "OVTextDisplay.h"
#include "OVTextInterface.h"
#include "OVView.h"

std::int16_t OMSplitStatePanel::GetType() const
{
    return mView ? mView->GetPanelType() : OVView::kNoPanel;
}

std::int32_t OMSplitStatePanel::GetDisplayMode() const
{
    return mView ? mView->GetDisplayMode() : 0;
}

void OMSplitStatePanel::SyncSelection()
{
    auto* display = mView ? dynamic_cast<OVTextDisplay*>(mView->GetDisplayPane()) : nullptr;
    OVTextInterface* text = display ? display->GetTextInterface() : nullptr;
    if (!text)
        return;
    // Read before the display draws: it would first give the text its own
    // remembered selection.
    const OVGenericRange<int> selection = text->GetRange(OVSelectionRangeSpec());
    display->SetSelection(OVRangeSpec(selection), true);
}

OVSplitStateOutline* OMSplitStatePanel::GetOutlinePane()
{
    // The outline pane answers for its own flags.
    return mView ? dynamic_cast<OVSplitStateOutline*>(mView->GetDisplayPane()) : nullptr;
}
