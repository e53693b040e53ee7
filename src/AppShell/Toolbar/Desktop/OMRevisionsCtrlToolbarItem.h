#pragma once

#include "OMSegmentedControlToolbarItem.h"

// The toolbar's the revisions control. It validates against the item's validator and keeps its
// selection while the text view is not in front.
class OMRevisionsCtrlToolbarItem : public OMSegmentedControlToolbarItem
{
public:
    explicit OMRevisionsCtrlToolbarItem(OMSegmentedControl* control);

protected:
    bool SendsToTextView() const override;
    bool ClearsSelectionWhenInactive() const override;
};
