/*
 * Supplies the segmented-control base class with the bookmark control's settings; the pairs are
 * deliberately positional, so 2303 comes before 2300 and sorting them would change the segments.
 */
#include "OMBookmarkCtrlToolbarItem.h"

#include "ScriptPaneActions.h"

OMBookmarkCtrlToolbarItem::OMBookmarkCtrlToolbarItem(OMSegmentedControl* control)
    : OMSegmentedControlToolbarItem(control, {{2303, -1}, {2300, -1}, {2302, -1}})
{}

bool OMBookmarkCtrlToolbarItem::SendsToTextView() const
{
    return false;
}

bool OMBookmarkCtrlToolbarItem::ClearsSelectionWhenInactive() const
{
    return true;
}

std::string OMBookmarkCtrlToolbarItem::SegmentAction() const
{
    return kBookmarkSegmentAction;
}
