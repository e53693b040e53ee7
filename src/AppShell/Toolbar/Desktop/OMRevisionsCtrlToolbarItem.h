#pragma once

#include "OMSegmentedControlToolbarItem.h"

// The toolbar's the revisions control: previous revision, mark revised, clear revision, next
// revision. It validates those commands against the item's validator and keeps its
// selection while the text view is not in front; a click goes to the script pane as
// toolbarRevisionButtons:.
class OMRevisionsCtrlToolbarItem : public OMSegmentedControlToolbarItem
{
public:
    explicit OMRevisionsCtrlToolbarItem(OMSegmentedControl* control);

protected:
    bool SendsToTextView() const override;
    bool ClearsSelectionWhenInactive() const override;
    std::string SegmentAction() const override;
};
