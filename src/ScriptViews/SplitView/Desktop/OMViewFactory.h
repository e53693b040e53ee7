#pragma once

#include <cstdint>
#include <functional>

class OMSplitView;
class OMView;

// Makes the panes of a split view by panel type: the script text here; the
// scene panes (index cards and the outline) come from the scene views,
// which install their maker at start-up.
class OMViewFactory
{
public:
    // Makes a pane of the panel type for the split view, or null.
    using SceneViewMaker = std::function<OMView*(std::int16_t panelType, OMSplitView& splitView)>;

    // A new pane owned by the caller; null for a type without a pane.
    OMView* CreateView(std::int16_t panelType, OMSplitView& splitView) const;

    // Empty removes the maker.
    static void SetSceneViewMaker(SceneViewMaker maker);
};
