#pragma once

#include <string>

class OVScene;
class OVScript;

// The text of the scene's first Action paragraph, in capitals where its
// element shows capitals; "" when the scene has none of its own.
std::string OutlineActionLineOf(const OVScene& scene);

// The title as typed, stored under undo action 1013 with this scene
// tracked; an unchanged title writes nothing and records no step. Answers
// whether the script changed.
bool CommitSceneTitle(OVScript* script, int sceneIndex, const std::string& title);
