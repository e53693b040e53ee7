#pragma once

#include "OVScene.h"

// What a script window asks of a pane that shows the script as its scenes
// (index cards, the outline) to keep the other pane in step; the scene
// views above implement it.
class OVSceneListPane
{
public:
    OVSceneListPane() = default;
    virtual ~OVSceneListPane();

    OVSceneListPane(const OVSceneListPane&) = delete;
    OVSceneListPane& operator=(const OVSceneListPane&) = delete;

    // The scene of the current item; the empty scene when none is current.
    virtual OVScene GetCurrentItemScene() const = 0;
    // After scenes were dropped in the other pane: this pane's items are
    // made again in the other's order, with the other's selection.
    virtual void RefreshFrom(OVSceneListPane& other) = 0;
};
