#pragma once

#include "OMSegmentedControlToolbarItem.h"

// The toolbar's split control: unsplit, split side by side, split one above
// the other (segments 0, 1, 2). A click sends the segment to the window's
// split view, which records no usage event for it. The control validates
// 50305, 50304 and 50306 against the split view, only while its window
// shows and the control is not clipped into the toolbar's overflow.
class OMSplitSegmentToolbarItem : public OMSegmentedControlToolbarItem
{
public:
    static constexpr int kUnsplitCommand = 50306;
    static constexpr int kSplitVerticallyCommand = 50305;
    static constexpr int kSplitHorizontallyCommand = 50304;

    explicit OMSplitSegmentToolbarItem(OMSegmentedControl* control);

    void Validate() override;

protected:
    std::string SegmentAction() const override;
    void PrepareSegmentItem(QAction& item, int commandId) const override;
};
