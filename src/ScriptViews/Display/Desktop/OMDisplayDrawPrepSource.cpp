/*
 * Answers from the display manager installed at the time of the call and keeps no pointer to it.
 */
#include "OMDisplayDrawPrepSource.h"

#include "OMDisplayMgr.h"
#include "OVSplitView.h"
#include "OVTextDisplay.h"

OMDisplayDrawPrepSource::~OMDisplayDrawPrepSource() = default;

OVDrawPrepMgr* OMDisplayDrawPrepSource::GetActiveDrawPrepMgr()
{
    OMDisplayMgr* manager = OMDisplayMgr::GetInstance();
    return manager ? manager->GetFrontTextPane() : nullptr;
}

bool OMDisplayDrawPrepSource::ShowsTwoPanes()
{
    OMDisplayMgr* manager = OMDisplayMgr::GetInstance();
    OVSplitView* splitView = manager ? manager->GetFrontSplitView() : nullptr;
    // With no manager or no split view the answer is false, as for one pane.
    return splitView && splitView->IsSplit();
}
