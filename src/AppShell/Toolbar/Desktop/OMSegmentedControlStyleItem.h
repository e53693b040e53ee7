#pragma once

#include "OMSegmentedControlToolbarItem.h"

// The toolbar's the text style control: bold, italic, underline, upper case and the style of
// command 1903, each segment selected while its style is on. It validates against the text view
// itself.
class OMSegmentedControlStyleItem : public OMSegmentedControlToolbarItem
{
public:
    explicit OMSegmentedControlStyleItem(OMSegmentedControl* control);

protected:
    bool SendsToTextView() const override;
    bool ClearsSelectionWhenInactive() const override;
    // The text view's setStyle: with the segment's tag.
    std::string SegmentAction() const override;
};
