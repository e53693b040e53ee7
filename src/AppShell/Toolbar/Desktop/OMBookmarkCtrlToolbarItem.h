#pragma once

#include "OMSegmentedControlToolbarItem.h"

// The toolbar's the bookmark control: previous bookmark, add bookmark, next bookmark. It validates
// against the item's validator; a click goes to the script pane as
// bookmarkSegmentedControlPressed:.
class OMBookmarkCtrlToolbarItem : public OMSegmentedControlToolbarItem
{
public:
    explicit OMBookmarkCtrlToolbarItem(OMSegmentedControl* control);

protected:
    bool SendsToTextView() const override;
    bool ClearsSelectionWhenInactive() const override;
    std::string SegmentAction() const override;
};
