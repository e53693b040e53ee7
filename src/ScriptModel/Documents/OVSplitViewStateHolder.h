#pragma once

#include "OVSplitViewState.h"

// A platform script document that keeps its window's pane layout; the
// script document exchanges the layout with it through this interface.
class OVSplitViewStateHolder
{
public:
    virtual ~OVSplitViewStateHolder();
    virtual OVSplitViewState GetSplitViewState() = 0;
    virtual void ApplySplitViewState(const OVSplitViewState& state) = 0;
};
