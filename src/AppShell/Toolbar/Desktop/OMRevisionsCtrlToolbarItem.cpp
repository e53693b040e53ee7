#include "OMRevisionsCtrlToolbarItem.h"

#include "ScriptPaneActions.h"

OMRevisionsCtrlToolbarItem::OMRevisionsCtrlToolbarItem(OMSegmentedControl* control)
    // Its own segments' commands: the text's style commands say nothing
    // about revisions, and while they go unanswered they would keep the
    // control disabled.
    : OMSegmentedControlToolbarItem(control, {{2206, -1}, {2200, -1}, {2201, -1}, {2205, -1}})
{}

bool OMRevisionsCtrlToolbarItem::SendsToTextView() const
{
    return false;
}

bool OMRevisionsCtrlToolbarItem::ClearsSelectionWhenInactive() const
{
    return false;
}

std::string OMRevisionsCtrlToolbarItem::SegmentAction() const
{
    return kRevisionSegmentAction;
}
