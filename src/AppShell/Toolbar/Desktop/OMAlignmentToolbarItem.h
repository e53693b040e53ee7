#pragma once

#include "OMSegmentedControlToolbarItem.h"

// The toolbar's the alignment control: left, centre, right and justified. It validates against the
// text view itself.
class OMAlignmentToolbarItem : public OMSegmentedControlToolbarItem
{
public:
    explicit OMAlignmentToolbarItem(OMSegmentedControl* control);

protected:
    bool SendsToTextView() const override;
    bool ClearsSelectionWhenInactive() const override;
    // The text view's changeAlignment: with the segment's tag.
    std::string SegmentAction() const override;
};
