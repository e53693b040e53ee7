#pragma once

#include <memory>

class OVKeyEvent;
class OVKeyHandler;
class OVScenePane;

// The handler that moves the pane's scene selection for an arrow, page,
// Home or End key; a handler that takes nothing for any other key.
std::unique_ptr<OVKeyHandler> CreateScenePaneNavigator(OVScenePane& pane, const OVKeyEvent& event);

// Whether the navigation keys move as in a word processor ("Navigation
// Keys Mimic Word", on when never set).
bool ScenePaneKeysMimicWord();
