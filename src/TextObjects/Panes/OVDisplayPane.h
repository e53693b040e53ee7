#pragma once

#include "OVGenericRange.h"
#include "OVSubject.h"

#include <vector>

// How windows and commands address a pane, whatever it shows. It is the
// sender of the notifications a pane posts about itself.
class OVDisplayPane : public OVSubject
{
public:
    OVDisplayPane() = default;
    ~OVDisplayPane() override;

    OVDisplayPane(const OVDisplayPane&) = delete;
    OVDisplayPane& operator=(const OVDisplayPane&) = delete;

    // The base does nothing.
    virtual void Activate();
    // Scene panes keep a display mode; the base ignores it, answers 0 and
    // allows it.
    virtual void SetDisplayMode(int mode);
    virtual int GetDisplayMode();
    virtual bool CanSetDisplayMode(int mode);
    virtual bool IsFocused();
    // The base does nothing.
    virtual void Focus();
    // The base has no selection: an empty list.
    virtual std::vector<OVGenericRange<int>> GetSelectedRanges();
    // The base ignores the ranges.
    virtual void SelectRanges(const std::vector<OVGenericRange<int>>& ranges);
};
