/*
 * Supplies the segmented-control base class with the alignment control's four number pairs, its
 * two behaviour flags and the action name its segments send.
 */
#include "OMAlignmentToolbarItem.h"

OMAlignmentToolbarItem::OMAlignmentToolbarItem(OMSegmentedControl* control)
    : OMSegmentedControlToolbarItem(control, {{412, -1}, {413, -1}, {414, -1}, {415, -1}})
{}

bool OMAlignmentToolbarItem::SendsToTextView() const
{
    return true;
}

bool OMAlignmentToolbarItem::ClearsSelectionWhenInactive() const
{
    return true;
}

std::string OMAlignmentToolbarItem::SegmentAction() const
{
    return "changeAlignment:";
}
