#pragma once

#include <string>

// The elements and attributes of a scene's properties inside its heading's
// "Paragraph".
inline const std::string kScenePropertiesElement = "SceneProperties";
inline const std::string kScenePageAttribute = "Page";
inline const std::string kSceneLengthAttribute = "Length";
inline const std::string kSceneTitleAttribute = "Title";
inline const std::string kSceneColorAttribute = "Color";
inline const std::string kSceneSummaryElement = "Summary";
inline const std::string kSceneArcBeatsElement = "SceneArcBeats";
inline const std::string kCharacterArcBeatElement = "CharacterArcBeat";
inline const std::string kArcBeatNameAttribute = "Name";
