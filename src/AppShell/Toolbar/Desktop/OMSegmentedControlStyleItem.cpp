/*
 * Ties the five style commands to segment positions in the control OMScriptToolbar builds, so a
 * new order there must be repeated in this table.
 */
#include "OMSegmentedControlStyleItem.h"

OMSegmentedControlStyleItem::OMSegmentedControlStyleItem(OMSegmentedControl* control)
    : OMSegmentedControlToolbarItem(control, {{402, 0}, {403, 1}, {404, 2}, {1906, 3}, {1903, 4}})
{}

bool OMSegmentedControlStyleItem::SendsToTextView() const
{
    return true;
}

bool OMSegmentedControlStyleItem::ClearsSelectionWhenInactive() const
{
    return true;
}

std::string OMSegmentedControlStyleItem::SegmentAction() const
{
    return "setStyle:";
}
