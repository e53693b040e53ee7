#include "OMRevisionsCtrlToolbarItem.h"

OMRevisionsCtrlToolbarItem::OMRevisionsCtrlToolbarItem(OMSegmentedControl* control)
    : OMSegmentedControlToolbarItem(control,
                                    {{402, -1}, {403, -1}, {404, -1}, {1906, -1}, {1903, -1}})
{}

bool OMRevisionsCtrlToolbarItem::SendsToTextView() const
{
    return false;
}

bool OMRevisionsCtrlToolbarItem::ClearsSelectionWhenInactive() const
{
    return false;
}
