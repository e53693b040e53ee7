#pragma once

// The scene outline of a panel: which parts of each scene it shows. Each
// setter rebuilds the outline.
class OVSplitStateOutline
{
public:
    virtual ~OVSplitStateOutline();

    virtual bool GetActionVisible() const = 0;
    virtual bool GetSummaryVisible() const = 0;
    virtual bool GetTitleVisible() const = 0;
    virtual void SetActionVisible(bool visible) = 0;
    virtual void SetSummaryVisible(bool visible) = 0;
    virtual void SetTitleVisible(bool visible) = 0;
};
