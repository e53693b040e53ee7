#pragma once

#include <string>

class OVScript;

// Writing an edited card field back into the script, each change one undo
// step; an unchanged field writes nothing and records no step. They answer
// whether the script changed.

// The heading as typed, upper-cased, under undo action 16; the scene list
// is rebuilt and "scene properties changed" posted from the script.
bool CommitSceneHeading(OVScript* script, int sceneIndex, const std::string& heading);

// Under undo action 1014, recording the scene's former summary; posts
// "scene properties changed" from the script with the heading's offset as
// its value.
bool CommitSceneSummary(OVScript* script, int sceneIndex, const std::string& summary);

// The text upper-cased as the heading font shows it (Mac OS Roman).
std::string UpperCasedSceneHeading(const std::string& text);
